#pragma once

#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"
#include "game/characters/BasePoolCharacter.h"

namespace game {

// A stand-in enemy of the placeholder region: it is ready to be hit as soon as it starts, dies
// into drops like a zombie, and stands up again at its place `respawnSeconds` later (never when
// the value is negative). The region's zombies replace it.
class TrainingDummy : public BasePoolCharacter {
 public:
  ENGINE_COMPONENT(TrainingDummy, BasePoolCharacter)
  static void Reflect(engine::TypeBuilder<TrainingDummy>& t) {
    t.Field("respawnSeconds", &TrainingDummy::respawnSeconds);
  }

  float respawnSeconds = -1.0f;

  void Start() override;
  void OnDie() override;

 private:
  static engine::Task Respawn(engine::Ref<TrainingDummy> dummy, float seconds);
};

}  // namespace game
