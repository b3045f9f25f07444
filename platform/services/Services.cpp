#include "platform/services/Services.h"

#include <cctype>

#include "platform/services/Device.h"

namespace vk {

Services& services() {
  static Services s;
  return s;
}

namespace {

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool is_web_link(std::string_view url) {
  return starts_with_nocase(url, "http://") || starts_with_nocase(url, "https://");
}

Vec2 screen_size() {
  ScreenSize s = services().device ? services().device->screen_size() : ScreenSize{};
  return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

}  // namespace vk
