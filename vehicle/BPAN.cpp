#include "vehicle/BPAN.h"

#include "platform/core/Registry.h"
#include "profile/Prefs.h"

VK_REGISTER(BPAN);

void BPAN::on_create() {
  const bool on = prefs::get_int("BPAN") == 1;
  if (EMBLEMA) EMBLEMA->set_active(on);
  if (!on) return;
  vk::Vec3 p = transform().local_position();
  p.y = -1.3f;
  transform().set_local_position(p);
  transform().set_local_scale({0.0156f, 0.01473261f, 0.01473261f});
}
