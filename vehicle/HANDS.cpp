#include "vehicle/HANDS.h"

#include "platform/core/Registry.h"
#include "profile/Prefs.h"

VK_REGISTER(HANDS);

void HANDS::on_create() {
  HANDSS = prefs::get_int("HANDS");
  vk::GameObject* h = hands ? hands.get() : nullptr;
  if (!h && !game_object().children().empty()) h = game_object().children().front();
  if (HANDSS == 0 && h) h->set_active(false);
}
