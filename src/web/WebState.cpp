/*
 * Gathers timing figures and a snapshot of the running game for the page's test hook.
 * FrameCounters is fed once a frame and keeps its means ready, so StateJson only copies them.
 * StateJson then reads the store, the game manager, the terms layer and the profile, and leaves
 * out the player, the wallet or the button when their source is not there.
 */
#include "web/WebState.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiTestDriver.h"
#include "game/characters/Player.h"
#include "game/foundation/CurrencyType.h"
#include "game/foundation/UserProfileController.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/ui/UICanvasController.h"
#include "game/world/GameManager.h"

namespace web {

// Work times and intervals go into two rings that overwrite their oldest entry once kWindow are
// held; the means and the maximum are then summed afresh, so no rounding error builds up.
void FrameCounters::FrameDone(double startedAt, double endedAt) {
  ++frames;
  if (firstFrameAt < 0.0) firstFrameAt = endedAt;
  _work[static_cast<size_t>(_next)] = endedAt - startedAt;
  _next = (_next + 1) % kWindow;
  _count = std::min(_count + 1, kWindow);
  // An interval needs two starts, so the first frame adds none: starts at 100, 116 and 134 ms give
  // 16 and 18, a mean of 17.
  if (_lastStart >= 0.0) {
    _interval[static_cast<size_t>(_nextInterval)] = startedAt - _lastStart;
    _nextInterval = (_nextInterval + 1) % kWindow;
    _intervals = std::min(_intervals + 1, kWindow);
  }
  _lastStart = startedAt;
  double sum = 0.0, longest = 0.0, between = 0.0;
  // Slots fill from index 0, so the first _count entries are the valid ones both before and after
  // the ring wraps.
  for (int i = 0; i < _count; ++i) {
    sum += _work[static_cast<size_t>(i)];
    longest = std::max(longest, _work[static_cast<size_t>(i)]);
  }
  for (int i = 0; i < _intervals; ++i) between += _interval[static_cast<size_t>(i)];
  // _count is at least 1 here, as this frame was just added; _intervals can still be 0 and needs
  // its test.
  workMs = sum / _count;
  workMaxMs = longest;
  intervalMs = _intervals > 0 ? between / _intervals : 0.0;
}

namespace {

const char* LoadName(engine::KeyValueStore::LoadResult result) {
  switch (result) {
    case engine::KeyValueStore::LoadResult::NoFile: return "NoFile";
    case engine::KeyValueStore::LoadResult::Loaded: return "Loaded";
    case engine::KeyValueStore::LoadResult::LoadedBackup: return "LoadedBackup";
    case engine::KeyValueStore::LoadResult::StartedEmpty: return "StartedEmpty";
    case engine::KeyValueStore::LoadResult::LoadedPartly: return "LoadedPartly";
  }
  return "?";
}

// Walks up the parents and puts each name in front, so C under B under A gives "A/B/C". The object
// must not be null.
std::string PathOf(const engine::GameObject* go) {
  std::string path = go->name();
  for (const engine::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

}  // namespace

std::string StateJson(app::GameSession& session, const FrameCounters& counters, double cssWidth,
                      double cssHeight, int width, int height) {
  engine::World& world = session.world();
  nlohmann::json state;
  state["running"] = true;
  state["frames"] = counters.frames;
  state["firstFrameMs"] = counters.firstFrameAt;
  state["frameWorkMs"] = counters.workMs;
  state["frameWorkMaxMs"] = counters.workMaxMs;
  state["frameIntervalMs"] = counters.intervalMs;
  state["canvas"] = {{"cssWidth", cssWidth}, {"cssHeight", cssHeight}, {"width", width}, {"height", height}};
  state["store"] = {{"load", LoadName(session.store().LastLoadResult())},
                    {"saveProblem", session.store().SaveProblem()}};
  const game::GameManager* manager = game::GameManager::Instance();
  state["regionLoaded"] = manager && manager->isRegionLoaded();
  state["termsOpen"] = false;
  if (game::UICanvasController* layers = game::UICanvasController::instance.Get())
    if (game::UI_TermOfUse* terms = layers->GetLayer<game::UI_TermOfUse>()) {
      state["termsOpen"] = terms->gameObject()->activeInHierarchy();
      glm::vec2 at;
      // The centre is in drawing-buffer pixels with y up, the page wants CSS pixels with y down.
      // With a 1080x1920 buffer shown at 540x960, (540, 480) becomes x 270 and y (1920 - 480) *
      // 960 / 1920 = 720. The size test prevents a division by zero.
      if (engine::ui::ScreenCenterOf(world, PathOf(terms->gameObject()) + "/Window/ButtonAgree", at) &&
          width > 0 && height > 0)
        state["agreeButton"] = {{"x", at.x * cssWidth / width}, {"y", (height - at.y) * cssHeight / height}};
    }
  if (manager)
    if (const game::Player* player = manager->character.Get()) {
      const glm::vec3 p = player->transform()->position();
      state["player"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
    }
  if (const game::UserProfileController* profile = world.FindObjectOfType<game::UserProfileController>()) {
    nlohmann::json wallet = nlohmann::json::array();
    for (game::CURRENCY_TYPE type : game::kAllCurrencyTypes) wallet.push_back(profile->GetCurrency(type));
    state["wallet"] = wallet;
  }
  return state.dump();
}

}  // namespace web
