// The internet radio player: Icecast metadata, a real Icecast server on loopback, and servers
// that misbehave, each of which must end in the playback-end notification and never stall a frame.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <chrono>
#include <random>

#include "FakeStation.h"
#include "harness/Icecast.h"
#include "harness/TestWorld.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/StreamPlayer.h"

namespace vkt {
namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

TEST(IcyMetadata, ParsesStreamTitles) {
  struct Case {
    std::string block;
    std::optional<vk::StreamRecord> record;
  } cases[] = {
      {"StreamTitle='Loopback Band - Test Tone';StreamUrl='';", vk::StreamRecord{"Test Tone", "Loopback Band"}},
      {"StreamTitle='Just a title';", vk::StreamRecord{"Just a title", ""}},
      {"StreamTitle='It''s - Rock ''n'' roll';\0\0\0", vk::StreamRecord{"Rock ''n'' roll", "It''s"}},
      {"StreamTitle='Last quote closes'", vk::StreamRecord{"Last quote closes", ""}},
      {"StreamTitle='';", std::nullopt},
      {"StreamTitle='never closed", std::nullopt},
      {"StreamUrl='http://x';", std::nullopt},
      {std::string("\0\0\0\0", 4), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(vk::parse_icy_metadata(c.block), c.record) << c.block;

  // A block of the largest size keeps at most kMaxRecordText bytes, never half a character.
  std::string title;
  while (title.size() < 4000) title += "Ж";
  auto r = vk::parse_icy_metadata("StreamTitle='" + title + "';");
  ASSERT_TRUE(r);
  EXPECT_LE(r->title.size(), vk::kMaxRecordText);
  EXPECT_EQ(r->title.size() % 2, 0u);
}

TEST(IcyMetadata, DemuxerSplitsAcrossAnyChunking) {
  // metaint 5: five audio bytes, a block (length byte 1: 16 bytes), five more, an empty block...
  std::string meta = "StreamTitle='A'";
  meta.resize(16, '\0');
  std::string stream = "abcde" + std::string(1, '\1') + meta + "fghij" + std::string(1, '\0') + "kl";
  for (size_t chunk : {size_t(1), size_t(3), size_t(7), stream.size()}) {
    vk::IcyDemuxer d(5);
    std::string audio;
    std::vector<std::string> blocks;
    for (size_t at = 0; at < stream.size(); at += chunk)
      d.feed(std::string_view(stream).substr(at, chunk), [&](std::string_view a) { audio += a; },
             [&](std::string_view m) { blocks.emplace_back(m); });
    EXPECT_EQ(audio, "abcdefghijkl") << chunk;
    EXPECT_EQ(blocks, std::vector<std::string>{meta}) << chunk;
  }
}

// What a listener of the player heard.
struct Heard : vk::StreamListener {
  std::vector<vk::StreamRecord> records;
  std::vector<float> buffering, times;
  int ends = 0;
  void onPlaybackEnd(int) override { ends++; }
  void onBufferingProgressUpdate(int, float p) override { buffering.push_back(p); }
  void onRecordChange(int, const vk::StreamRecord& r) override { records.push_back(r); }
  void onRecordPlayTimeUpdate(int, const vk::StreamRecord&, float t) override { times.push_back(t); }
};

struct Radio : testing::Test {
  std::unique_ptr<TestWorld> w;
  vk::AudioSource* speaker = nullptr;
  vk::StreamPlayer* player = nullptr;
  Heard heard;

  explicit Radio(bool offline = false) {
    w = std::make_unique<TestWorld>(WorldOptions{.real_assets = false, .offline = offline});
    vk::GameObject* o = w->engine().create_object("RADIO_OBJ");
    speaker = o->add_component<vk::AudioSource>();
    speaker->play_on_awake = false;
    player = o->add_component<vk::StreamPlayer>();
    player->outputs = {speaker};
    player->read_timeout = 1;
    player->subscribe(*player, heard);
  }
  void tune(const std::string& url) { player->stations = {{"Test FM", url}}; }
  bool until(const std::function<bool()>& done, double seconds) { return w->frames_until(done, seconds * slow_factor()); }
};

TEST_F(Radio, PlaysARealIcecastStream) {
  if (std::string why = icecast_missing(); !why.empty()) GTEST_SKIP() << why;
  TempDir dir;
  Icecast server;
  ASSERT_TRUE(server.started()) << server.error_log();
  ASSERT_TRUE(server.start_source(tone_mp3(dir, 3)));
  ASSERT_TRUE(server.set_record("Loopback Band - Test Tone"));
  tune(server.url());

  auto pressed = Clock::now();
  player->Play();
  ASSERT_TRUE(until([&] { return !heard.buffering.empty() && heard.buffering.back() >= 1; }, 5));
  double first_audio = since(pressed);
  RecordProperty("first_audio_ms", int(first_audio * 1000));
  EXPECT_LT(first_audio, 1.0 * slow_factor());
  EXPECT_EQ(heard.buffering.front(), 0);
  EXPECT_GT(speaker->feed()->available(), 0u);  // decoded audio waits for the mixer

  ASSERT_TRUE(until([&] { return !heard.records.empty(); }, 5));
  EXPECT_EQ(heard.records[0], (vk::StreamRecord{"Test Tone", "Loopback Band"}));
  ASSERT_TRUE(server.set_record("Second Band - Other Tune"));
  ASSERT_TRUE(until([&] { return heard.records.size() >= 2; }, 8));
  EXPECT_EQ(heard.records.back(), (vk::StreamRecord{"Other Tune", "Second Band"}));
  ASSERT_TRUE(until([&] { return !heard.times.empty() && heard.times.back() >= 2; }, 8));

  // The server goes away: after the reconnects playback ends and the speaker is released.
  server.stop();
  ASSERT_TRUE(until([&] { return heard.ends == 1; }, 10));
  EXPECT_FALSE(player->is_playing());
  EXPECT_EQ(speaker->feed(), nullptr);
}

std::string header(const std::string& type, const std::string& extra = {}) {
  return "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\n" + extra + "\r\n";
}

std::string noise(size_t n) {
  std::mt19937 g(7);
  std::string s(n, '\0');
  for (char& c : s) c = char(g());
  return s;
}

void hold(const std::atomic<bool>& stop) {
  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST_F(Radio, BadStreamsEndPlayback) {
  TempDir dir;
  std::string mp3 = icecast_missing().empty() ? tone_mp3(dir, 2) : std::string();
  // A stream whose metadata blocks are at their largest and then malformed; the server then hangs up.
  auto bad_metadata = [&mp3](int fd, const std::string&, const std::atomic<bool>&) {
    std::string title(4000, 'A');
    std::string big = "StreamTitle='" + title.substr(0, 4080 - 16) + "';";
    big.resize(4080, '\0');
    std::string broken = "StreamTitle=broken";
    broken.resize(32, '\0');
    std::string body = header("audio/mpeg", "icy-metaint: 8192\r\n") + mp3.substr(0, 8192) + char(255) + big +
                       mp3.substr(8192, 8192) + char(2) + broken + mp3.substr(16384, 8192) + char(0);
    FakeStation::send_text(fd, body);
  };
  struct Case {
    const char* name;
    FakeStation::Answer answer;
    int connections;  // 0: any
  } cases[] = {
      {"never sends", [](int, const std::string&, const std::atomic<bool>& stop) { hold(stop); }, 1},
      {"garbage instead of HTTP", [](int fd, const std::string&, const std::atomic<bool>&) { FakeStation::send_text(fd, noise(4000)); }, 1},
      {"garbage as audio", [](int fd, const std::string&, const std::atomic<bool>&) {
         FakeStation::send_text(fd, header("audio/mpeg") + noise(200000)); }, 1},
      {"an HTML page", [](int fd, const std::string&, const std::atomic<bool>&) {
         FakeStation::send_text(fd, header("text/html; charset=utf-8") + "<html><body>Not a radio</body></html>"); }, 1},
      {"not found", [](int fd, const std::string&, const std::atomic<bool>&) {
         FakeStation::send_text(fd, "HTTP/1.0 404 Not Found\r\nContent-Type: text/plain\r\n\r\nno"); }, 1},
      {"a redirect loop", [](int fd, const std::string&, const std::atomic<bool>&) {
         FakeStation::send_text(fd, "HTTP/1.0 302 Found\r\nLocation: /radio.mp3\r\n\r\n"); }, 6},
      {"an absurd icy-metaint", [](int fd, const std::string&, const std::atomic<bool>&) {
         FakeStation::send_text(fd, header("audio/mpeg", "icy-metaint: 99999999999\r\n") + noise(1000)); }, 1},
      {"malformed and oversized metadata", bad_metadata, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name).starts_with("malformed") && mp3.empty()) continue;  // needs lame
    heard = {};
    FakeStation station(c.answer);
    tune(station.url());
    player->Play();
    EXPECT_TRUE(until([&] { return heard.ends == 1; }, 12));
    EXPECT_FALSE(player->is_playing());
    if (c.connections) {
      EXPECT_EQ(station.connections(), c.connections);
    }
    if (std::string(c.name).starts_with("malformed")) {
      EXPECT_FALSE(heard.records.empty());
    }
    for (const vk::StreamRecord& r : heard.records) {
      EXPECT_LE(r.title.size(), vk::kMaxRecordText);
      EXPECT_EQ(r.title, std::string(vk::kMaxRecordText, 'A'));
    }
  }
}

TEST_F(Radio, FrameLoopNeverWaitsOnAStalledServer) {
  FakeStation station([](int fd, const std::string&, const std::atomic<bool>& stop) {
    FakeStation::send_text(fd, header("audio/mpeg", "icy-metaint: 16000\r\n"));
    hold(stop);
  });
  tune(station.url());
  player->read_timeout = 8;
  player->Play();
  double slowest = 0;
  for (auto start = Clock::now(); since(start) < 3;) {
    auto t = Clock::now();
    w->frames(1);
    slowest = std::max(slowest, since(t));
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  RecordProperty("slowest_frame_us", int(slowest * 1e6));
  EXPECT_LT(slowest, 0.05 * slow_factor());
  EXPECT_TRUE(player->is_playing());
  EXPECT_EQ(heard.ends, 0);
  // Stopping in the middle of a stalled read is prompt: no wait for the read time-out.
  auto t = Clock::now();
  player->Stop();
  EXPECT_LT(since(t), 0.5 * slow_factor());
}

struct OfflineRadio : Radio {
  OfflineRadio() : Radio(true) {}
};

TEST_F(OfflineRadio, MakesNoConnection) {
  FakeStation station([](int, const std::string&, const std::atomic<bool>&) {});
  tune(station.url());
  player->Play();
  w->frames(2);
  EXPECT_EQ(heard.ends, 1);
  EXPECT_FALSE(player->is_playing());
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(station.connections(), 0);
}

TEST_F(Radio, StationsWrapAndTimesFormat) {
  player->stations = {{"One", "http://127.0.0.1:9/"}, {"Two", "http://127.0.0.1:9/"}, {"Three", "http://127.0.0.1:9/"}};
  player->Previous();
  EXPECT_EQ(player->station_name(), "Three");
  player->Next();
  player->Next();
  EXPECT_EQ(player->station(), 1);
  EXPECT_EQ(player->station_name(), "Two");
  EXPECT_FALSE(player->is_playing());  // changing stations does not start playback
  player->stations.resize(1);  // a shorter list: the next station is the first
  EXPECT_EQ(player->station_name(), "");
  player->Next();
  EXPECT_EQ(player->station_name(), "One");
  EXPECT_EQ(vk::StreamPlayer::format_time(0), "00:00:00");
  EXPECT_EQ(vk::StreamPlayer::format_time(3725.9f), "01:02:05");
}

}  // namespace
}  // namespace vkt
