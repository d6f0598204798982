/*
 * Throws an object along an arc: RandomDrop picks the landing point and the first upward step, and
 * Update moves the object each frame until it falls back to the ground and the callback runs.
 */
#include "game/characters/DropSimulator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/characters/MoveTowards.h"

namespace game {

namespace {

constexpr float kGroundLift = 0.1f;
constexpr float kTargetLift = 0.15f;
constexpr float kMinRise = 0.1f;
constexpr float kMaxRise = 0.25f;
constexpr int kYawSteps = 359;  // whole degrees 0..358

}  // namespace

void DropSimulator::RandomDrop(float positionYGround, std::function<void()> onDone) {
  engine::World* w = world();
  if (!w) return;
  engine::Random& random = w->random();
  groundY = positionYGround + kGroundLift;
  engine::Transform* t = transform();
  const glm::vec3 euler = t->eulerAngles();
  t->SetEulerAngles(glm::vec3(euler.x, static_cast<float>(random.Range(0, kYawSteps)), euler.z));
  const glm::vec2 c = random.insideUnitCircle();
  targetPos = t->position() + glm::vec3(kSpread * c.x, kTargetLift, kSpread * c.y);
  ySimulate = random.Range(kMinRise, kMaxRise);
  isSimulateJump = true;
  if (onDone) OnJumpDone = std::move(onDone);
}

void DropSimulator::Update() {
  if (!isSimulateJump) return;
  engine::Transform* t = transform();
  const glm::vec3 position = t->position();
  // The step must already be negative, or an object that starts at or below groundY would land
  // before it had risen.
  if (position.y <= groundY && ySimulate < 0.0f) {
    t->SetPosition(glm::vec3(position.x, groundY, position.z));
    isSimulateJump = false;
    // The callback is taken out of the member before it runs, so it may start another jump without
    // having its new callback erased.
    std::function<void()> done = std::move(OnJumpDone);
    OnJumpDone = nullptr;
    if (done) done();
    return;
  }
  const float dt = engine::Time::deltaTime();
  const glm::vec3 step = MoveTowards(position, targetPos, kHorizontalSpeed * dt);
  t->SetPosition(glm::vec3(step.x, position.y + ySimulate, step.z));
  // At 60 frames a second a first step of 0.2 shrinks to 0 in 12 frames, after a rise of about 1.3
  // units.
  ySimulate -= dt;
}

}  // namespace game
