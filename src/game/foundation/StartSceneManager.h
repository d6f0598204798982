#pragma once

#include "engine/core/Behaviour.h"
#include "engine/data/Reflection.h"
#include "engine/tasks/Task.h"

namespace game {

// The start scene's driver: on its first frame it starts a task bound to its object that waits
// until the root object is ready (DataManager::Instance()->isInit, tested once per frame) and then
// has the root load the gameplay scene "GamePlay".
class StartSceneManager : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(StartSceneManager, engine::Behaviour)

  static constexpr const char* kGamePlayScene = "GamePlay";

  void Start() override;

 private:
  engine::Task WaitRootThenLoad();
};

}  // namespace game
