/*
 * Registers the bloom effect and exposes its two settings by name.
 */
#include "platform/render/Bloom.h"

#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(Bloom);

void Bloom::fields(FieldVisitor& v) {
  v("intensity", intensity);
  v("threshold", threshold);
}

}  // namespace vk
