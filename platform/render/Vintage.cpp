/*
 * Registers the old-film effect and names its settings for visitors.
 */
#include "platform/render/Vintage.h"

#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(Vintage);

void Vintage::fields(FieldVisitor& v) {
  v("sepia", sepia);
  v("grain", grain);
}

}  // namespace vk
