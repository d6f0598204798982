#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/AbsUICanvas.h"
#include "game/ui/widgets/UILayoutUpdate.h"

namespace game {

// One row of the language list: the language's own name and a tick while it is the current one.
// A click chooses it.
class LocalizeData : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(LocalizeData, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<LocalizeData>& t) {
    t.Field("btnChoose", &LocalizeData::btnChoose)
        .Field("txtName", &LocalizeData::txtName)
        .Field("objSelected", &LocalizeData::objSelected)
        .Field("languageCode", &LocalizeData::languageCode);
  }

  // ---- authored
  engine::Ref<engine::Button> btnChoose;
  engine::Ref<engine::Text> txtName;
  engine::Ref<engine::GameObject> objSelected;  // shown for the current language
  // ---- set by LocalizeElement
  std::string languageCode;

  void OnDestroy() override { _click.Reset(); }
  // Shows `name`, remembers the code and listens to the button.
  void Setup(const std::string& code, const std::string& name);
  // The tick follows the current language.
  void Redraw();

 private:
  engine::EventSubscription _click;
};

// The language list of the language screen: one LocalizeData row per language of the string
// tables, made from rowTemplate (an inactive child) under contentRows.
class LocalizeElement : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(LocalizeElement, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<LocalizeElement>& t) {
    t.Field("rowTemplate", &LocalizeElement::rowTemplate).Field("contentRows", &LocalizeElement::contentRows);
  }

  // ---- authored
  engine::Ref<LocalizeData> rowTemplate;
  engine::Ref<engine::RectTransform> contentRows;
  // ---- built by Init
  std::vector<engine::Ref<LocalizeData>> rows;

  // Builds the rows (once) and follows language changes.
  void Init();
  void OnDestroy() override { _languageChanged.Reset(); }
  void Redraw();

 private:
  engine::EventSubscription _languageChanged;
};

// The language screen (key LOCALIZE). Built once: one LocalizeElement instantiated from the template
// under contentTransf; a cached screen opened again keeps it.
class UI_Localize : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UI_Localize, AbsUICanvas)
  static void Reflect(engine::TypeBuilder<UI_Localize>& t) {
    t.Field("localizeElement", &UI_Localize::localizeElement)
        .Field("contentTransf", &UI_Localize::contentTransf)
        .Field("uiLayutUpdate", &UI_Localize::uiLayutUpdate)
        .Field("btnClose", &UI_Localize::btnClose);
  }

  // ---- authored
  engine::Ref<LocalizeElement> localizeElement;  // the template (an inactive object of the layer)
  engine::Ref<engine::RectTransform> contentTransf;
  engine::Ref<UILayoutUpdate> uiLayutUpdate;
  engine::Ref<engine::Button> btnClose;
  // ---- the instance made by StartLayer
  engine::Ref<LocalizeElement> builtElement;

  void StartLayer() override;
  void ShowLayer() override;
  void OnDestroy() override;

 private:
  engine::EventSubscription _close;
};

}  // namespace game
