#pragma once

namespace vk {

// The point of a text block that sits at its anchor (a world text's origin, or the place in a UI
// label's rectangle), row by row from upper-left; scene files give it as 0..8.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

}  // namespace vk
