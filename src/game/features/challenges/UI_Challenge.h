#pragma once

#include <vector>

#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/challenges/ChallengeData.h"
#include "game/features/challenges/UI_ChallengeElement.h"
#include "game/features/skinshop/SkinShopData.h"
#include "game/ui/AbsUICanvas.h"

namespace game {

class UICanvasController;

// The challenge screen (layer CHALLENGE): the current challenge's level, its three task rows, the
// reward's icon and the claim button, and while a completed challenge waits for the next one the
// countdown or "Claim reward for next challenge".
//
// The three-hour wait starts the first time the screen is shown on a complete challenge (the due
// time is stored under KEY_FOR_NEXT_CHALLENGE_COUNT_DOWN). The next challenge starts once the due
// time has passed and the reward is owned: at the claim when the wait is over, else when the screen
// is shown again (the heartbeat opens it by itself, CheckForNewChallenge). After the last
// challenge no challenge runs and the screen keeps what it showed.
class UI_Challenge : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UI_Challenge, AbsUICanvas)
  static void Reflect(engine::TypeBuilder<UI_Challenge>& t) {
    t.Field("_data", &UI_Challenge::_data)
        .Field("_skinShopData", &UI_Challenge::_skinShopData)
        .Field("_challengeElements", &UI_Challenge::_challengeElements)
        .Field("imgReward", &UI_Challenge::imgReward)
        .Field("txtLevel", &UI_Challenge::txtLevel)
        .Field("txtNextTime", &UI_Challenge::txtNextTime)
        .Field("btnClaim", &UI_Challenge::btnClaim);
  }

  // When the next challenge is due (a stored date-time); present only between the first showing
  // of a complete challenge and the switch to the next one.
  static constexpr const char* KEY_FOR_NEXT_CHALLENGE_COUNT_DOWN = "KEY_FOR_NEXT_CHALLENGE_COUNT_DOWN";

  // ---- authored
  engine::AssetRef<ChallengeData> _data;
  engine::AssetRef<SkinShopData> _skinShopData;
  std::vector<engine::Ref<UI_ChallengeElement>> _challengeElements;  // the three task rows
  engine::Ref<engine::Image> imgReward;
  engine::Ref<engine::Text> txtLevel;
  engine::Ref<engine::Text> txtNextTime;
  engine::Ref<engine::Button> btnClaim;

  void StartLayer() override;
  // Redraws (LoadChallenge).
  void ShowLayer() override;
  // Redraws the current challenge; on a complete one starts the wait, or moves to the next
  // challenge when the wait is over and the reward is owned. Nothing without a current challenge.
  void LoadChallenge();
  // The claim button: unlocks and wears the reward, and moves to the next challenge when the wait
  // is over. Applied once: only a complete challenge whose reward is not owned yet is claimed, so
  // further taps (during the button's fade, or after the switch) do nothing.
  void OnClickRewardClaim();

  // Once a second from the heartbeat: shows the screen when the next challenge is due (the wait is
  // over, the reward owned, the challenge still complete) and the player is free on the HUD: the
  // HUD is the only layer shown, none of its boards is open, and the joystick is not held.
  static void CheckForNewChallenge();
  // Whether the player is on the HUD alone and not steering (see CheckForNewChallenge).
  static bool IsPlayerFreeOnHud(const UICanvasController& layers);
  // The chain held by the root data container (null without one).
  static const ChallengeData* RootTable();

  void OnDestroy() override;

 protected:
  // The countdown follows the clock while the screen is open.
  void UpdateEachSecond() override;

 private:
  const ChallengeData* Table() const;
  void MoveToNextChallenge();
  void SetClaimInteractable(bool interactable);

  engine::EventSubscription _claim;
  engine::EventSubscription _languageChanged;
};

}  // namespace game
