#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/foundation/CurrencyType.h"

namespace game {

// A HUD currency counter: an icon and the wallet amount of one currency (StringHelper::FormatNumber).
// When enabled it runs Init once, then OnShowData: it listens to the hub's currency event and shows
// the amount at once. When disabled it stops listening, so a hidden counter does not redraw and
// shows the current amount again the moment it is enabled. Changes of other currencies are ignored.
class CurrencyShowElement : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(CurrencyShowElement, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<CurrencyShowElement>& t) {
    t.Field("imgAvatar", &CurrencyShowElement::imgAvatar)
        .Field("_txtQuantity", &CurrencyShowElement::_txtQuantity)
        .Field("_type", &CurrencyShowElement::_type);
  }

  // ---- authored
  engine::Ref<engine::Image> imgAvatar;
  engine::Ref<engine::Text> _txtQuantity;  // the first Text on the object or below when not set
  CURRENCY_TYPE _type = CURRENCY_TYPE::COIN;
  bool _isInited = false;

  virtual void Init();
  virtual void OnShowData();
  virtual void OnHideData();
  // Only for its own currency: the label shows the wallet amount, formatted short.
  virtual void ShowData(CURRENCY_TYPE type);

  // The icon (a sprite name of the atlas) at its native size, the currency, and a redraw.
  void SetData(const std::string& icon, CURRENCY_TYPE type);
  void SetActive(bool value);

  void OnEnable() override;
  void OnDisable() override;

  bool IsListening() const { return _subscription.IsActive(); }

 private:
  engine::EventSubscription _subscription;
};

}  // namespace game
