/*
 * Draws the current challenge and moves the player along the chain. LoadChallenge is the centre:
 * showing the screen, the one-second update and a language change lead to it, and it redraws from
 * the profile and the table, stores the due time on a complete challenge, or hands over to
 * MoveToNextChallenge. Claiming makes the reward owned, and the switch needs both that and an
 * elapsed wait, in either order. CheckForNewChallenge is static and works from the stored due time
 * and the profile, so it needs no screen instance.
 */
#include "game/features/challenges/UI_Challenge.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/DateTime.h"
#include "game/characters/CharacterMovementController.h"
#include "game/features/challenges/ChallengeManager.h"
#include "game/features/skinshop/UI_SkinShop.h"
#include "game/foundation/DataConfig.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/ExtendedPrefs.h"
#include "game/foundation/StringHelper.h"
#include "game/foundation/TimeManager.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_InGame.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/text/Localization.h"

namespace game {

namespace {

UserProfileController* Profile() {
  DataManager* root = DataManager::Instance();
  return root ? root->userProfile.Get() : nullptr;
}

int CurrentId(const UserProfileController& profile) {
  return profile.GetBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID);
}

engine::KeyValueStore& Store() { return engine::KeyValueStore::Current(); }

// The key's presence is the mark that a wait has begun; MoveToNextChallenge ends it by deleting
// the key.
bool HasDueTime() { return Store().HasKey(UI_Challenge::KEY_FOR_NEXT_CHALLENGE_COUNT_DOWN); }

engine::DateTime DueTime() {
  return ExtendedPrefs::GetDateTime(UI_Challenge::KEY_FOR_NEXT_CHALLENGE_COUNT_DOWN);
}

// An unknown kind has no template to index, so it shows just the target, for example "50". A valid
// kind 3 passes the key challenge.task.3 together with template 3.
std::string TaskDescription(ChallengeType type, int target) {
  const int index = static_cast<int>(type);
  if (!IsValidChallengeType(type)) return std::to_string(target);
  return Localization::TextOr("challenge.task." + std::to_string(index),
                              StringHelper::DESCRIPTION_CHALLENGE[static_cast<size_t>(index)], target);
}

void SetText(engine::Text* text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

const ChallengeData* UI_Challenge::RootTable() {
  DataManager* root = DataManager::Instance();
  return root && root->dataShop ? root->dataShop->challengeData.Get() : nullptr;
}

const ChallengeData* UI_Challenge::Table() const {
  if (const ChallengeData* own = _data.Get()) return own;
  return RootTable();
}

void UI_Challenge::StartLayer() {
  AbsUICanvas::StartLayer();
  engine::Ref<UI_Challenge> self(this);
  if (engine::Button* claim = btnClaim.Get())
    _claim = claim->onClick.Subscribe([self] {
      if (UI_Challenge* screen = self.Get()) screen->OnClickRewardClaim();
    });
  _languageChanged = Localization::Instance().OnLanguageChanged.Subscribe([self] {
    UI_Challenge* screen = self.Get();
    if (screen && screen->gameObject()->activeInHierarchy()) screen->LoadChallenge();
  });
}

void UI_Challenge::ShowLayer() {
  AbsUICanvas::ShowLayer();
  LoadChallenge();
}

void UI_Challenge::OnDestroy() {
  _claim.Reset();
  _languageChanged.Reset();
  AbsUICanvas::OnDestroy();
}

void UI_Challenge::UpdateEachSecond() {
  // Without a running wait nothing on the screen depends on the clock, so the redraw is skipped.
  if (HasDueTime()) LoadChallenge();
}

void UI_Challenge::SetClaimInteractable(bool interactable) {
  if (engine::Button* claim = btnClaim.Get()) claim->interactable = interactable;
}

void UI_Challenge::LoadChallenge() {
  UserProfileController* profile = Profile();
  const ChallengeData* table = Table();
  const ChallengeTask* row = profile && table ? table->GetCurrentTaskById(CurrentId(*profile)) : nullptr;
  if (!row) return;

  SetText(txtLevel.Get(),
          Localization::TextOr("challenge.level", StringHelper::LEVEL_FORMAT_HOMEBASE, row->id));
  engine::GameObject* nextTime = txtNextTime ? txtNextTime->gameObject() : nullptr;
  const bool owned = profile->IsOwnedThisItem(row->rewardIdItem);
  if (ChallengeManager::IsDoneChallenge(*row, *profile)) {
    const engine::DateTime now = TimeManager::GetNow();
    // Stored only when absent, so later redraws do not push the due time back.
    if (!HasDueTime())
      ExtendedPrefs::SetDateTime(KEY_FOR_NEXT_CHALLENGE_COUNT_DOWN,
                                 now.AddHours(static_cast<double>(DataConfig::TIME_NEXT_CHALLENGE)));
    if (nextTime) nextTime->SetActive(true);
    const engine::DateTime due = DueTime();
    // Read again: the clock moves on between storing the due time and drawing it.
    const engine::DateTime drawnAt = TimeManager::GetNow();
    if (due <= drawnAt) {
      // MoveToNextChallenge redraws for the new row itself; going on here would paint the old row
      // over it.
      if (owned) {
        MoveToNextChallenge();
        return;
      }
      SetText(txtNextTime.Get(),
              Localization::TextOr("challenge.claimForNext", StringHelper::CLAIM_TO_NEXT_CHALLENGE));
    } else {
      // Whole units only: 2 h 5 min 30 s left gives hours 2 and minutes 5, and under a minute left
      // gives 0 and 0. The remainder by 60 removes the minutes already counted as hours, 125 to 5.
      const std::int64_t left = due.Ticks() - drawnAt.Ticks();
      const std::int64_t hours = (left / engine::DateTime::TicksPerHour) % 24;
      const std::int64_t minutes = (left / engine::DateTime::TicksPerMinute) % 60;
      SetText(txtNextTime.Get(),
              Localization::TextOr("challenge.nextTime", StringHelper::NEXT_TIME_CHALLENGE, hours, minutes));
    }
    // The reward can be claimed while the countdown still runs; on a complete challenge only
    // owning it locks the button.
    SetClaimInteractable(!owned);
  } else {
    if (nextTime) nextTime->SetActive(false);
    SetClaimInteractable(false);
  }

  // The shortest of the three lists sets the limit, so a scene with fewer rows or a short table
  // row is not read past its end.
  const size_t rows =
      std::min(_challengeElements.size(), std::min(row->allTasks.size(), row->amounts.size()));
  for (size_t i = 0; i < rows; ++i) {
    UI_ChallengeElement* element = _challengeElements[i].Get();
    if (!element) continue;
    const int got = profile->GetAmountOfChallengeReached(static_cast<int>(i));
    const int target = row->amounts[i];
    element->SetFillerAmount(got, target);
    element->SetStateDone(got >= target);
    element->SetDescription(TaskDescription(row->allTasks[i], target));
  }

  const SkinShopData* skins = _skinShopData.Get();
  if (!skins && DataManager::Instance() && DataManager::Instance()->dataShop)
    skins = DataManager::Instance()->dataShop->skinShopData.Get();
  if (engine::Image* reward = imgReward.Get(); reward && skins)
    reward->sprite = skins->GetItemSpriteById(row->rewardIdItem);
}

void UI_Challenge::MoveToNextChallenge() {
  UserProfileController* profile = Profile();
  const ChallengeData* table = Table();
  if (!profile || !table) return;
  // Read before the profile changes, since the lookup starts from the current id.
  const int next = table->GetNextIdChallenge(CurrentId(*profile));
  // Deleted before LoadChallenge runs: a new row that is already complete would otherwise find the
  // old, elapsed due time and skip its own wait.
  Store().DeleteKey(KEY_FOR_NEXT_CHALLENGE_COUNT_DOWN);
  profile->UpdateBaseItem(USER_DATA_BASIC::CURRENT_CHALLENGE_ID, next);
  LoadChallenge();
}

void UI_Challenge::OnClickRewardClaim() {
  UserProfileController* profile = Profile();
  const ChallengeData* table = Table();
  const ChallengeTask* row = profile && table ? table->GetCurrentTaskById(CurrentId(*profile)) : nullptr;
  // Once per challenge: a claim needs a complete challenge whose reward is not owned yet.
  if (!row || profile->IsOwnedThisItem(row->rewardIdItem) ||
      !ChallengeManager::IsDoneChallenge(*row, *profile))
    return;
  SetClaimInteractable(false);
  if (!UI_SkinShop::UnlockAndWear(row->rewardIdItem)) {
    engine::Log::Error("Challenge " + std::to_string(row->id) + ": reward item " +
                       std::to_string(row->rewardIdItem) +
                       " is not in the skin table; unlocked without wearing it");
    // Still makes the reward owned; without that the chain could not move on, as the switch
    // requires ownership.
    profile->SetUnlockItem(row->rewardIdItem);
  }
  // LoadChallenge enables the button only after the due time is stored, so a claim made through it
  // has a time to compare. If the wait still runs, the switch is left to a later LoadChallenge.
  if (DueTime() <= TimeManager::GetNow()) MoveToNextChallenge();
}

bool UI_Challenge::IsPlayerFreeOnHud(const UICanvasController& layers) {
  using Position = AbsUICanvas::Position;
  // The cast gives null for an empty bottom layer as well as for another screen, so both count as
  // not free.
  const auto* hud = dynamic_cast<const UI_InGame*>(layers.GetCurrentLayer(Position::Bottom));
  if (!hud || hud->layerKey != UICanvasKey::INGAME) return false;
  if (layers.GetCurrentLayer(Position::Middle) || layers.GetCurrentLayer(Position::Top)) return false;
  if (layers.IsLayerLoadingActive() || hud->IsAnyBoardOpening()) return false;
  const CharacterMovementController* stick = hud->GetMovementController();
  return !(stick && stick->IsHeld());
}

void UI_Challenge::CheckForNewChallenge() {
  // The completeness test stands last because it may write building levels to the profile, which a
  // check made every second should reach only when all else holds.
  if (!HasDueTime()) return;
  UICanvasController* layers = UICanvasController::Instance();
  if (!layers || !IsPlayerFreeOnHud(*layers)) return;
  if (DueTime() > TimeManager::GetNow()) return;
  UserProfileController* profile = Profile();
  const ChallengeData* table = RootTable();
  const ChallengeTask* row = profile && table ? table->GetCurrentTaskById(CurrentId(*profile)) : nullptr;
  // A challenge that is no longer complete would not switch: opening it would only come back
  // every time the screen closes.
  if (!row || !profile->IsOwnedThisItem(row->rewardIdItem) ||
      !ChallengeManager::IsDoneChallenge(*row, *profile))
    return;
  layers->ShowLayer(UICanvasKey::CHALLENGE);
}

}  // namespace game
