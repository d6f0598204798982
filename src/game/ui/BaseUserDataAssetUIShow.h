#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/data/Reflection.h"
#include "game/foundation/UserDataBasic.h"

namespace game {

// Base of the labels bound to a simple profile value (the widgets a layer collects at start).
// When enabled: Init() once, then OnShowData(), which listens to the profile-value event of the
// event hub (DataManager::RegisterDataAssetUpdate; nothing without a root object) and draws the
// current value (ShowData(userDataType)); when disabled, OnHideData() stops listening. ShowData does nothing
// here: subclasses draw when the changed value is theirs.
class BaseUserDataAssetUIShow : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(BaseUserDataAssetUIShow, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<BaseUserDataAssetUIShow>& t) {
    t.Field("userDataType", &BaseUserDataAssetUIShow::userDataType);
  }

  // ---- authored
  USER_DATA_BASIC userDataType = USER_DATA_BASIC::DIAMOND;
  // ---- state
  bool isInited = false;

  virtual void Init();
  virtual void OnShowData();
  virtual void OnHideData();
  virtual void ShowData(USER_DATA_BASIC type);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::EventSubscription _subscription;
};

}  // namespace game
