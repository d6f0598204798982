#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MulticastDelegate.h"
#include "engine/core/Ref.h"
#include "engine/data/Reflection.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/AbsUICanvas.h"

namespace game {

// The tutorial overlay (layer key TUTORIAL): a dark panel over the whole screen with a highlight
// circle cut around a target, an optional pointing hand, and two click areas that report through
// On_ClickTutHighLight (the highlight) and On_ClickDarkPanel (the panel). While a highlight is up
// the game's time scale is 0; the blank panel hides the content and lets the game run.
//
// Targets come as world x, y of a HUD object: every layer is drawn by the same UI camera, so the
// same x, y put the circle over the target on screen.
class UI_TutorialPopUp : public AbsUICanvas {
 public:
  ENGINE_COMPONENT(UI_TutorialPopUp, AbsUICanvas)
  static void Reflect(engine::TypeBuilder<UI_TutorialPopUp>& t) {
    t.Field("imgPanel", &UI_TutorialPopUp::imgPanel)
        .Field("btnPanel", &UI_TutorialPopUp::btnPanel)
        .Field("btnClickTut", &UI_TutorialPopUp::btnClickTut)
        .Field("rectButtonClick", &UI_TutorialPopUp::rectButtonClick)
        .Field("rectTransfCircle", &UI_TutorialPopUp::rectTransfCircle)
        .Field("objHandPoint", &UI_TutorialPopUp::objHandPoint)
        .Field("blankPanel", &UI_TutorialPopUp::blankPanel)
        .Field("contentPanel", &UI_TutorialPopUp::contentPanel)
        .Field("listSizeHighLight", &UI_TutorialPopUp::listSizeHighLight)
        .Field("fadeColor", &UI_TutorialPopUp::fadeColor);
  }

  enum class HighLighSize : std::int32_t { NormalSize = 0, WatchAdsBoard = 1 };

  // ---- authored
  engine::Ref<engine::Image> imgPanel;
  engine::Ref<engine::Button> btnPanel;
  engine::Ref<engine::Button> btnClickTut;
  engine::Ref<engine::RectTransform> rectButtonClick;
  engine::Ref<engine::RectTransform> rectTransfCircle;
  engine::Ref<engine::GameObject> objHandPoint;
  engine::Ref<engine::GameObject> blankPanel;
  engine::Ref<engine::GameObject> contentPanel;
  std::vector<glm::vec2> listSizeHighLight;  // width, height per HighLighSize
  engine::Color fadeColor{0.0f, 0.0f, 0.0f, 0.2f};
  // ---- state
  engine::Color originalColor{0.0f, 0.0f, 0.0f, 0.7f};  // the panel's colour, taken at start

  // The single overlay, registered at its first start.
  inline static engine::Ref<UI_TutorialPopUp> instance;

  engine::MulticastDelegate<> On_ClickDarkPanel;
  engine::MulticastDelegate<> On_ClickTutHighLight;

  // Pauses the game and shows a highlight at the world x, y of `positionHighLight` (z ignored):
  // with isMustClick only the highlight reacts (hand shown), else a click anywhere does.
  void SetUpHighLight(bool isMustClick, const glm::vec3& positionHighLight, HighLighSize size);
  // true: the blank panel instead of the content, time scale 1; false: the content, time scale 0.
  void ShowBlankPanel(bool isBlank);
  // Off: touches pass through the whole overlay to the layers below and the game.
  void SetStateRaycastTarget(bool isEnable);
  // The authored dark colour (true) or the faded one (false).
  void SetDarkColorState(bool isDark);
  void OnClickTut();
  void OnClickPanel();

  // Registers the first overlay; a second one (while the first lives) destroys its own object.
  void StartLayer() override;
  void OnDestroy() override;

 private:
  engine::EventSubscription _clickTut;
  engine::EventSubscription _clickPanel;
};

}  // namespace game
