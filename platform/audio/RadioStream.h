#pragma once
// One internet radio station played on a worker thread: HTTP or HTTPS through libcurl, Icecast
// metadata split off, MP3 decoded into a ring the mixer reads. What happens is queued as events
// that the main thread takes; nothing here ever makes the frame loop wait on the network.
//
// A connection that ends (server gone, read time-out) is tried again after 0.25, 0.5, 1 s ...
// up to max_reconnects times in a row, but only when it had played: a station that never gave
// audio (refused, 404, an HTML page, no MP3 in it) ends at once. Then the end event comes.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/IcyMetadata.h"
#include "platform/audio/SampleRing.h"

namespace vk {

struct StreamOptions {
  float connect_timeout = 5;   // seconds to connect and get the answer's headers
  float read_timeout = 8;      // seconds without a byte before the connection counts as dead
  int max_redirects = 5;
  int max_reconnects = 3;
  float prebuffer = 0.5f;      // seconds of audio decoded before buffering counts as done
};

struct StreamEvent {
  enum Kind { Buffering, Record, PlayTime, End } kind;
  float value = 0;      // buffering fraction 0..1, or play time in seconds
  StreamRecord record;  // Record
};

class RadioStream {
 public:
  RadioStream(std::string url, StreamOptions options, std::shared_ptr<SampleRing> ring);
  ~RadioStream();  // stops the transfer and waits for the worker: prompt even mid-read
  RadioStream(const RadioStream&) = delete;
  RadioStream& operator=(const RadioStream&) = delete;

  // Events since the last call, oldest first (main thread).
  std::vector<StreamEvent> take_events();
  // Connections made so far, redirects not counted (tests).
  int connections() const { return connections_.load(); }

 private:
  struct Connection;
  void run();
  // One connection; true when it decoded audio.
  bool connect_once(Connection& c);
  void push(StreamEvent e);
  bool wait_or_stop(float seconds);

  std::string url_;
  StreamOptions options_;
  std::shared_ptr<SampleRing> ring_;
  std::atomic<bool> stop_{false};
  std::atomic<int> connections_{0};
  std::mutex mutex_;
  std::condition_variable wake_;
  void* multi_ = nullptr;  // CURLM*, woken by the destructor
  std::vector<StreamEvent> events_;
  std::thread worker_;
};

}  // namespace vk
