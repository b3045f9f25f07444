/*
 * Clamps the count raised by the gates, opens the finish and shows the progress.
 */
#include "events/checkpoint_control.h"

#include <string>

#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

VK_REGISTER(checkpoint_control);

void checkpoint_control::on_start() {
  // Static values outlive the level, so both restart here.
  CURRENT_CHECKPOINT = 0;
  ALL_DONE = 0;
}

void checkpoint_control::on_late_update() {
  // With ALL_CHECKOINTS at 0 this holds on the first frame.
  if (CURRENT_CHECKPOINT >= ALL_CHECKOINTS) {
    ALL_DONE = 1;
    CURRENT_CHECKPOINT = ALL_CHECKOINTS;
  }
  if (auto* text = get_component<vk::Text>())
    text->text = std::to_string(CURRENT_CHECKPOINT) + "/" + std::to_string(ALL_CHECKOINTS);
}
