/*
 * Holds the shared set in a function-local static, built with null pointers on the first call.
 */
#include "platform/services/Services.h"

namespace vk {

Services& services() {
  static Services s;
  return s;
}

}  // namespace vk
