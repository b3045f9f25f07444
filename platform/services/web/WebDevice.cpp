#include "platform/services/web/WebDevice.h"

#include <emscripten.h>

#include <string>

#include "platform/core/Log.h"

namespace vk {

bool WebDevice::internet_reachable() const {
  return !offline_ && EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
}

void WebDevice::open_url(std::string_view url) {
  log::event("url " + std::string(url));
  // Only web links: a stored javascript: or data: address must not run in our page.
  if (!is_web_link(url)) {
    log::warn("refusing to open " + std::string(url) + ": only http and https links are opened");
    return;
  }
  std::string u(url);
  EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, u.c_str());
}

}  // namespace vk
