#pragma once
// A dashboard switch: engine start, ABS, ESP, TCS or headlights of every controllable car.
#include <vector>

#include "platform/core/Component.h"

class RovakCarControllerV2;

class RovakUIDashboardButton : public vk::Component {
  VK_COMPONENT(RovakUIDashboardButton)
  enum class ButtonType { Start, ABS, ESP, TCS, Headlights };
  ButtonType _buttonType = ButtonType::Start;
  std::vector<vk::Ref<RovakCarControllerV2>> cars;  // found at the last press

  void fields(vk::FieldVisitor& v) override { v("_buttonType", _buttonType); }
  static void handlers(vk::Handlers<RovakUIDashboardButton>& h) { h("Act", &RovakUIDashboardButton::Act); }
  void Act();
  void Check();
};
