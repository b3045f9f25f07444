/*
 * Registers UiProbe from one source file, so including its header registers nothing.
 */
#include "UiProbe.h"

#include "platform/core/Registry.h"

namespace vkt {
VK_REGISTER(UiProbe);
}
