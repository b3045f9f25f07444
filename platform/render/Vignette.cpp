/*
 * Registers the edge-darkening effect and names its settings for field visitors.
 */
#include "platform/render/Vignette.h"

#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(Vignette);

void Vignette::fields(FieldVisitor& v) {
  v("intensity", intensity);
  v("smoothness", smoothness);
  v("color", color);
}

}  // namespace vk
