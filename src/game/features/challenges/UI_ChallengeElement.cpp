/*
 * Fills one task row from values handed in by the challenge screen; each widget reference is
 * tested first, so a row that lacks one still updates the others.
 */
#include "game/features/challenges/UI_ChallengeElement.h"

#include "game/foundation/StringFormat.h"
#include "game/foundation/StringHelper.h"

namespace game {

void UI_ChallengeElement::SetFillerAmount(int amountGot, int total) {
  // Got 30 of 120 gives 0.25; the float casts avoid integer division, and a total of 0 gives an
  // empty bar.
  if (engine::Image* filler = imgFiller.Get())
    filler->SetFillAmount(total > 0 ? static_cast<float>(amountGot) / static_cast<float>(total) : 0.0f);
  if (engine::Text* progress = txtProgress.Get())
    progress->text = StringFormat::Format(StringHelper::PERCENT_NUMBER, amountGot, total);
}

void UI_ChallengeElement::SetStateDone(bool isDone) {
  if (engine::GameObject* done = objDone.Get()) done->SetActive(isDone);
  if (engine::GameObject* notDone = objNotDone.Get()) notDone->SetActive(!isDone);
}

void UI_ChallengeElement::SetDescription(const std::string& description) {
  if (engine::Text* text = txtDescription.Get()) text->text = description;
}

}  // namespace game
