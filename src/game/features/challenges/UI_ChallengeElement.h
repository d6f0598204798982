#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// One task row of the challenge screen: its description, "got/target", a filled bar, and a
// not-done or done mark.
class UI_ChallengeElement : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UI_ChallengeElement, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<UI_ChallengeElement>& t) {
    t.Field("txtDescription", &UI_ChallengeElement::txtDescription)
        .Field("txtProgress", &UI_ChallengeElement::txtProgress)
        .Field("imgFiller", &UI_ChallengeElement::imgFiller)
        .Field("objNotDone", &UI_ChallengeElement::objNotDone)
        .Field("objDone", &UI_ChallengeElement::objDone);
  }

  engine::Ref<engine::Text> txtDescription;
  engine::Ref<engine::Text> txtProgress;
  engine::Ref<engine::Image> imgFiller;  // a filled image
  engine::Ref<engine::GameObject> objNotDone;
  engine::Ref<engine::GameObject> objDone;

  // The bar filled to amountGot / total (full past the target) and "amountGot/total".
  void SetFillerAmount(int amountGot, int total);
  // Shows objDone for true, objNotDone for false.
  void SetStateDone(bool isDone);
  void SetDescription(const std::string& description);
};

}  // namespace game
