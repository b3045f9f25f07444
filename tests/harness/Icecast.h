#pragma once
// A real Icecast server on the loopback interface for the radio tests, configured in a temporary
// folder, with our own source client feeding it an MP3 that lame makes from a generated tone.
// The server runs as nobody when the tests run as root (Icecast refuses root).
#include <atomic>
#include <string>
#include <thread>

#include "harness/TestWorld.h"

namespace vkt {

// Why the radio tests cannot run here (icecast2 or lame missing); empty when they can.
std::string icecast_missing();

// seconds of a 440 Hz tone as a 128 kbit/s MP3 made by lame in dir; empty when lame failed.
std::string tone_mp3(const TempDir& dir, double seconds);

// A raw HTTP/1.0 GET on 127.0.0.1:port; the whole answer, empty when none came in 3 s.
std::string http_get(int port, const std::string& path, const std::string& user = {}, const std::string& pass = {});

class Icecast {
 public:
  // Starts the server on a free port and waits until it answers with our admin password.
  // Check started() before use.
  Icecast();
  ~Icecast();
  bool started() const { return pid_ > 0; }
  int port() const { return port_; }
  std::string url(const std::string& mount = "/radio.mp3") const;
  const std::string& error_log() const { return log_; }

  // Feeds mp3 to the mount in a loop at its bit rate; waits until the mount is listed.
  bool start_source(const std::string& mp3, int kbps = 128, const std::string& mount = "/radio.mp3");
  // "Artist - Title" as the mount's record.
  bool set_record(const std::string& artist_title, const std::string& mount = "/radio.mp3");
  void stop();  // ends the source and the server

 private:
  bool launch(int port);
  void feed(std::string mp3, int kbps, std::string mount);
  bool await_source(const std::string& mount);  // until the mount is listed, or refused

  TempDir dir_;
  std::string admin_pass_, source_pass_, log_;
  int port_ = 0;
  int pid_ = -1;
  std::atomic<bool> feeding_{false};
  std::atomic<int> source_state_{0};  // 0 connecting, 1 accepted, -1 refused
  std::thread source_;
};

}  // namespace vkt
