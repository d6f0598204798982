/*
 * Builds the list of languages and keeps its tick on the current one. StartLayer copies the list
 * element and has it make one row per language; a click on a row calls SetLanguage, whose event
 * comes back through LocalizeElement::Redraw to the rows. Rows store no selected state: they
 * compare their code with CurrentLanguage at every redraw.
 */
#include "game/ui/text/UI_Localize.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "game/ui/text/Localization.h"

namespace game {

void LocalizeData::Setup(const std::string& code, const std::string& name) {
  languageCode = code;
  if (engine::Text* label = txtName.Get()) label->text = name;
  if (engine::Button* button = btnChoose.Get()) {
    engine::Ref<LocalizeData> self = this;
    // The code is read from the row at click time, not captured here, so a later change of
    // languageCode takes effect.
    _click = button->onClick.Subscribe([self] {
      if (LocalizeData* row = self.Get()) Localization::Instance().SetLanguage(row->languageCode);
    });
  }
  Redraw();
}

void LocalizeData::Redraw() {
  if (engine::GameObject* tick = objSelected.Get())
    tick->SetActive(languageCode == Localization::Instance().CurrentLanguage());
}

void LocalizeElement::Init() {
  // Rows from an earlier call are kept; running on would double the list.
  if (!rows.empty()) return;
  LocalizeData* original = rowTemplate.Get();
  engine::RectTransform* parent = contentRows.Get();
  if (!original || !parent) {
    engine::Log::Error("Language list has no row template or no row container: " + gameObject()->name());
    return;
  }
  // The template is hidden so that it does not appear as an extra row; each copy is switched on
  // below.
  original->gameObject()->SetActive(false);
  for (const LanguageEntry& language : Localization::Instance().Languages()) {
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), parent->transform());
    if (!copy) continue;
    copy->SetName("Language " + language.code);
    copy->SetActive(true);
    LocalizeData* row = copy->GetComponent<LocalizeData>();
    if (!row) continue;
    row->Setup(language.code, language.name);
    rows.emplace_back(row);
  }
  engine::Ref<LocalizeElement> self = this;
  _languageChanged = Localization::Instance().OnLanguageChanged.Subscribe([self] {
    if (LocalizeElement* element = self.Get()) element->Redraw();
  });
}

void LocalizeElement::Redraw() {
  for (engine::Ref<LocalizeData>& row : rows)
    if (LocalizeData* r = row.Get()) r->Redraw();
}

void UI_Localize::StartLayer() {
  AbsUICanvas::StartLayer();
  LocalizeElement* original = localizeElement.Get();
  engine::RectTransform* parent = contentTransf.Get();
  if (original && parent) {
    engine::GameObject* copy = engine::Instantiate(original->gameObject(), parent->transform());
    if (copy) {
      copy->SetActive(true);
      builtElement = copy->GetComponent<LocalizeElement>();
    }
  } else {
    engine::Log::Error("Language screen has no language element template or no list container");
  }
  if (engine::Button* button = btnClose.Get()) {
    engine::Ref<UI_Localize> self = this;
    _close = button->onClick.Subscribe([self] {
      if (UI_Localize* layer = self.Get()) layer->Close();
    });
  }
  // Comes last, as the rows belong in the copy made above and not in the template.
  if (LocalizeElement* element = builtElement.Get()) element->Init();
}

void UI_Localize::ShowLayer() {
  AbsUICanvas::ShowLayer();
  // Localization can reload without raising its event, so the ticks are compared again at each
  // opening.
  if (LocalizeElement* element = builtElement.Get()) element->Redraw();
  if (UILayoutUpdate* layout = uiLayutUpdate.Get()) layout->RefreshLayout(0);
}

void UI_Localize::OnDestroy() { _close.Reset(); }

}  // namespace game
