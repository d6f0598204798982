/*
 * Fills the type registry with the UI's enums and then its component types. RegisterEnum gets
 * pairs of name and value; Register takes just the type, and a component such as Toggle lists its
 * own fields in its static Reflect. A new enumerator needs its own pair here, as the lists are
 * written by hand.
 */
#include "engine/ui/UiTypes.h"

#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

void RegisterUiTypes() {
  // The strings are what data files hold, so renaming one leaves existing files with a name that
  // is no longer registered here.
  TypeRegistry::RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                          {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                          {"WorldSpace", RenderMode::WorldSpace}});
  // Numbered row by row, so value = row * 3 + column with both counted from 0: MiddleRight is 1 *
  // 3 + 2 = 5.
  TypeRegistry::RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                          {"UpperCenter", TextAnchor::UpperCenter},
                                          {"UpperRight", TextAnchor::UpperRight},
                                          {"MiddleLeft", TextAnchor::MiddleLeft},
                                          {"MiddleCenter", TextAnchor::MiddleCenter},
                                          {"MiddleRight", TextAnchor::MiddleRight},
                                          {"LowerLeft", TextAnchor::LowerLeft},
                                          {"LowerCenter", TextAnchor::LowerCenter},
                                          {"LowerRight", TextAnchor::LowerRight}});
  // Overflow is a name in both wrap enums; the enum type given to RegisterEnum tells the two
  // apart. TextGenerationSettings starts with Wrap and Truncate.
  TypeRegistry::RegisterEnum<HorizontalWrapMode>(
      {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
  TypeRegistry::RegisterEnum<VerticalWrapMode>(
      {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});
  TypeRegistry::RegisterEnum<ImageType>(
      {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
  // The fill origin enums get no entry because fillOrigin is a plain int whose meaning follows the
  // method: 1 is Right for Horizontal and Radial360 but Top for Vertical.
  TypeRegistry::RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                          {"Vertical", FillMethod::Vertical},
                                          {"Radial360", FillMethod::Radial360}});
  TypeRegistry::RegisterEnum<FitMode>({{"Unconstrained", FitMode::Unconstrained},
                                       {"MinSize", FitMode::MinSize},
                                       {"PreferredSize", FitMode::PreferredSize}});
  // Shares names with TextAnchor under other numbers: LowerLeft is 2 here and 6 there, so the two
  // tables cannot stand in for each other.
  TypeRegistry::RegisterEnum<GridCorner>({{"UpperLeft", GridCorner::UpperLeft},
                                          {"UpperRight", GridCorner::UpperRight},
                                          {"LowerLeft", GridCorner::LowerLeft},
                                          {"LowerRight", GridCorner::LowerRight}});
  TypeRegistry::RegisterEnum<GridAxis>(
      {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
  TypeRegistry::RegisterEnum<GridConstraint>({{"Flexible", GridConstraint::Flexible},
                                              {"FixedColumnCount", GridConstraint::FixedColumnCount},
                                              {"FixedRowCount", GridConstraint::FixedRowCount}});
  TypeRegistry::RegisterEnum<ScaleMode>({{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                         {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
  TypeRegistry::RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                               {"Expand", ScreenMatchMode::Expand},
                                               {"Shrink", ScreenMatchMode::Shrink}});
  TypeRegistry::RegisterEnum<SelectionTransition>(
      {{"None", SelectionTransition::None}, {"ColorTint", SelectionTransition::ColorTint}});
  // The numbers pair up: 0 and 1 are horizontal, 2 and 3 vertical, and the odd one of each pair is
  // the reverse of the even one, so TopToBottom is 3.
  TypeRegistry::RegisterEnum<SliderDirection>({{"LeftToRight", SliderDirection::LeftToRight},
                                               {"RightToLeft", SliderDirection::RightToLeft},
                                               {"BottomToTop", SliderDirection::BottomToTop},
                                               {"TopToBottom", SliderDirection::TopToBottom}});
  TypeRegistry::RegisterEnum<ScrollMovementType>(
      {{"Unrestricted", ScrollMovementType::Unrestricted}, {"Clamped", ScrollMovementType::Clamped}});

  TypeRegistry::Register<RectTransform>();
  TypeRegistry::Register<Canvas>();
  TypeRegistry::Register<CanvasScaler>();
  TypeRegistry::Register<CanvasGroup>();
  TypeRegistry::Register<GraphicRaycaster>();
  TypeRegistry::Register<RectMask2D>();
  TypeRegistry::Register<Graphic>();
  TypeRegistry::Register<Image>();
  TypeRegistry::Register<Text>();
  TypeRegistry::Register<LayoutElement>();
  TypeRegistry::Register<LayoutGroup>();
  TypeRegistry::Register<HorizontalOrVerticalLayoutGroup>();
  TypeRegistry::Register<HorizontalLayoutGroup>();
  TypeRegistry::Register<VerticalLayoutGroup>();
  TypeRegistry::Register<GridLayoutGroup>();
  TypeRegistry::Register<ContentSizeFitter>();
  // Toggle names Selectable as its base in ENGINE_COMPONENT, and the base is registered ahead of
  // it here; new types should keep to that order.
  TypeRegistry::Register<Selectable>();
  TypeRegistry::Register<Button>();
  TypeRegistry::Register<Toggle>();
  // Toggle's _group field refers to this type although it is registered after Toggle, so
  // references between components do not follow the base-first order.
  TypeRegistry::Register<ToggleGroup>();
  TypeRegistry::Register<Slider>();
  TypeRegistry::Register<ScrollRect>();
}

}  // namespace engine
