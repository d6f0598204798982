#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Prefab.h"
#include "engine/data/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/SingletonComponent.h"

namespace engine {
class Camera;
}

namespace game {

class CurrencyElement;

// The flying currency effect for screens that show currency flying to a counter: a scene singleton
// with a pool of CurrencyElement instances made from coinCurrencyPrefab under parentRect.
class GlobalCurrency : public SingletonComponent<GlobalCurrency> {
 public:
  enum class CurrencyType : int { COIN = 0, DIAMOND = 1 };

  ENGINE_COMPONENT(GlobalCurrency, SingletonComponent<GlobalCurrency>)
  static void Reflect(engine::TypeBuilder<GlobalCurrency>& t) {
    t.Field("coinCurrencyPrefab", &GlobalCurrency::coinCurrencyPrefab)
        .Field("parentRect", &GlobalCurrency::parentRect);
  }

  // ---- authored
  engine::AssetRef<engine::Prefab> coinCurrencyPrefab;  // its root has a CurrencyElement
  engine::Ref<engine::RectTransform> parentRect;

  // Takes an element from the pool (or makes one under parentRect and Inits it), sets its kind,
  // activates it, places it at `start` as seen by `camera` (z = 0 in parentRect), and flies it toward
  // (end.x, end.y); when it reports, it is deactivated and goes back to the pool. A null camera
  // takes world points as screen points (as for overlay canvases).
  void ShowCurrency(CurrencyType type, glm::vec3 start, glm::vec3 end, const engine::Camera* camera);

  size_t pooledCount() const { return _pool.size(); }

 private:
  CurrencyElement* TakeElement();

  std::vector<engine::Ref<CurrencyElement>> _pool;
};

}  // namespace game
