/*
 * Builds one container of debug actions and hands it to the SDK's registry. Three actions open a
 * layer by key; the other two act on the player's health and on the quit confirmation, and do
 * nothing when an object they need is missing.
 */
#include "game/screens/ScreenDebugOptions.h"

#include <functional>
#include <memory>
#include <string>

#include "game/characters/Health.h"
#include "game/characters/Player.h"
#include "game/ui/UICanvasController.h"
#include "game/ui/UI_ConfirmQuit.h"
#include "game/world/GameManager.h"
#include "sdk/DebugOptions.h"

namespace game {

namespace {

// Kept between calls so that a repeated OnStartup can remove the earlier container before adding
// its replacement.
std::shared_ptr<sdk::DebugOptionContainer> registered;

void Show(UICanvasKey key) {
  if (UICanvasController* layers = UICanvasController::Instance()) layers->ShowLayer(key);
}

void Fall() {
  GameManager* gm = GameManager::Instance();
  Player* player = gm ? gm->character.Get() : nullptr;
  Health* health = player ? player->GetHealth() : nullptr;
  // Damage equal to the remaining health brings it to zero through the normal path: at 3 left, it
  // deals 3. A dead player is skipped.
  if (health && !health->isDeath()) health->Damage(health->CurrentHealth(), nullptr);
}

void Quit() {
  UICanvasController* layers = UICanvasController::Instance();
  AbsUICanvas* shown = layers ? layers->ShowLayer(UICanvasKey::CONFIRM_QUIT) : nullptr;
  // The cast gives null when no layer was shown or it is of another type.
  if (auto* confirm = dynamic_cast<UI_ConfirmQuit*>(shown)) confirm->OnClickQuit();
}

}  // namespace

void ScreenDebugOptions::OnStartup() {
  if (registered) sdk::DebugOptionsRegistry::RemoveOptionContainer(registered.get());
  registered = std::make_shared<sdk::DebugOptionContainer>();
  registered->name = kContainer;
  using Option = sdk::DebugOption;
  registered->options = {Option::MakeAction("Settings", 0, [] { Show(UICanvasKey::SETTING); }),
                         Option::MakeAction("Pause", 1, [] { Show(UICanvasKey::PAUSE_MENU); }),
                         Option::MakeAction("Fall", 2, Fall), Option::MakeAction("Quit", 3, Quit),
                         Option::MakeAction("Challenge", 4, [] { Show(UICanvasKey::CHALLENGE); })};
  sdk::DebugOptionsRegistry::AddOptionContainer(registered);
}

}  // namespace game
