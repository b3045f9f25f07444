#pragma once
// Value-change bindings of sliders and drop-downs.
#include <vector>

#include "platform/core/Reflect.h"

namespace vk {

// Calls each binding in order. A dynamic binding gets the widget's value in the type its handler
// takes (an int rounds to the nearest, a bool is value != 0); a fixed one gets its own argument.
void invoke_value_bindings(const std::vector<HandlerBinding>& bindings, float value);

}  // namespace vk
