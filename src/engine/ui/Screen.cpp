/*
 * Forwards size reads and changes to the current world, looked up on each call, so no size is
 * cached here.
 */
#include "engine/ui/Screen.h"

#include "engine/core/World.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

int Screen::width() {
  const World* w = World::Current();
  return w ? w->screenWidth() : kReferenceWidth;
}

int Screen::height() {
  const World* w = World::Current();
  return w ? w->screenHeight() : kReferenceHeight;
}

void Screen::SetSize(int width, int height) {
  World* w = World::Current();
  // Without a world, or when SetScreenSize returns false, no new layout is requested.
  if (w && w->SetScreenSize(width, height)) LayoutRebuilder::MarkDirty();
}

}  // namespace engine
