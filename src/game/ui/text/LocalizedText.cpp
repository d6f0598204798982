/*
 * Ties a label to a string table key: enabling, a language change and SetKey all lead to Refresh,
 * which looks the key up again.
 */
#include "game/ui/text/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/text/Localization.h"

namespace game {

void LocalizedText::Awake() {
  if (!label) label = GetComponent<engine::Text>();
  if (!label) engine::Log::Error("LocalizedText has no Text to write: " + gameObject()->name());
  engine::Ref<LocalizedText> self = this;
  _languageChanged = Localization::Instance().OnLanguageChanged.Subscribe([self] {
    if (LocalizedText* text = self.Get()) text->Refresh();
  });
}

void LocalizedText::OnEnable() { Refresh(); }

void LocalizedText::OnDestroy() { _languageChanged.Reset(); }

void LocalizedText::Refresh() {
  // With an empty key the label keeps the text it already has.
  if (engine::Text* text = label.Get())
    if (!key.empty()) text->text = Localization::Text(key);
}

void LocalizedText::SetKey(const std::string& newKey) {
  key = newKey;
  Refresh();
}

}  // namespace game
