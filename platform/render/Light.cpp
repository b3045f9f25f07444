/*
 * Registers the light component and maps its settings to names, with no lighting logic here.
 */
#include "platform/render/Light.h"

#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(Light);

void Light::fields(FieldVisitor& v) {
  v("type", type);
  v("color", color);
  v("intensity", intensity);
  v("range", range);
  v("spot_angle", spot_angle);
  v("shadows", shadows);
}

}  // namespace vk
