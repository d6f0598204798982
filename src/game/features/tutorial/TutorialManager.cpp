/*
 * Turns a gameplay trigger into one running tutorial and carries it from frame to frame. A request
 * announced through TutorialRequests reaches RequestTut, which copies the matching authored
 * controller and starts it. Update then drives that copy, and the copy calls back into
 * IsDoneCurrentTut when its last step ends.
 */
#include "game/features/tutorial/TutorialManager.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/features/tutorial/TutorialRequests.h"
#include "game/ui/UICanvasController.h"
#include "game/world/IslandManager.h"
#include "game/world/RegionManager.h"

namespace game {

// Swaps the three characters {0} for the id, so id 7 gives KEY_IS_DONE_THIS_TUTORIAL_7. Changing
// the format would orphan keys already saved.
std::string TutorialManager::DoneKey(int id) {
  std::string key = KEY_IS_DONE_THIS_TUTORIAL;
  key.replace(key.find("{0}"), 3, std::to_string(id));
  return key;
}

// Presence of the key is what counts; the stored number is not read.
bool TutorialManager::IsThisTutDone(int id) { return engine::KeyValueStore::Current().HasKey(DoneKey(id)); }

void TutorialManager::SetThisTutDone(int id) {
  if (IsThisTutDone(id)) return;
  engine::KeyValueStore::Current().SetInt(DoneKey(id), 1);
}

bool TutorialManager::IsAllowShowThisTut(const TutorialStepController& data, TutPositionShow showTutAt,
                                         int value) {
  return !IsThisTutDone(data.id) && data.showTutAt == showTutAt && data.valueToShow == value;
}

void TutorialManager::Awake() {
  SingletonComponent<TutorialManager>::Awake();
  // The base Awake may have destroyed this object, and a destroyed manager must not go on to
  // answer triggers.
  if (IsDestroyed()) return;
  // The callback holds a Ref instead of this, so a call after the manager is gone finds null and
  // does nothing.
  engine::Ref<TutorialManager> self(this);
  _request = TutorialRequests::OnRequest.Subscribe([self](TutPositionShow showTutAt, int value) {
    if (TutorialManager* manager = self.Get()) manager->RequestTut(showTutAt, value);
  });
}

void TutorialManager::OnDestroy() {
  _request.Reset();
  currentTutorial.reset();
}

void TutorialManager::RequestTut(TutPositionShow showTutAt, int value) {
  const TutorialStepController* found = nullptr;
  for (const auto& controller : listTutorialController)
    if (controller && IsAllowShowThisTut(*controller, showTutAt, value)) {
      found = controller.Get();
      break;
    }
  // No match leaves a running tutorial and the overlay as they are.
  if (!found) return;
  engine::Log::Info("Tutorial " + std::to_string(found->id) + " starts");
  if (UICanvasController* layers = UICanvasController::Instance();
      layers && !layers->IsLayerExisted(UICanvasKey::TUTORIAL))
    layers->ShowLayer(UICanvasKey::TUTORIAL);
  currentTutorial = std::static_pointer_cast<TutorialStepController>(CopyTutorialAsset(*found));
  // Kept alive here: a tutorial stopped or replaced from inside its own start stays valid until
  // this call is over.
  const std::shared_ptr<TutorialStepController> running = currentTutorial;
  running->Init(this);
  running->StartStepController();
  const RegionManager* region = RegionManager::Instance();
  IslandLogTut = region ? region->GetCurrentIsland() : nullptr;
}

void TutorialManager::MarkThisTutDoneBeforeStepEnd() {
  if (!currentTutorial) return engine::Log::Error("Tutorial: mark done without a running tutorial");
  engine::KeyValueStore::Current().SetInt(DoneKey(currentTutorial->id), 1);
}

// Reached from inside the copy's own update, so currentTutorial is kept; its IsDoneTut flag makes
// later updates return early.
void TutorialManager::IsDoneCurrentTut() {
  if (!currentTutorial) return engine::Log::Error("Tutorial: done without a running tutorial");
  engine::Log::Info("Tutorial " + std::to_string(currentTutorial->id) + " is done");
  SetThisTutDone(currentTutorial->id);
  if (UICanvasController* layers = UICanvasController::Instance()) layers->HideLayer(UICanvasKey::TUTORIAL);
}

void TutorialManager::StopThisTut() {
  if (currentTutorial) engine::Log::Info("Tutorial " + std::to_string(currentTutorial->id) + " is stopped");
  currentTutorial.reset();
  if (UICanvasController* layers = UICanvasController::Instance()) layers->HideLayer(UICanvasKey::TUTORIAL);
}

void TutorialManager::Update() {
  if (!currentTutorial) return;
  // A second owner for this call: an action may lead to StopThisTut, which drops currentTutorial
  // while the copy's code is still on the stack.
  const std::shared_ptr<TutorialStepController> running = currentTutorial;
  running->UpdateActionController();
}

}  // namespace game
