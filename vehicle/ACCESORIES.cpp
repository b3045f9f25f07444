/*
 * Copies each class-wide progress value into the fill of the image on the same object, once per
 * frame.
 */
#include "vehicle/ACCESORIES.h"

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

VK_REGISTER(ACCESORIES);
VK_REGISTER(ACCESORIES1);
VK_REGISTER(ACCESORIES2);
VK_REGISTER(ACCESORIES3);

namespace {
// Does nothing on an object without an image.
void fill(vk::Component& c, float value) {
  if (auto* image = c.get_component<vk::Image>()) image->set_fill_amount(value);
}
}  // namespace

void ACCESORIES::on_late_update() { fill(*this, boxes); }
void ACCESORIES1::on_late_update() { fill(*this, boxes2); }
void ACCESORIES2::on_late_update() { fill(*this, boxes3); }
// This is the class's own boxes3, separate from that of ACCESORIES2.
void ACCESORIES3::on_late_update() { fill(*this, boxes3); }
