#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Text.h"

namespace game {

// Put on a Text of a template: writes the text of `key` in the current language into the label
// when it is enabled and again whenever the language changes.
//
//   {"type": "Text", "fields": {"text": "Continue", ...}},
//   {"type": "LocalizedText", "fields": {"key": "pause.continue"}}
class LocalizedText : public engine::Behaviour {
 public:
  ENGINE_COMPONENT(LocalizedText, engine::Behaviour)
  static void Reflect(engine::TypeBuilder<LocalizedText>& t) {
    t.Field("key", &LocalizedText::key).Field("label", &LocalizedText::label);
  }

  // ---- authored
  std::string key;
  engine::Ref<engine::Text> label;  // the Text on the object when not set

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Writes the key's text into the label.
  void Refresh();
  // Another key (code that picks the text at run time), written at once.
  void SetKey(const std::string& newKey);

 private:
  engine::EventSubscription _languageChanged;
};

}  // namespace game
