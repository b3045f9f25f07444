#include "platform/ui/Bindings.h"

#include <cmath>

#include "platform/core/Registry.h"

namespace vk {
namespace {

HandlerArg widget_value(const HandlerBinding& b, float value) {
  const ComponentType* type = Registry::get().find(b.component);
  const HandlerInfo* h = type ? type->handler(b.handler) : nullptr;
  switch (h ? h->arg : ArgType::Float) {
    case ArgType::Int:
      return static_cast<int>(std::lround(value));
    case ArgType::Bool:
      return value != 0;
    default:
      return value;
  }
}

}  // namespace

void invoke_value_bindings(const std::vector<HandlerBinding>& bindings, float value) {
  // A handler may change the widget's bindings or reload the scene: call from a copy.
  std::vector<HandlerBinding> calls = bindings;
  for (const HandlerBinding& b : calls) b.invoke(widget_value(b, value));
}

}  // namespace vk
