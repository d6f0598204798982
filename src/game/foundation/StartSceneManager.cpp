/*
 * Waits in a coroutine for the root object, then looks it up again, since the pointer found inside
 * the wait condition is not kept.
 */
#include "game/foundation/StartSceneManager.h"

#include "game/foundation/DataManager.h"

namespace game {

void StartSceneManager::Start() { StartCoroutine(WaitRootThenLoad()); }

engine::Task StartSceneManager::WaitRootThenLoad() {
  co_await engine::WaitUntil([] {
    const DataManager* root = DataManager::Instance();
    return root && root->isInit;
  });
  if (DataManager* root = DataManager::Instance()) root->LoadAsyncScene(kGamePlayScene);
}

}  // namespace game
