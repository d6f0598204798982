#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "sdk/AdMediation.h"

namespace engine {
class Text;
class World;
class Button;
}  // namespace engine

namespace sdk {

// The full-screen sponsor card the local ad services show in place of a real ad, drawn with the
// engine's UI from data/ui/sdk/SponsorCard.json, and the bottom banner (data/ui/sdk/Banner.json).
// One card at a time. A card counts down its length; an interstitial can be skipped once
// `skipAfter` seconds have passed, a rewarded card can be closed at any time (no reward) and
// completes when its countdown ends, an app-open card offers "Continue" at once. While an
// interstitial or rewarded card is up the world's time scale is 0 (the game stands still behind a
// full-screen ad, as on a phone); closing it gives the time scale back.
class SponsorCards {
 public:
  struct Card {
    AdKind kind = AdKind::Interstitial;
    double seconds = 5.0;
    double skipAfter = 0.0;
    std::string sponsor;  // the simulated network
    // Runs once when the card goes: completed = played to its end.
    std::function<void(bool completed)> finished;
    std::function<void()> clicked;
  };

  // False (and `finished` is not kept) when the card cannot be drawn: no world, or its template
  // is missing; the caller then plays the ad without a picture.
  bool Open(Card card);
  bool IsOpen() const;
  // Advances the countdown (unscaled seconds).
  void Advance(double seconds);
  // What a tap on the card's button does (skip, close or continue), as tests and the bot press it.
  void PressButton();
  void PressSponsor();
  double Remaining() const { return _remaining; }

  void SetBannerVisible(bool visible);
  bool BannerVisible() const;

  void Close(bool completed);

 private:
  void Refresh();
  void HoldGame();
  void ReleaseGame();

  Card _card;
  double _elapsed = 0.0;
  double _remaining = 0.0;
  engine::Ref<engine::GameObject> _object;
  engine::Ref<engine::Text> _countdown;
  engine::Ref<engine::Text> _buttonLabel;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::GameObject> _banner;
  bool _bannerVisible = false;
  engine::World* _heldWorld = nullptr;  // the world whose time scale the open card holds at 0
  double _heldScale = 1.0;              // its time scale before the card
};

}  // namespace sdk
