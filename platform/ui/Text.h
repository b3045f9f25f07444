#pragma once
// A UTF-8 text label drawn in its object's rectangle.
#include <string>

#include "platform/core/TextAnchor.h"
#include "platform/ui/Graphic.h"

namespace vk {

class Text : public Graphic {
  VK_COMPONENT(Text)
  std::string text;
  int font_size = 14;                          // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;  // where in the rectangle the text sits
  FontRef font;                                // empty: the default font
  Color shadow{0, 0, 0, 0};                    // drawn under the letters, down right; clear: none

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
};

}  // namespace vk
