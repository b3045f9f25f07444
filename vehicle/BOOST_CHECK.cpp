#include "vehicle/BOOST_CHECK.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "vehicle/BOOST_BUTTON.h"

VK_REGISTER(BOOST_CHECK);

void BOOST_CHECK::on_update() {
  if (vk::Time::frame_count() % 300 == 0 && BOOST_BUTTON::CHECK_REALTIME == 1 && OBJ) OBJ->set_active(true);
}
