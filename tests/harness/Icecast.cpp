#include "harness/Icecast.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

extern char** environ;

namespace vkt {
namespace {

using namespace std::chrono_literals;

bool on_path(const std::string& program) {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"})
    if (access((std::string(dir) + program).c_str(), X_OK) == 0) return true;
  return false;
}

std::string secret() {
  std::random_device rd;
  std::ostringstream s;
  s << std::hex << rd() << rd();
  return s.str();
}

std::string base64(const std::string& in) {
  static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    std::uint32_t v = std::uint32_t(std::uint8_t(in[i])) << 16;
    if (i + 1 < in.size()) v |= std::uint32_t(std::uint8_t(in[i + 1])) << 8;
    if (i + 2 < in.size()) v |= std::uint8_t(in[i + 2]);
    out += abc[v >> 18 & 63];
    out += abc[v >> 12 & 63];
    out += i + 1 < in.size() ? abc[v >> 6 & 63] : '=';
    out += i + 2 < in.size() ? abc[v & 63] : '=';
  }
  return out;
}

std::string url_encode(const std::string& s) {
  std::string out;
  char hex[4];
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_') {
      out += char(c);
    } else {
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

int connect_local(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  timeval tv{3, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(std::uint16_t(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool send_all(int fd, const char* data, size_t n) {
  while (n > 0) {
    ssize_t k = send(fd, data, n, MSG_NOSIGNAL);
    if (k <= 0) return false;
    data += k;
    n -= size_t(k);
  }
  return true;
}

int free_port() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

int spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return r == 0 ? pid : -1;
}

bool exited(int pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == pid;
}

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::string icecast_missing() {
  if (!on_path("icecast2")) return "icecast2 is not installed";
  if (!on_path("lame")) return "lame is not installed";
  return {};
}

std::string tone_mp3(const TempDir& dir, double seconds) {
  const int rate = 44100;
  std::vector<std::int16_t> pcm(size_t(seconds * rate));
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = std::int16_t(12000 * std::sin(2 * 3.14159265358979 * 440 * double(i) / rate));
  auto put32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  std::uint32_t bytes = std::uint32_t(pcm.size() * 2);
  {
    std::ofstream o(dir / "tone.wav", std::ios::binary);
    o.write("RIFF", 4);
    put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, rate);
    put32(o, rate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, bytes);
    o.write(reinterpret_cast<const char*>(pcm.data()), bytes);
  }
  int pid = spawn({"lame", "--quiet", "-b", "128", "-m", "m", (dir / "tone.wav").string(), (dir / "tone.mp3").string()});
  int status = 1;
  pid_t got = -1;
  if (pid >= 0)
    while ((got = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }  // a signal meant for the game's threads
  if (got != pid || status != 0) return {};
  return read_file(dir / "tone.mp3");
}

std::string http_get(int port, const std::string& path, const std::string& user, const std::string& pass) {
  int fd = connect_local(port);
  if (fd < 0) return {};
  std::string req = "GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: velkor-test\r\n";
  if (!user.empty()) req += "Authorization: Basic " + base64(user + ":" + pass) + "\r\n";
  req += "\r\n";
  std::string answer;
  if (send_all(fd, req.data(), req.size())) {
    char buf[4096];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) answer.append(buf, size_t(n));
  }
  close(fd);
  return answer;
}

Icecast::Icecast() : admin_pass_(secret()), source_pass_(secret()) {
  // Another program (or another test's server) may take a free port first: try a few.
  for (int attempt = 0; attempt < 5 && !started(); ++attempt) launch(free_port());
}

Icecast::~Icecast() { stop(); }

std::string Icecast::url(const std::string& mount) const {
  return "http://127.0.0.1:" + std::to_string(port_) + mount;
}

bool Icecast::launch(int port) {
  bool root = geteuid() == 0;
  if (root) chmod(dir_.path().c_str(), 0777);  // the server writes its logs as nobody
  std::ofstream(dir_ / "icecast.xml") << R"(<icecast>
 <limits><clients>20</clients><sources>4</sources><queue-size>262144</queue-size>
  <client-timeout>30</client-timeout><header-timeout>5</header-timeout><source-timeout>5</source-timeout>
  <burst-on-connect>1</burst-on-connect><burst-size>16000</burst-size></limits>
 <authentication><source-password>)" << source_pass_ << R"(</source-password>
  <admin-user>admin</admin-user><admin-password>)" << admin_pass_ << R"(</admin-password></authentication>
 <hostname>127.0.0.1</hostname>
 <listen-socket><port>)" << port << R"(</port><bind-address>127.0.0.1</bind-address></listen-socket>
 <fileserve>1</fileserve>
 <paths><basedir>/usr/share/icecast2</basedir><logdir>)" << dir_.path().string() << R"(</logdir>
  <webroot>/usr/share/icecast2/web</webroot><adminroot>/usr/share/icecast2/admin</adminroot></paths>
 <logging><accesslog>access.log</accesslog><errorlog>error.log</errorlog><loglevel>3</loglevel></logging>
 <security><chroot>0</chroot>)" << (root ? "<changeowner><user>nobody</user><group>nogroup</group></changeowner>" : "")
                                 << R"(</security>
</icecast>
)";
  int pid = spawn({"icecast2", "-c", (dir_ / "icecast.xml").string()});
  if (pid < 0) return false;
  for (auto until = std::chrono::steady_clock::now() + 10s * slow_factor(); std::chrono::steady_clock::now() < until;) {
    if (exited(pid)) break;
    // Only our own server knows this password: a port another server took answers 401.
    if (http_get(port, "/admin/stats", "admin", admin_pass_).find(" 200 ") != std::string::npos) {
      pid_ = pid;
      port_ = port;
      return true;
    }
    std::this_thread::sleep_for(50ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  log_ = read_file(dir_ / "error.log");
  return false;
}

void Icecast::feed(std::string mp3, int kbps, std::string mount) {
  int fd = connect_local(port_);
  std::string req = "PUT " + mount + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Basic " +
                    base64("source:" + source_pass_) +
                    "\r\nContent-Type: audio/mpeg\r\nIce-Name: Test\r\nIce-Public: 0\r\n\r\n";
  char buf[1024];
  ssize_t n = fd < 0 || !send_all(fd, req.data(), req.size()) ? -1 : recv(fd, buf, sizeof buf - 1, 0);
  if (n <= 0 || std::string(buf, size_t(n)).find(" 200") == std::string::npos) {
    source_state_ = -1;
    if (fd >= 0) close(fd);
    return;
  }
  source_state_ = 1;
  // At the stream's own pace, as an encoder would send it.
  double bytes_per_second = kbps * 125.0;
  auto start = std::chrono::steady_clock::now();
  size_t sent = 0;
  while (feeding_) {
    double due = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() * bytes_per_second;
    while (double(sent) < due) {
      size_t at = sent % mp3.size();
      size_t k = std::min<size_t>(mp3.size() - at, 4096);
      if (!send_all(fd, mp3.data() + at, k)) {
        feeding_ = false;
        break;
      }
      sent += k;
    }
    std::this_thread::sleep_for(20ms);
  }
  close(fd);
}

bool Icecast::start_source(const std::string& mp3, int kbps, const std::string& mount) {
  if (!started() || mp3.empty()) return false;
  // A server just started under a heavy load may turn the first source away: try again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    if (source_.joinable()) source_.join();
    if (attempt > 0) std::this_thread::sleep_for(300ms);
    source_state_ = 0;
    feeding_ = true;
    source_ = std::thread([this, mp3, kbps, mount] { feed(mp3, kbps, mount); });
    if (await_source(mount)) return true;
    if (source_state_ >= 0) return false;
  }
  return false;
}

bool Icecast::await_source(const std::string& mount) {
  for (auto until = std::chrono::steady_clock::now() + 5s * slow_factor(); std::chrono::steady_clock::now() < until;) {
    if (source_state_ < 0) return false;
    if (source_state_ > 0 && http_get(port_, "/admin/listmounts", "admin", admin_pass_).find(mount) != std::string::npos) {
      std::this_thread::sleep_for(300ms);  // a little audio queued for the first listener's burst
      return true;
    }
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

bool Icecast::set_record(const std::string& artist_title, const std::string& mount) {
  std::string path = "/admin/metadata?mount=" + url_encode(mount) + "&mode=updinfo&song=" + url_encode(artist_title);
  return http_get(port_, path, "admin", admin_pass_).find(" 200 ") != std::string::npos;
}

void Icecast::stop() {
  feeding_ = false;
  if (source_.joinable()) source_.join();
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    for (int i = 0; i < 100 && !exited(pid_); ++i) std::this_thread::sleep_for(20ms);
    if (kill(pid_, 0) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }
}

}  // namespace vkt
