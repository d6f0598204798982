#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefab.h"
#include "engine/data/Reflection.h"
#include "game/boosters/BoosterOnMapImageData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

// The HUD's row of running on-map boosters: one badge (the booster's icon over its seconds left,
// "45s") for each one that runs, in the order they started, so a player sees what is on and for
// how long. Badges are made from `badgeTemplate` (its children "Icon" and "Label") under this
// object the first time they are needed and kept for reuse; redrawn when a booster starts or ends,
// and their seconds whenever they change.
class UIBoosterRunning : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(UIBoosterRunning, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<UIBoosterRunning>& t) {
    t.Field("badgeTemplate", &UIBoosterRunning::badgeTemplate)
        .Field("imageData", &UIBoosterRunning::imageData);
  }

  engine::AssetRef<engine::Prefab> badgeTemplate;
  engine::AssetRef<BoosterOnMapImageData> imageData;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

  // Draws the badges for what runs now (leaving out `endingId`, a booster that is ending).
  void Refresh(int endingId = 0);
  // The badges shown now (tests read them as a player would).
  int ShownCount() const;
  std::string LabelOf(int index) const;
  std::string IconOf(int index) const;

 private:
  struct Badge {
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> label;
    int id = 0;        // the booster it shows (0: none)
    int seconds = -1;  // the seconds its label reads
  };
  void Listen();
  bool MakeBadge();

  std::vector<Badge> _badges;
  size_t _shown = 0;
  engine::EventSubscription _onActive;
  engine::EventSubscription _onEnd;
  engine::EventSubscription _onUpdate;
};

}  // namespace game
