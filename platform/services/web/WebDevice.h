#pragma once
// The browser's device: the page's online state for reachability, the canvas's size, and links
// opened in a new tab of the same browser.
#include "platform/services/Device.h"

namespace vk {

class WebDevice final : public Device {
 public:
  explicit WebDevice(bool offline) : offline_(offline) {}

  bool internet_reachable() const override;  // navigator.onLine
  bool offline() const override { return offline_; }

  ScreenSize screen_size() const override { return screen_; }
  void set_screen_size(int width, int height) override { screen_ = {width, height}; }

  // A page cannot keep the phone's screen on without a wake lock; the choice is only kept.
  void set_never_sleep(bool on) override { never_sleep_ = on; }
  bool never_sleep() const override { return never_sleep_; }

  void open_url(std::string_view url) override;

 private:
  bool offline_;
  ScreenSize screen_;
  bool never_sleep_ = false;
};

}  // namespace vk
