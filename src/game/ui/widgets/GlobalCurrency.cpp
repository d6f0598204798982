/*
 * Flies currency elements across the UI and reuses them. ShowCurrency gets an element from
 * TakeElement, turns the world start point into a screen point and then into parentRect's local
 * space, and starts the flight with a callback. That callback switches the element off and returns
 * it to _pool, where the next TakeElement looks before making a new copy.
 */
#include "game/ui/widgets/GlobalCurrency.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/ui/widgets/CurrencyElement.h"

namespace game {

CurrencyElement* GlobalCurrency::TakeElement() {
  // A pooled Ref may no longer lead to an element, so empty ones are dropped until a live one
  // turns up or the pool runs out.
  while (!_pool.empty()) {
    engine::Ref<CurrencyElement> pooled = _pool.back();
    _pool.pop_back();
    if (CurrencyElement* element = pooled.Get()) return element;
  }
  engine::RectTransform* parent = parentRect.Get();
  if (!parent) {
    engine::Log::Error("Flying currency not shown: GlobalCurrency has no parentRect");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(coinCurrencyPrefab, parent->transform());
  if (!copy) {
    engine::Log::Error("Flying currency not shown: coinCurrencyPrefab could not be made");
    return nullptr;
  }
  CurrencyElement* element = copy->GetComponent<CurrencyElement>();
  if (!element) {
    engine::Log::Error("Flying currency not shown: coinCurrencyPrefab has no CurrencyElement: " +
                       coinCurrencyPrefab.path());
    // The copy was already made under the parent, so it is destroyed here instead of being left
    // behind in the scene.
    if (engine::World* w = copy->world()) w->Destroy(copy);
    return nullptr;
  }
  element->Init();
  return element;
}

void GlobalCurrency::ShowCurrency(CurrencyType type, glm::vec3 start, glm::vec3 end,
                                  const engine::Camera* camera) {
  CurrencyElement* element = TakeElement();
  if (!element) return;
  element->SetTypeCurrency(type);
  element->SetActive(true);

  const glm::vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, start);
  engine::RectTransform* parent = parentRect.Get();
  const engine::Canvas* canvas = parent ? parent->rootCanvas() : nullptr;
  glm::vec2 local(0.0f);
  if (parent && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                    parent, screen, canvas ? canvas->eventCamera() : nullptr, local))
    element->transform()->SetLocalPosition(glm::vec3(local, 0.0f));

  // The element or this singleton may be gone when the flight ends, so the callback holds Refs and
  // looks each up again. Without the owner the element is just left inactive.
  engine::Ref<CurrencyElement> flying = element;
  engine::Ref<GlobalCurrency> self = this;
  element->MoveToTarget(
      [flying, self] {
        CurrencyElement* done = flying.Get();
        if (!done) return;
        done->SetActive(false);
        if (GlobalCurrency* owner = self.Get()) owner->_pool.push_back(flying);
      },
      glm::vec2(end.x, end.y));
}

}  // namespace game
