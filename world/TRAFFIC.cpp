#include "world/TRAFFIC.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "profile/Prefs.h"

VK_REGISTER(TRAFFIC);

void TRAFFIC::on_create() {
  if (prefs::get_int("TRAFFIC") != 0) return;
  for (vk::GameObject* layer : {OBJ1.get(), OBJ2.get()})
    if (layer) {
      layer->set_active(false);  // hidden now, so no spawn point meets the car on the first step
      engine().destroy(layer);
    }
}
