#include "FakeStation.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace vkt {

FakeStation::FakeStation(Answer answer) : answer_(std::move(answer)) {
  listen_fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(listen_fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  listen(listen_fd_, 16);
  thread_ = std::thread([this] {
    std::vector<std::thread> clients;
    while (!stop_) {
      pollfd p{listen_fd_, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      int fd = accept(listen_fd_, nullptr, nullptr);
      if (fd < 0) continue;
      connections_++;
      clients.emplace_back([this, fd] {
        std::string request;
        char buf[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
          ssize_t n = recv(fd, buf, sizeof buf, 0);
          if (n <= 0) break;
          request.append(buf, size_t(n));
        }
        answer_(fd, request, stop_);
        close(fd);
      });
    }
    for (auto& c : clients) c.join();
  });
}

FakeStation::~FakeStation() {
  stop_ = true;
  thread_.join();
  close(listen_fd_);
}

std::string FakeStation::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool FakeStation::send_text(int fd, const std::string& s) {
  size_t at = 0;
  while (at < s.size()) {
    ssize_t n = send(fd, s.data() + at, s.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return false;
    at += size_t(n);
  }
  return true;
}

}  // namespace vkt
