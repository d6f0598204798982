/*
 * Draws a badge for each running booster that has an on-map sprite. The manager's start, end and
 * update events all lead to Refresh, which walks the running list, fills badges from the front of
 * _badges and hides the rest. The subscriptions last from OnEnable, or from the first Update that
 * finds a manager, until OnDisable drops them.
 */
#include "game/boosters/UIBoosterRunning.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/boosters/BoosterData.h"
#include "game/boosters/BoosterManager.h"
#include "game/ui/text/Localization.h"

namespace game {
namespace {

constexpr const char* kSecondsLeftText = "{0}s";

template <class T>
T* Part(engine::GameObject* root, const char* path) {
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void UIBoosterRunning::OnEnable() {
  Listen();
  Refresh();
}

void UIBoosterRunning::OnDisable() {
  _onActive = {};
  _onEnd = {};
  _onUpdate = {};
}

void UIBoosterRunning::Start() { Refresh(); }

// The HUD may wake before the gameplay scene's booster manager: it listens once there is one.
// The seconds are redrawn as they change, not only once a heartbeat (which may be up to a second
// behind the clock).
void UIBoosterRunning::Update() {
  // _onUpdate stands for all three subscriptions, since Listen makes them together. The Refresh
  // after a late Listen draws boosters that were already running before this object could hear of
  // them.
  if (!_onUpdate.IsActive()) {
    Listen();
    if (_onUpdate.IsActive()) Refresh();
    return;
  }
  // With no badge shown there are no seconds to redraw, and a new booster arrives through the
  // start event.
  if (_shown > 0) Refresh();
}

void UIBoosterRunning::Listen() {
  if (_onUpdate.IsActive()) return;
  BoosterManager* manager = BoosterManager::Instance();
  if (!manager) return;
  _onActive = manager->OnBoosterActive.Subscribe([this](int) { Refresh(); });
  // An end is announced while the booster is still in the running list: drawn without it.
  _onEnd = manager->OnBoosterCountEnd.Subscribe([this](int id) { Refresh(id); });
  _onUpdate = manager->OnBoosterUpdate.Subscribe([this] { Refresh(); });
}

bool UIBoosterRunning::MakeBadge() {
  const engine::Prefab* prefab = badgeTemplate.Get();
  engine::GameObject* go = prefab ? engine::Instantiate(prefab, transform()) : nullptr;
  if (!go) return false;
  Badge badge;
  badge.root = go;
  badge.icon = Part<engine::Image>(go, "Icon");
  badge.label = Part<engine::Text>(go, "Label");
  _badges.push_back(badge);
  return true;
}

void UIBoosterRunning::Refresh(int endingId) {
  const BoosterManager* manager = BoosterManager::Instance();
  const BoosterOnMapImageData* looks = imageData.Get();
  size_t shown = 0;
  if (manager && looks) {
    for (const auto& [id, end] : manager->dicCacheTimeEndBoosterActivating) {
      (void)end;
      // With on-map boosters 4 and 7 running in that order, Refresh(4) skips 4 and gives badge 0
      // to 7, so badge 1 is hidden below. The default of 0 also leaves out an entry whose id is 0.
      if (id == endingId) continue;
      const std::string sprite = looks->GetSpriteById(id);
      if (sprite.empty()) continue;  // not an on-map booster: the HUD button shows its own countdown
      // A badge is made only when the kept ones run out; if that fails, the remaining boosters
      // stay undrawn in this pass.
      if (shown == _badges.size() && !MakeBadge()) break;
      Badge& badge = _badges[shown++];
      if (engine::Image* icon = badge.icon.Get()) icon->sprite = sprite;
      const int seconds = manager->RemainingSeconds(id);
      engine::Text* label = badge.label.Get();
      // Refresh can run every frame, so the text is rebuilt only on a change. The id is compared
      // too, because a badge can pass to another booster; a new badge starts at -1 seconds and id
      // 0.
      if (label && (seconds != badge.seconds || badge.id != id))
        label->text = Localization::TextOr("booster.seconds_left", kSecondsLeftText, seconds);
      badge.seconds = seconds;
      badge.id = id;
      if (engine::GameObject* root = badge.root.Get()) root->SetActive(true);
    }
  }
  for (size_t i = shown; i < _badges.size(); ++i) {
    _badges[i].id = 0;
    if (engine::GameObject* root = _badges[i].root.Get()) root->SetActive(false);
  }
  _shown = shown;
}

int UIBoosterRunning::ShownCount() const {
  int n = 0;
  for (const Badge& b : _badges)
    if (const engine::GameObject* root = b.root.Get(); root && root->activeSelf()) ++n;
  return n;
}

// The index is a badge position, not a booster id. Hidden badges keep their last text, so only
// positions below ShownCount() tell what is on screen.
std::string UIBoosterRunning::LabelOf(int index) const {
  if (index < 0 || index >= static_cast<int>(_badges.size())) return {};
  const engine::Text* label = _badges[static_cast<size_t>(index)].label.Get();
  return label ? label->text : std::string();
}

std::string UIBoosterRunning::IconOf(int index) const {
  if (index < 0 || index >= static_cast<int>(_badges.size())) return {};
  const engine::Image* icon = _badges[static_cast<size_t>(index)].icon.Get();
  return icon ? icon->sprite : std::string();
}

}  // namespace game
