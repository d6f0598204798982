/*
 * Forwards the screen size to and from Camera, and marks the UI layout dirty after each SetSize.
 */
#include "engine/ui/Screen.h"

#include "engine/camera/Camera.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

int Screen::width() { return Camera::screenWidth(); }
int Screen::height() { return Camera::screenHeight(); }

void Screen::SetSize(int w, int h) {
  Camera::SetScreenSize(w, h);
  LayoutRebuilder::MarkDirty();
}

}  // namespace engine
