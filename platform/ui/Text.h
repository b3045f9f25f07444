#pragma once
// A UTF-8 text label drawn in its object's rectangle.
#include <string>

#include "platform/ui/Graphic.h"

namespace vk {

enum class TextAlign {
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

class Text : public Graphic {
  VK_COMPONENT(Text)
  std::string text;
  int font_size = 14;                          // canvas units
  TextAlign alignment = TextAlign::UpperLeft;  // 0..8, upper-left to lower-right, row by row
  FontRef font;                                // empty: the default font

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
};

}  // namespace vk
