/*
 * Holds the single shared hook log and registers Recorder with the registry.
 */
#include "Recorder.h"

#include "platform/core/Registry.h"

namespace vkt {
std::vector<std::string>& hook_log() {
  static std::vector<std::string> log;
  return log;
}
}  // namespace vkt

using vkt::Recorder;
VK_REGISTER(Recorder);
