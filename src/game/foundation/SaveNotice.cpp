/*
 * Compares the store's save problem with the one on display each frame and touches the label and
 * panel only when it differs; an empty problem clears the text and hides the panel.
 */
#include "game/foundation/SaveNotice.h"

#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/foundation/StringFormat.h"
#include "game/ui/text/Localization.h"

namespace game {

void SaveNotice::Update() {
  const std::string& problem = engine::KeyValueStore::Current().SaveProblem();
  if (problem == _shown) return;
  _shown = problem;
  if (engine::Text* label = _label.Get())
    label->text =
        problem.empty() ? std::string() : Localization::TextOr("saveNotice.message", message, problem);
  if (engine::GameObject* panel = _panel.Get()) panel->SetActive(!problem.empty());
}

}  // namespace game
