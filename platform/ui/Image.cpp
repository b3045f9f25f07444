/*
 * Registers the image component and passes its sprite, fill settings and shared graphic fields to
 * a field visitor.
 */
#include "platform/ui/Image.h"

#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(Image);

void Image::fields(FieldVisitor& v) {
  v("sprite", sprite);
  v("fill_method", fill_method);
  v("fill_amount", fill_amount);
  v("fill_origin", fill_origin);
  v("fill_clockwise", fill_clockwise);
  graphic_fields(v);
}

}  // namespace vk
