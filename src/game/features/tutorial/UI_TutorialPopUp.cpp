/*
 * Drives the overlay that dims the game, marks a target and passes clicks on to whoever
 * subscribed. StartLayer claims the shared instance and hooks up the two buttons. SetUpHighLight
 * then stops game time, places the circle, click area and hand on the target, and opens one of two
 * click paths, ending in On_ClickTutHighLight or On_ClickDarkPanel. ShowBlankPanel(true) sets time
 * running again.
 */
#include "game/features/tutorial/UI_TutorialPopUp.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"

namespace game {

void UI_TutorialPopUp::StartLayer() {
  AbsUICanvas::StartLayer();
  // Only a live overlay other than this one makes this a duplicate: the registered instance
  // itself, built again or handed out again, stays.
  if (UI_TutorialPopUp* registered = instance.Get(); registered && registered != this) {
    engine::Log::Warning("A second tutorial overlay was built; it removes itself");
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  // Kept because SetDarkColorState overwrites the panel's own colour and needs this one to go
  // back.
  if (const engine::Image* panel = imgPanel.Get()) originalColor = panel->color;
  engine::Ref<UI_TutorialPopUp> self(this);
  if (engine::Button* button = btnClickTut.Get())
    _clickTut = button->onClick.Subscribe([self] {
      if (UI_TutorialPopUp* overlay = self.Get()) overlay->OnClickTut();
    });
  if (engine::Button* button = btnPanel.Get())
    _clickPanel = button->onClick.Subscribe([self] {
      if (UI_TutorialPopUp* overlay = self.Get()) overlay->OnClickPanel();
    });
}

void UI_TutorialPopUp::OnDestroy() {
  _clickTut.Reset();
  _clickPanel.Reset();
  // A duplicate removing itself must leave the registered overlay in place.
  if (instance.Raw() == this) instance.Reset();
}

void UI_TutorialPopUp::ShowBlankPanel(bool isBlank) {
  if (engine::GameObject* blank = blankPanel.Get()) blank->SetActive(isBlank);
  if (engine::GameObject* content = contentPanel.Get()) content->SetActive(!isBlank);
  // Blank runs the world at scale 1 and content stops it at 0, where waits on scaled time stand
  // still.
  if (engine::World* w = world()) w->time().timeScale = isBlank ? 1.0 : 0.0;
  if (!isBlank)
    if (engine::RectTransform* rect = rectButtonClick.Get()) rect->sizeDelta = glm::vec2(0.0f);
}

void UI_TutorialPopUp::SetUpHighLight(bool isMustClick, const glm::vec3& positionHighLight,
                                      HighLighSize size) {
  // Has to come first: it zeroes the click area's size, which is filled in again below.
  ShowBlankPanel(false);
  engine::Button* button = btnClickTut.Get();
  if (button) button->gameObject()->SetActive(true);
  const auto index = static_cast<std::size_t>(size);
  glm::vec2 extent(0.0f);
  // An index past the list is logged and leaves the extent at 0 by 0, and placement still goes on.
  // A negative value would turn huge in the cast and fail this test too.
  if (index < listSizeHighLight.size())
    extent = listSizeHighLight[index];
  else
    engine::Log::Error("Tutorial overlay has no highlight size " + std::to_string(static_cast<int>(size)));
  engine::RectTransform* click = rectButtonClick.Get();
  engine::RectTransform* circle = rectTransfCircle.Get();
  if (click) click->sizeDelta = extent;
  glm::vec2 anchor(0.0f);
  const glm::vec3 world(positionHighLight.x, positionHighLight.y, 0.0f);
  engine::GameObject* hand = objHandPoint.Get();
  if (circle) circle->gameObject()->SetActive(true);
  if (hand) hand->SetActive(isMustClick);
  // Laid out now, before anything is placed: the layout takes a moved Transform over only for
  // objects it has laid out, and an overlay shown this very frame has not been yet.
  if (auto* root = GetComponent<engine::RectTransform>())
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(root);
  if (circle) {
    circle->sizeDelta = extent;
    engine::Transform* t = circle->transform();
    t->SetPosition(world);
    // The world position settles x and y, then local z is flattened: a local (120, -40, 5) becomes
    // (120, -40, 0).
    const glm::vec3 local = t->localPosition();
    t->SetLocalPosition(glm::vec3(local.x, local.y, 0.0f));
    anchor = glm::vec2(local.x, local.y);
  }
  if (click) {
    click->transform()->SetPosition(world);
    // Reuses the circle's local x and y, so the two coincide as long as their parents do.
    click->transform()->SetLocalPosition(glm::vec3(anchor, 0.0f));
  }
  engine::Image* clickImage = button ? button->GetComponent<engine::Image>() : nullptr;
  engine::Button* panel = btnPanel.Get();
  // Leaves at most one of the two buttons interactable: the highlight's here, the panel's in the
  // other branch.
  if (isMustClick) {
    if (hand) {
      hand->transform()->SetPosition(world);
      hand->transform()->SetLocalPosition(glm::vec3(anchor, 0.0f));
    }
    if (button) button->interactable = true;
    if (clickImage) clickImage->raycastTarget = true;
    if (panel) panel->interactable = false;
  } else {
    // With its image out of raycasts, a touch on the highlight can fall through to the dark panel
    // and count as a click there.
    if (clickImage) clickImage->raycastTarget = false;
    if (hand) hand->SetActive(false);
    if (button) button->interactable = false;
    if (panel) panel->interactable = true;
  }
}

void UI_TutorialPopUp::SetStateRaycastTarget(bool isEnable) {
  // Switches the raycaster and not the graphics, so the overlay stays visible while touches pass
  // it.
  if (engine::GraphicRaycaster* raycaster = graphicRaycaster.Get()) raycaster->SetEnabled(isEnable);
}

void UI_TutorialPopUp::SetDarkColorState(bool isDark) {
  if (engine::Image* panel = imgPanel.Get()) panel->color = isDark ? originalColor : fadeColor;
}

void UI_TutorialPopUp::OnClickTut() {
  // Without a subscriber the click is dropped.
  if (On_ClickTutHighLight.Count() > 0) On_ClickTutHighLight.Invoke();
}

void UI_TutorialPopUp::OnClickPanel() {
  if (On_ClickDarkPanel.Count() > 0) On_ClickDarkPanel.Invoke();
}

}  // namespace game
