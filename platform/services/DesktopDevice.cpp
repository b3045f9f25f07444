#include "platform/services/DesktopDevice.h"

#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/Log.h"

namespace vk {
namespace {

// Double fork: the middle child exits at once and is reaped here without waiting on the browser;
// the opener itself is adopted by init, so no zombie is left and no SIGCHLD handler is needed.
// Everything the children use is prepared before fork, which runs only exec-safe calls after it.
void launch(const char* program, const std::string& url) {
  char* argv[] = {const_cast<char*>(program), const_cast<char*>(url.c_str()), nullptr};
  const pid_t middle = fork();
  if (middle < 0) {
    log::warn(std::string("cannot open link: fork failed: ") + std::strerror(errno));
    return;
  }
  if (middle == 0) {
    if (fork() == 0) {
      // Our stdout carries the event log that scripts read: keep the opener's chatter out of it.
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
      }
      setsid();
      execvp(program, argv);
      _exit(127);
    }
    _exit(0);
  }
  while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

DesktopDevice::DesktopDevice(bool offline, bool headless) : offline_(offline), headless_(headless) {}

bool DesktopDevice::internet_reachable() const {
  if (offline_) return false;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
    const bool has_ip =
        i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6);
    found = has_ip && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return found;
}

void DesktopDevice::set_screen_size(int width, int height) { screen_ = {width, height}; }

void DesktopDevice::open_url(std::string_view url) {
  log::event("url " + std::string(url));
  // A stored or assembled link must not be able to start anything but the browser.
  if (!is_web_link(url)) {
    log::warn("refusing to open " + std::string(url) + ": only http and https links are opened");
    return;
  }
  if (!headless_) launch("xdg-open", std::string(url));
}

}  // namespace vk
