/*
 * Registers the motion blur effect and exposes its amount by name.
 */
#include "platform/render/MotionBlur.h"

#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(MotionBlur);

void MotionBlur::fields(FieldVisitor& v) { v("amount", amount); }

}  // namespace vk
