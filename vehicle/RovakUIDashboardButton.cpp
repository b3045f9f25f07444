/*
 * A press changes the controllable cars and then recolours the button from their new state. Act
 * rebuilds the car list that Check reads, so until the first press Check has no car to show.
 */
#include "vehicle/RovakUIDashboardButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "vehicle/RovakCarControllerV2.h"

VK_REGISTER(RovakUIDashboardButton);

void RovakUIDashboardButton::Act() {
  cars.clear();
  for (auto* c : engine().find_components<RovakCarControllerV2>()) cars.emplace_back(c);
  for (auto& ref : cars) {
    RovakCarControllerV2* c = ref.get();
    if (!c || !c->canControl) continue;
    switch (_buttonType) {
      case ButtonType::Start:
        c->KillOrStartEngine();
        break;
      case ButtonType::ABS:
        // Each car flips its own setting, so cars that differed before the press still differ
        // after it.
        c->ABS = !c->ABS;
        break;
      case ButtonType::ESP:
        c->ESP = !c->ESP;
        break;
      case ButtonType::TCS:
        c->TCS = !c->TCS;
        break;
      case ButtonType::Headlights:
        c->headLightsOn = !c->headLightsOn;
        break;
    }
  }
  Check();
}

void RovakUIDashboardButton::Check() {
  auto* image = get_component<vk::Image>();
  if (!image) return;
  for (auto& ref : cars) {
    RovakCarControllerV2* c = ref.get();
    if (!c || !c->canControl) continue;
    bool on;
    switch (_buttonType) {
      case ButtonType::ABS:
        on = c->ABS;
        break;
      case ButtonType::ESP:
        on = c->ESP;
        break;
      case ButtonType::TCS:
        on = c->TCS;
        break;
      default:
        // Start and Headlights show no state: the image keeps its colour.
        return;
    }
    // With several controllable cars, the last in the list decides the colour.
    image->color = on ? vk::Color{1, 1, 1, 1} : vk::Color{0.25f, 0.25f, 0.25f, 1};
  }
}
