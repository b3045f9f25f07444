#pragma once
// The desktop's device: network interfaces for reachability, the window's size, and xdg-open
// for links (started with an argument vector, never a shell); headless runs only log links.
#include "platform/services/Device.h"

namespace vk {

class DesktopDevice final : public Device {
 public:
  DesktopDevice(bool offline, bool headless);

  // True while an interface other than loopback is up with an address.
  bool internet_reachable() const override;
  bool offline() const override { return offline_; }

  ScreenSize screen_size() const override { return screen_; }
  void set_screen_size(int width, int height) override;

  void set_never_sleep(bool on) override { never_sleep_ = on; }
  bool never_sleep() const override { return never_sleep_; }

  void open_url(std::string_view url) override;

 private:
  bool offline_;
  bool headless_;
  ScreenSize screen_;
  bool never_sleep_ = false;
};

}  // namespace vk
