#pragma once
// The device the game runs on: network reachability, screen size, screen sleep and the browser.
// The game sees only this interface; DesktopDevice is the desktop's, and a phone or browser shell
// brings its own.
#include <string_view>

#include "platform/core/Math.h"

namespace vk {

struct ScreenSize {
  int width = 1280;
  int height = 720;
};

class Device {
 public:
  virtual ~Device() = default;

  // False when offline; otherwise whether the device can reach the internet.
  virtual bool internet_reachable() const = 0;
  virtual bool offline() const = 0;  // --offline: no connection of any kind

  virtual ScreenSize screen_size() const = 0;
  virtual void set_screen_size(int width, int height) = 0;  // the window backend reports the real size

  virtual void set_never_sleep(bool on) = 0;
  virtual bool never_sleep() const = 0;

  // Logs "url <address>" and opens http and https links in the device's browser.
  virtual void open_url(std::string_view url) = 0;
};

// Whether a link is one a device may open: http or https, in any letter case.
bool is_web_link(std::string_view url);

// The screen in pixels, as the running device service reports it (1280 × 720 without one).
Vec2 screen_size();

}  // namespace vk
