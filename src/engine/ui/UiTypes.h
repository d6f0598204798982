#pragma once

namespace engine {

// Enumerations shared by the UI components. Their names in data files are the enumerator names
// ("ScreenSpaceOverlay", "MiddleCenter", ...), registered by RegisterUiTypes().

// How a root canvas is placed.
enum class RenderMode {
  ScreenSpaceOverlay = 0,  // pixels on top of everything; canvas space maps straight to the screen
  ScreenSpaceCamera = 1,   // a plane planeDistance in front of worldCamera, filling its view
  WorldSpace = 2,          // a rectangle in the world, placed by its Transform
};

// The nine anchors of text alignment and of layout groups' child alignment (row by row, top first).
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
// fillOrigin values per fill method (an int field, as the origin's meaning depends on the method).
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

enum class GridCorner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis { Horizontal = 0, Vertical = 1 };
enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

enum class SelectionTransition { None = 0, ColorTint = 1 };
// What a Selectable shows.
enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

enum class ScrollMovementType { Unrestricted = 0, Clamped = 1 };

// Registers every UI component, its authored fields, the structs it uses and the enums above
// with the type registry. Called once from engine::RegisterEngineTypes(); calling it again is
// harmless.
void RegisterUiTypes();

}  // namespace engine
