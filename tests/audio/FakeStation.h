#pragma once
// A misbehaving radio server on the loopback interface: each connection gets the request read
// and then whatever the test's answer function does with the socket.
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace vkt {

class FakeStation {
 public:
  // answer(fd, request, stop): writes to fd, may wait while !stop.
  using Answer = std::function<void(int fd, const std::string& request, const std::atomic<bool>& stop)>;
  explicit FakeStation(Answer answer);
  ~FakeStation();
  std::string url(const std::string& path = "/radio.mp3") const;
  int connections() const { return connections_; }

  static bool send_text(int fd, const std::string& s);

 private:
  Answer answer_;
  int listen_fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::thread thread_;
};

}  // namespace vkt
