/*
 * Samples the time scale and switches the canvas on its own object to match.
 */
#include "events/control_check.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"

VK_REGISTER(control_check);

void control_check::on_update() {
  // Runs on every 60th frame, so a pause that falls between two samples goes unnoticed.
  if (vk::Time::frame_count() % 60 != 0) return;
  auto* canvas = get_component<vk::Canvas>();
  if (!canvas) return;
  if (vk::Time::time_scale() == 0 && hh == 0) {
    canvas->set_enabled(false);
    canvas->set_enabled(true);
    hh = 1;
  }
  if (vk::Time::time_scale() == 1 && !canvas->enabled()) {
    canvas->set_enabled(true);
    hh = 0;
  }
}
