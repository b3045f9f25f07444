#include "vehicle/BOOST_BUTTON.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "profile/Prefs.h"
#include "vehicle/RovakCarControllerV2.h"
#include "velkor/ids.h"

VK_REGISTER(BOOST_BUTTON);

namespace {
}

void BOOST_BUTTON::effects(bool on) {
  for (auto* o : {&AUDIO, &FX, &FX2})
    if (*o) (*o)->set_active(on);
}

void BOOST_BUTTON::on_start() {
  const bool drag = engine().scene_index() == scenes::kDrag;
  if (!drag) {
    if (prefs::get_int("ZADANIE_6") == 1)
      CHECK_REALTIME = 1;
    else
      game_object().set_active(false);
  }
  BOOST_FILL = drag ? 1.0f : 0.0f;  // one full charge per drag run
}

void BOOST_BUTTON::on_late_update() {
  const float dt = vk::Time::delta();
  const bool drag = engine().scene_index() == scenes::kDrag;
  const float boost = RovakCarControllerV2::BOOST_;
  if (auto* image = get_component<vk::Image>()) image->set_fill_amount(BOOST_FILL);
  if (!drag && BOOST_FILL < 1 && boost < 1.2f) {
    BOOST_FILL += dt / 15;
    if (BOOST_FILL < 0) BOOST_FILL += dt / 15;  // the penalty recovers twice as fast
  }
  const bool boosting = boost > 1.2f && BOOST_FILL > 0;
  if (boosting) BOOST_FILL -= dt / 3;
  effects(boosting);
  if (drag && BOOST_FILL < 0.02f) {
    effects(false);
    game_object().set_active(false);
  }
}
