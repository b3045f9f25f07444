#include "vehicle/RovakDashboardInputs.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

VK_REGISTER(RovakDashboardInputs);

namespace {
void show(vk::GameObject* o, std::string s) {
  if (!o) return;
  if (auto* t = o->get_component<vk::Text>(); t && t->text != s) t->text = std::move(s);
}

// What the readout shows: whole km/h, and the gear as R, N (while shifting) or counted from 1.
std::string speed_text(float kmh) {
  return std::to_string(static_cast<int>(std::lround(std::abs(kmh))));
}

std::string gear_text(float gear, bool shifting) {
  if (gear < 0) return "R";
  if (shifting) return "N";
  return std::to_string(static_cast<int>(gear) + 1);
}
}  // namespace

void RovakDashboardInputs::on_late_update() {
  show(KMHText.get(), speed_text(KMH));
  show(GearText.get(), gear_text(Gear, NGear));
}
