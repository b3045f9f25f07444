#pragma once
// A push button: a click calls its bindings, in order.
#include <vector>

#include "platform/ui/Selectable.h"

namespace vk {

class Button : public Selectable {
  VK_COMPONENT(Button)
  std::vector<HandlerBinding> on_click;

  static constexpr bool kUnique = true;
  void fields(FieldVisitor& v) override;
  // Calls the bindings when the button is interactable and shown. It plays no sound: handlers
  // play their own click. False when it did nothing.
  bool click() override;
};

}  // namespace vk
