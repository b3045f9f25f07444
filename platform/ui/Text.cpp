#include "platform/ui/Text.h"

#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(Text);

void Text::fields(FieldVisitor& v) {
  v("text", text);
  v("font_size", font_size);
  v("alignment", alignment);
  v("font", font);
  v("shadow", shadow);
  graphic_fields(v);
}

}  // namespace vk
