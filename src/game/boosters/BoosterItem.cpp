/*
 * Runs a booster pick-up from its drop until it leaves the map, on an object that is pooled and
 * used again. ShowOn starts a drop, OnDropDone shrinks it and has the island refresh the HUD, and
 * OnHideOnMap ends it, either from Update when time runs out or from OnWatchAdsDone. Because the
 * object outlives a single drop, _onMap and the counter _drop together tell late callbacks and
 * kept offers whether their drop is still the current one.
 */
#include "game/boosters/BoosterItem.h"

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Instantiate.h"
#include "engine/tween/Tweens.h"
#include "game/boosters/BoosterIsland.h"
#include "game/characters/DropSimulator.h"

namespace game {

// The drop number catches reuse: an offer kept from drop 3 reads as gone once the object is out
// again as drop 4, although _onMap is true once more.
BoosterItem* BoosterItem::Offer::Get() const {
  BoosterItem* current = item.Get();
  return current && current->_onMap && current->_drop == drop ? current : nullptr;
}

void BoosterItem::Init() {
  _spriteRenderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true);
  isInit = true;
}

void BoosterItem::SetIsland(BoosterIsland* island) { _island = island ? island->IslandComponent() : nullptr; }

BoosterIsland* BoosterItem::currentIsLand() const { return dynamic_cast<BoosterIsland*>(_island.Get()); }

void BoosterItem::SetId(int id) {
  idBooster = id;
  const BoosterOnMapImageData* looks = allSprBoosterOnMaps.Get();
  if (engine::SpriteRenderer* sprite = SpriteRendererOf())
    sprite->sprite = looks ? looks->GetSpriteById(id) : "";
  // A reused object may still carry the effect of its previous id, so that goes before a new one
  // is made.
  if (engine::GameObject* old = objFx.Get()) engine::Destroy(old);
  objFx = nullptr;
  if (!looks) return;
  const engine::AssetRef<engine::Prefab> fx = looks->GetFxById(id);
  if (!fx) return;
  if (engine::GameObject* made = engine::Instantiate(fx, transform())) {
    made->transform()->SetLocalPosition(glm::vec3(0.0f));
    objFx = made;
  }
}

void BoosterItem::ShowOn() {
  counter = kOfferSeconds;
  _onMap = true;
  // A new number makes offers and tween callbacks from earlier drops stale.
  ++_drop;
  // A shrink left from the last drop would go on scaling this one down. The scale is then reset
  // because a finished shrink leaves it at 0.
  _shrink.Kill();
  transform()->SetLocalScale(glm::vec3(1.0f));
  if (engine::SpriteRenderer* sprite = SpriteRendererOf())
    sprite->transform()->SetLocalScale(glm::vec3(1.0f));
  if (auto* drop = GetComponent<DropSimulator>()) {
    // The callback holds a Ref instead of this, since the object may be destroyed before it lands.
    drop->RandomDrop(transform()->position().y + kDropGroundOffset, [self = engine::Ref<BoosterItem>(this)] {
      if (BoosterItem* item = self.Get()) item->OnDropDone();
    });
  }
  // Aims at a point ahead along the camera's forward direction, so the pick-up lines up with the
  // view instead of turning towards the camera's position.
  if (engine::Camera* camera = engine::Camera::main())
    transform()->LookAt(transform()->position() + camera->transform()->forward());
}

void BoosterItem::OnDropDone() {
  const std::uint64_t drop = _drop;
  // The island hears of the landing 0.7 seconds later: a 0.5 second pause plus the 0.2 second
  // shrink.
  _shrink = engine::TweenScale(transform(), 0.0f, kShrinkSeconds)
                .SetDelay(kShrinkDelaySeconds)
                .SetLink(this)
                .OnComplete([self = engine::Ref<BoosterItem>(this), drop] {
                  BoosterItem* item = self.Get();
                  if (!item || !item->_onMap || item->_drop != drop) return;
                  if (BoosterIsland* island = item->currentIsLand()) island->UpdateBoosterUI();
                });
}

void BoosterItem::Update() {
  if (!_onMap) return;
  counter -= engine::Time::deltaTime();
  if (counter <= 0.0f) OnHideOnMap();
}

void BoosterItem::OnHideOnMap() {
  if (!_onMap) return;
  // Cleared before the island is called, so a nested call returns at once and open offers already
  // read as gone.
  _onMap = false;
  _shrink.Kill();
  if (engine::GameObject* fx = objFx.Get()) engine::Destroy(fx);
  objFx = nullptr;
  if (BoosterIsland* island = currentIsLand())
    island->OnBoosterHide(this);
  else
    gameObject()->SetActive(false);
}

bool BoosterItem::OnWatchAdsDone() {
  if (!_onMap) return false;
  // The id and island are read before OnHideOnMap, which hands this object back to the pool, where
  // it may be given a new id.
  const int id = idBooster;
  BoosterIsland* island = currentIsLand();
  OnHideOnMap();
  if (island) island->SuccessUserBooster(id);
  return true;
}

std::string BoosterItem::GetSprite() const {
  const engine::SpriteRenderer* sprite = SpriteRendererOf();
  return sprite ? sprite->sprite : std::string();
}

BoosterItem::Offer BoosterItem::CurrentOffer() { return Offer{engine::Ref<BoosterItem>(this), _drop}; }

}  // namespace game
