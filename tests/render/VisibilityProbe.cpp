/*
 * Records the frame number of each became-visible callback, in call order, repeats included.
 */
#include "VisibilityProbe.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace vkt {

VK_REGISTER(VisibilityProbe);

void VisibilityProbe::on_became_visible() { frames.push_back(vk::Time::frame_count()); }

}  // namespace vkt
