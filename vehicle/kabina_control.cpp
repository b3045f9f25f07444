#include "vehicle/kabina_control.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "state/MENU_MANAGER_state.h"

VK_REGISTER(kabina_control);

void kabina_control::on_create() {
  if (MENU_MANAGER_state::WEATHER == 2) {
    for (auto* o : {&kabin2, &dvor1, &dvor2})
      if (*o) (*o)->set_active(true);
    engine().destroy(this);
    return;
  }
  if (dvor1) dvor1->set_active(false);
  if (dvor2) dvor2->set_active(false);
  if (kabin2) engine().destroy(kabin2.get());
}
