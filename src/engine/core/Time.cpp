/*
 * Forwards each static clock call to the TimeState of the current world, looked up afresh every
 * time, so the same call can answer differently once World::SetCurrent or World::Step switches
 * worlds.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

namespace {
// Used while no world is current: reads get the defaults, and writes stay here without reaching a
// world made later.
TimeState gNoWorld;
TimeState& Current() {
  World* w = World::Current();
  return w ? w->time() : gNoWorld;
}
}  // namespace

double Time::time() { return Current().time; }
float Time::deltaTime() { return static_cast<float>(Current().deltaTime); }
double Time::unscaledTime() { return Current().unscaledTime; }
float Time::unscaledDeltaTime() { return static_cast<float>(Current().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(Current().fixedDeltaTime); }
double Time::fixedTime() { return Current().fixedTime; }
float Time::timeScale() { return static_cast<float>(Current().timeScale); }
void Time::SetTimeScale(double value) { Current().timeScale = value < 0.0 ? 0.0 : value; }
int64_t Time::frameCount() { return Current().frameCount; }
int Time::targetFrameRate() { return Current().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Current().targetFrameRate = fps; }
const TimeState* Time::State() { return &Current(); }

}  // namespace engine
