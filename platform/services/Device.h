#pragma once
// The device the game runs on: network reachability, screen size, screen sleep and the browser.
#include <string_view>

#include "platform/core/Math.h"

namespace vk {

struct ScreenSize {
  int width = 1280;
  int height = 720;
};

class Device {
 public:
  Device(bool offline, bool headless);

  // False when offline; otherwise true while an interface other than loopback is up with an address.
  bool internet_reachable() const;
  bool offline() const { return offline_; }  // --offline: no connection of any kind

  ScreenSize screen_size() const { return screen_; }
  void set_screen_size(int width, int height);  // the window backend reports the real size

  void set_never_sleep(bool on) { never_sleep_ = on; }
  bool never_sleep() const { return never_sleep_; }

  // Logs "url <address>". Only http and https links are opened, in the desktop's browser
  // (xdg-open, no shell); headless runs only log.
  void open_url(std::string_view url);

 private:
  bool offline_;
  bool headless_;
  ScreenSize screen_;
  bool never_sleep_ = false;
};

// The screen in pixels, as the running device service reports it (1280 × 720 without one).
Vec2 screen_size();

}  // namespace vk
