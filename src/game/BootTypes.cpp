#include "game/BootTypes.h"

#include "engine/data/Reflection.h"
#include "game/features/FeatureTableTypes.h"
#include "game/foundation/DataManager.h"
#include "game/foundation/DataShopController.h"
#include "game/foundation/LoadingPanel.h"
#include "game/foundation/SaveNotice.h"
#include "game/foundation/StartSceneManager.h"
#include "game/screens/UI_TermOfUse.h"
#include "game/services/ServiceTypes.h"
#include "game/ui/UiFrameworkTypes.h"
#include "game/ui/widgets/BaseUserDataAssetUIShow.h"
#include "game/ui/widgets/ButtonSound.h"
#include "game/ui/widgets/CurrencyElement.h"
#include "game/ui/widgets/CurrencyShowElement.h"
#include "game/ui/widgets/DataUserProcess.h"
#include "game/ui/widgets/DataUserShowValue.h"
#include "game/ui/widgets/ExtendButton.h"
#include "game/ui/widgets/GlobalCurrency.h"
#include "game/ui/widgets/UILayoutUpdate.h"
#include "game/ui/widgets/UI_ContentSizeFitterUpdate.h"
#include "game/ui/widgets/VibrateButton.h"

namespace game {

void RegisterBootTypes() {
  // The boot scenes hold the layer manager and the terms screen is a layer.
  RegisterUiFrameworkTypes();

  using engine::TypeRegistry;
  TypeRegistry::RegisterEnum<GlobalCurrency::CurrencyType>(
      {{"COIN", GlobalCurrency::CurrencyType::COIN}, {"DIAMOND", GlobalCurrency::CurrencyType::DIAMOND}});

  // Data assets. The feature tables first: the root container holds them.
  RegisterFeatureTableTypes();
  TypeRegistry::Register<DataShopController>();

  // Start-up.
  TypeRegistry::Register<DataManager>();
  TypeRegistry::Register<LoadingPanel>();
  TypeRegistry::Register<SaveNotice>();
  TypeRegistry::Register<StartSceneManager>();
  // The root object holds the notification and attribution services; the gameplay scene the rest.
  RegisterServiceTypes();

  // Widgets.
  TypeRegistry::Register<ExtendButton>();
  TypeRegistry::Register<ButtonSound>();
  TypeRegistry::Register<VibrateButton>();
  TypeRegistry::Register<BaseUserDataAssetUIShow>();
  TypeRegistry::Register<DataUserProcess>();
  TypeRegistry::Register<DataUserShowValue>();
  TypeRegistry::Register<CurrencyShowElement>();
  TypeRegistry::Register<CurrencyElement>();
  TypeRegistry::Register<GlobalCurrency>();
  TypeRegistry::Register<UILayoutUpdate>();
  TypeRegistry::Register<UI_ContentSizeFitterUpdate>();

  // Screens.
  TypeRegistry::Register<UI_TermOfUse>();
}

}  // namespace game
