#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "game/boosters/BoosterOnMapImageData.h"

namespace game {

class BoosterIsland;

// A booster pick-up on an island (an object of the island's booster pool). The island drops one
// as: take an object from the pool at the drop position, add the item to its living list,
// Init() if isInit is false, SetIsland, SetId(id), ShowOn(). It then jumps out, shrinks away
// after landing, and is offered in the HUD's booster slots until its 20 seconds (counted from
// ShowOn) run out or its ad is watched.
class BoosterItem : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(BoosterItem, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<BoosterItem>& t) {
    t.Field("allSprBoosterOnMaps", &BoosterItem::allSprBoosterOnMaps);
  }

  // How long a drop is offered, seconds from ShowOn.
  static constexpr float kOfferSeconds = 20.0f;
  // After landing: the pause before shrinking and the shrink's length.
  static constexpr float kShrinkDelaySeconds = 0.5f;
  static constexpr float kShrinkSeconds = 0.2f;
  // The drop lands this far above the pick-up's height at ShowOn.
  static constexpr float kDropGroundOffset = 0.5f;

  // One drop of one pick-up, as the HUD and the watch-an-ad board keep it while an offer is open.
  // It reads as gone once that drop has left the map (expired or used), also when the pooled
  // object has been dropped again meanwhile.
  struct Offer {
    engine::Ref<BoosterItem> item;
    std::uint64_t drop = 0;
    // The pick-up of this drop while it is still on the map; nullptr once gone.
    BoosterItem* Get() const;
    bool IsLiving() const { return Get() != nullptr; }
  };

  engine::AssetRef<BoosterOnMapImageData> allSprBoosterOnMaps;
  int idBooster = 0;
  float counter = 0.0f;
  engine::Ref<engine::GameObject> objFx;
  bool isInit = false;

  // First use: finds the sprite renderer among the children.
  void Init();
  // The island that dropped it (nullptr: none).
  void SetIsland(BoosterIsland* island);
  BoosterIsland* currentIsLand() const;
  // Sets the id, its icon, and makes its effect as a child (none for an id without a look).
  void SetId(int id);
  // Starts the offer: 20 s on the clock, full size, the drop jump, facing the camera's way.
  void ShowOn();
  // The ad for it was watched: it leaves the map, then the island stamps the use. Returns false
  // (and does nothing) when it is no longer on the map.
  bool OnWatchAdsDone();
  // Leaves the map: its effect is destroyed and the island takes it back. Nothing when it is no
  // longer on the map.
  void OnHideOnMap();

  int GetId() const { return idBooster; }
  // The current icon (empty: none).
  std::string GetSprite() const;
  // Whether it is on the map (from ShowOn until it leaves).
  bool IsOnMap() const { return _onMap; }
  // This drop, for an offer kept across frames.
  Offer CurrentOffer();

  void Update() override;

 private:
  void OnDropDone();
  engine::SpriteRenderer* SpriteRendererOf() const { return _spriteRenderer.Get(); }

  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::Ref<engine::Component> _island;
  bool _onMap = false;
  std::uint64_t _drop = 0;
  // The shrink after landing; ended when the pick-up leaves the map or drops again.
  engine::TweenHandle _shrink;
};

}  // namespace game
