/*
 * Refreshes the dummy at start and again after each timed respawn.
 */
#include "game/characters/TrainingDummy.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace game {

void TrainingDummy::Start() {
  if (!IsInit()) Initialization();
  OnRefresh();
}

void TrainingDummy::OnDie() {
  BasePoolCharacter::OnDie();
  // The task runs on the world because Respawn must also be able to wake an inactive dummy.
  if (respawnSeconds >= 0.0f) world()->StartTask(Respawn(this, respawnSeconds));
}

engine::Task TrainingDummy::Respawn(engine::Ref<TrainingDummy> dummy, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  TrainingDummy* d = dummy.Get();
  // The dummy may have been destroyed during the wait.
  if (!d) co_return;
  d->gameObject()->SetActive(true);
  d->OnRefresh();
}

}  // namespace game
