#include "platform/audio/RadioStream.h"

#include <curl/curl.h>

#include <charconv>
#include <cmath>
#include <mutex>
#include <utility>

#include "platform/audio/Mp3Decoder.h"

namespace vk {
namespace {

constexpr size_t kMaxMetaint = size_t(1) << 20;     // bytes of audio between metadata blocks
constexpr size_t kSyncWindow = size_t(64) << 10;    // bytes without one MP3 frame: not an MP3 stream

void global_init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
  return s;
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

struct RadioStream::Connection {
  RadioStream* owner;
  CURL* easy = nullptr;
  // Headers of the latest answer (a redirect starts a new one).
  std::string metaint_header;
  bool started = false;  // the first body bytes were checked
  bool failed = false;
  std::unique_ptr<IcyDemuxer> demux;
  Mp3Decoder decoder;
  std::vector<float> pcm;
  size_t audio_bytes = 0;
  size_t record_start = 0;  // decoder frame count where the record began
  long shown_second = -1;
  float shown_buffering = -1;

  bool start_body() {
    char* type = nullptr;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type);
    if (type && starts_with_nocase(type, "text/")) return false;  // a web page, not a station
    size_t metaint = 0;
    if (!metaint_header.empty()) {
      auto [end, ec] = std::from_chars(metaint_header.data(), metaint_header.data() + metaint_header.size(), metaint);
      if (ec != std::errc{} || end != metaint_header.data() + metaint_header.size() || metaint == 0 ||
          metaint > kMaxMetaint)
        return false;
    }
    demux = std::make_unique<IcyDemuxer>(metaint);
    owner->push({StreamEvent::Buffering, 0});
    shown_buffering = 0;
    return true;
  }

  void audio(std::string_view bytes) {
    audio_bytes += bytes.size();
    pcm.clear();
    if (!decoder.decode(bytes, pcm) || (decoder.frames_decoded() == 0 && audio_bytes > kSyncWindow)) {
      failed = true;
      return;
    }
    if (pcm.empty()) return;
    int rate = decoder.rate();
    owner->ring_->set_rate(rate);
    owner->ring_->write(pcm.data(), pcm.size() / 2);
    float decoded = float(decoder.frames_decoded()) / float(rate);
    float buffering = std::min(1.0f, decoded / std::max(owner->options_.prebuffer, 0.01f));
    if (shown_buffering < 1 && (buffering >= 1 || buffering - shown_buffering >= 0.1f)) {
      shown_buffering = buffering;
      owner->push({StreamEvent::Buffering, buffering});
    }
    float played = float(decoder.frames_decoded() - record_start) / float(rate);
    if (long s = long(played); s != shown_second) {
      shown_second = s;
      owner->push({StreamEvent::PlayTime, played});
    }
  }

  void metadata(std::string_view block) {
    if (auto r = parse_icy_metadata(block)) {
      record_start = decoder.frames_decoded();
      shown_second = -1;
      owner->push({StreamEvent::Record, 0, std::move(*r)});
    }
  }

  static size_t on_header(char* data, size_t size, size_t n, void* self) {
    auto* c = static_cast<Connection*>(self);
    std::string_view line(data, size * n);
    if (line.starts_with("HTTP/") || line.starts_with("ICY ")) c->metaint_header.clear();
    constexpr std::string_view key = "icy-metaint:";
    if (starts_with_nocase(line, key)) c->metaint_header = std::string(trim(line.substr(key.size())));
    return size * n;
  }

  static size_t on_body(char* data, size_t size, size_t n, void* self) {
    auto* c = static_cast<Connection*>(self);
    if (c->owner->stop_) return 0;
    if (!c->started) {
      c->started = true;
      if (!c->start_body()) c->failed = true;
    }
    if (!c->failed)
      c->demux->feed(std::string_view(data, size * n), [c](std::string_view a) { c->audio(a); },
                     [c](std::string_view m) { c->metadata(m); });
    return c->failed ? 0 : size * n;
  }
};

RadioStream::RadioStream(std::string url, StreamOptions options, std::shared_ptr<SampleRing> ring)
    : url_(std::move(url)), options_(options), ring_(std::move(ring)) {
  global_init();
  multi_ = curl_multi_init();
  worker_ = std::thread([this] { run(); });
}

RadioStream::~RadioStream() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::vector<StreamEvent> RadioStream::take_events() {
  std::lock_guard lock(mutex_);
  return std::exchange(events_, {});
}

void RadioStream::push(StreamEvent e) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(e));
}

bool RadioStream::wait_or_stop(float seconds) {
  std::unique_lock lock(mutex_);
  return wake_.wait_for(lock, std::chrono::duration<float>(seconds), [this] { return stop_.load(); });
}

bool RadioStream::connect_once(Connection& c) {
  connections_++;
  CURL* easy = curl_easy_init();
  if (!easy) return false;
  c.easy = easy;
  curl_slist* headers = curl_slist_append(nullptr, "Icy-MetaData: 1");
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, long(options_.max_redirects));
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Velkor radio");
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(options_.connect_timeout * 1000));
  // A connection that delivers nothing for read_timeout seconds is dead.
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, std::max(1L, std::lround(options_.read_timeout)));
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Connection::on_header);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &c);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Connection::on_body);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &c);

  auto* multi = static_cast<CURLM*>(multi_);
  curl_multi_add_handle(multi, easy);
  int running = 1;
  while (!stop_ && running) {
    if (curl_multi_perform(multi, &running) != CURLM_OK) break;
    if (running) curl_multi_poll(multi, nullptr, 0, 250, nullptr);
  }
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
  return c.decoder.frames_decoded() > 0;
}

void RadioStream::run() {
  int failures = 0;
  while (!stop_) {
    Connection c{this};
    bool played = connect_once(c);
    if (stop_ || (!played && failures == 0 && connections_ == 1)) break;
    // A connection that played long enough starts the count of failures afresh.
    bool long_play = played && c.decoder.rate() > 0 &&
                     float(c.decoder.frames_decoded()) / float(c.decoder.rate()) >= 30;
    failures = long_play ? 1 : failures + 1;
    if (failures > options_.max_reconnects) break;
    if (wait_or_stop(0.25f * float(1 << (failures - 1)))) break;
  }
  if (!stop_) push({StreamEvent::End});
}

}  // namespace vk
