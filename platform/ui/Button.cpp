#include "platform/ui/Button.h"

#include "platform/core/Registry.h"

namespace vk {

VK_REGISTER(Button);

void Button::fields(FieldVisitor& v) {
  selectable_fields(v);
  v("on_click", on_click);
}

bool Button::click() {
  if (!is_interactable()) return false;
  // A handler may hide this button or reload the scene: call from a copy.
  std::vector<HandlerBinding> calls = on_click;
  for (const HandlerBinding& b : calls) b.invoke();
  return true;
}

}  // namespace vk
