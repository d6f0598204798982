/*
 * Shows one sponsor card at a time from a UI template and keeps a banner beside it. Open fills the
 * card and may stop the game's time, Advance counts it down and refreshes its texts, and Close
 * removes it, gives the time back and reports through the card's finished callback. A card ends by
 * running out, by its button, or by another card being opened, and the callback's flag tells
 * whether it counts as completed.
 */
#include "sdk/SponsorCards.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace sdk {

namespace {

constexpr const char* kCardTemplate = "ui/sdk/SponsorCard.json";
constexpr const char* kBannerTemplate = "ui/sdk/Banner.json";

// Null at any step gives null, so a template may lack a part and callers just skip it.
template <class T>
T* Part(engine::GameObject* root, std::string_view path) {
  engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Returns null without a current world, which makes Open fail and leaves the banner uncreated.
engine::GameObject* Make(const char* path) {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  engine::GameObject* go = engine::Instantiate(path);
  if (go) world->DontDestroyOnLoad(go);
  return go;
}

const char* Heading(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded: return "Watch to the end for your reward";
    case AdKind::AppOpen: return "Brought to you by";
    default: return "A word from our sponsor";
  }
}

}  // namespace

bool SponsorCards::Open(Card card) {
  // The old card ends as not completed. Closing it first also restores the time scale, so that
  // HoldGame below does not save the 0 set for the old card.
  if (IsOpen()) Close(false);
  engine::GameObject* go = Make(kCardTemplate);
  // The new card has not been stored yet, so its finished callback is not called; the false result
  // is the only sign of failure.
  if (!go) return false;
  _card = std::move(card);
  _object = go;
  // A full-screen ad covers the game, and on a phone the game stands still behind it (the player
  // is not fighting while watching); the card's own countdown runs on unscaled time. The banner
  // and the app-open card's "Continue" do not change this: only full-screen cards hold the game.
  if (_card.kind != AdKind::AppOpen) HoldGame();
  engine::Log::Info(std::string("Sponsor card shown: ") + AdKindName(_card.kind));
  _elapsed = 0.0;
  _remaining = _card.seconds;
  _countdown = Part<engine::Text>(go, "Panel/Countdown");
  _buttonLabel = Part<engine::Text>(go, "Panel/Button/Label");
  _button = Part<engine::Button>(go, "Panel/Button");
  if (engine::Text* heading = Part<engine::Text>(go, "Panel/Heading")) heading->text = Heading(_card.kind);
  if (engine::Text* sponsor = Part<engine::Text>(go, "Panel/Sponsor/Name")) sponsor->text = _card.sponsor;
  // The handlers capture this, so this object must outlive the card's buttons.
  if (engine::Button* b = _button.Get()) b->onClick.Add([this] { PressButton(); });
  if (engine::Button* s = Part<engine::Button>(go, "Panel/Sponsor"))
    s->onClick.Add([this] { PressSponsor(); });
  Refresh();
  return true;
}

bool SponsorCards::IsOpen() const { return _object.Get() != nullptr; }

void SponsorCards::Advance(double seconds) {
  if (!IsOpen()) return;
  _elapsed += seconds;
  _remaining = std::max(0.0, _card.seconds - _elapsed);
  // At 4.9 s of a 5 s card, a step of 0.2 clamps the remainder to 0 and completes it. An app-open
  // card stays until its button is pressed.
  if (_remaining <= 0.0 && _card.kind != AdKind::AppOpen) {
    Close(true);
    return;
  }
  Refresh();
}

void SponsorCards::Refresh() {
  // Rounds up, so 2.3 s left shows 3. The tiny subtraction stops a rounding error such as
  // 3.0000000001 from showing 4.
  const int left = static_cast<int>(std::ceil(_remaining - 1e-9));
  std::string countdown, button;
  bool pressable = true;
  switch (_card.kind) {
    case AdKind::Rewarded:
      countdown = "Reward in " + std::to_string(left) + " s";
      button = "Close (no reward)";
      break;
    case AdKind::AppOpen:
      countdown = "";
      button = "Continue";
      break;
    default: {
      // With skipAfter 2 and 0.5 s elapsed this is 2, shown as "Skip in 2"; at 2 s it is 0 and the
      // button opens up.
      const int skipIn = static_cast<int>(std::ceil(_card.skipAfter - _elapsed - 1e-9));
      countdown = "Closes in " + std::to_string(left) + " s";
      pressable = skipIn <= 0;
      button = pressable ? "Skip" : "Skip in " + std::to_string(skipIn);
      break;
    }
  }
  if (engine::Text* t = _countdown.Get()) t->text = countdown;
  if (engine::Text* t = _buttonLabel.Get()) t->text = button;
  if (engine::Button* b = _button.Get()) b->interactable = pressable;
}

void SponsorCards::PressButton() {
  if (!IsOpen()) return;
  // Uses the same tolerance as Refresh, so a press is accepted when the label says "Skip". A
  // rewarded card passes this test at any time but closes as not completed.
  if (_card.kind == AdKind::Interstitial && _elapsed + 1e-9 < _card.skipAfter) return;
  // An app-open card has no end of its own: continuing is its completion.
  Close(_card.kind == AdKind::AppOpen || _card.kind == AdKind::Interstitial);
}

void SponsorCards::PressSponsor() {
  if (IsOpen() && _card.clicked) _card.clicked();
}

void SponsorCards::HoldGame() {
  engine::World* w = engine::World::Current();
  if (!w) return;
  _heldWorld = w;
  // Saved before the scale is set to 0, for ReleaseGame to put back.
  _heldScale = w->time().timeScale;
  w->time().timeScale = 0.0;
}

void SponsorCards::ReleaseGame() {
  engine::World* w = engine::World::Current();
  // Given back only when nobody changed it meanwhile (a screen that stopped the game itself
  // keeps it stopped, as it was before the card).
  if (w && w == _heldWorld && w->time().timeScale == 0.0) w->time().timeScale = _heldScale;
  _heldWorld = nullptr;
}

// The order matters: the object, the held time and _card are all cleared before finished runs, so
// the callback finds no card open and can open the next one. The callback is moved out first
// because resetting _card would discard it.
void SponsorCards::Close(bool completed) {
  if (engine::GameObject* go = _object.Get())
    if (engine::World* w = engine::World::Current()) w->Destroy(go);
  _object = nullptr;
  if (_heldWorld) ReleaseGame();
  auto finished = std::move(_card.finished);
  _card = Card{};
  if (finished) finished(completed);
}

// The banner is created on the first request to show it and afterwards only switched on and off.
// If creation fails, the wish is still remembered and the next call with true tries again.
void SponsorCards::SetBannerVisible(bool visible) {
  _bannerVisible = visible;
  engine::GameObject* banner = _banner.Get();
  if (!banner && visible) {
    banner = Make(kBannerTemplate);
    _banner = banner;
  }
  if (banner) banner->SetActive(visible);
}

// Reports what was last asked for, even if no banner could be created.
bool SponsorCards::BannerVisible() const { return _bannerVisible; }

}  // namespace sdk
