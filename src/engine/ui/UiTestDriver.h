#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace engine::ui {

// Test helpers that act like a finger, through the real event routing.

// Finds the active object at `path` ("Canvas/Popup/ButtonOk", from a root), takes the screen point
// of its rectangle's centre and sends pointer down and up there. Whatever is on top at that point
// gets the events, so a covering panel blocks the press. True when the click reached the object
// (or one of its children); false, with a warning, when the object is missing, inactive, not
// under a screen or camera canvas, or something else took the click.
bool PressButton(World& world, std::string_view path, int pointerId = 0);
// Down at `from`, `steps` moves along the straight line (the last one at `to`), up at `to`.
void DragPointer(World& world, const glm::vec2& from, const glm::vec2& to, int steps, int pointerId = 0);
// The same on the current world.
void DragPointer(const glm::vec2& from, const glm::vec2& to, int steps, int pointerId = 0);
// Screen point of the centre of the object's rectangle (false when it is not on a canvas).
bool ScreenCenterOf(World& world, std::string_view path, glm::vec2& screen);

}  // namespace engine::ui
