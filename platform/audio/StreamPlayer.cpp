#include "platform/audio/StreamPlayer.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Registry.h"
#include "platform/services/Device.h"
#include "platform/services/Services.h"

namespace vk {

VK_REGISTER(StreamPlayer);

namespace {
constexpr size_t kRingFrames = 48000 * 8;  // seconds of audio the mixer may lag behind the network
}

void StreamPlayer::fields(FieldVisitor& v) {
  v("stations", stations);
  v("outputs", outputs);
  v("connect_timeout", connect_timeout);
  v("read_timeout", read_timeout);
}

void StreamPlayer::handlers(Handlers<StreamPlayer>& h) {
  h("Play", &StreamPlayer::Play);
  h("Stop", &StreamPlayer::Stop);
  h("Next", &StreamPlayer::Next);
  h("Previous", &StreamPlayer::Previous);
}

std::string StreamPlayer::station_name() const {
  return station_ < int(stations.size()) ? stations[size_t(station_)].name : std::string();
}

void StreamPlayer::subscribe(Component& owner, StreamListener& l) {
  listener_owner_ = &owner;
  listener_ = &l;
}

std::string StreamPlayer::format_time(float seconds) {
  long s = seconds > 0 ? long(seconds) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

void StreamPlayer::Play() {
  if (!is_active_and_enabled() || stations.empty()) return;
  if (station_ >= int(stations.size())) station_ = 0;  // the list was replaced by a shorter one
  start();
}

void StreamPlayer::Stop() { release(); }

void StreamPlayer::Next() {
  if (stations.empty()) return;
  station_ = std::min(station_, int(stations.size()) - 1);
  station_ = (station_ + 1) % int(stations.size());
  if (is_playing()) start();
}

void StreamPlayer::Previous() {
  if (stations.empty()) return;
  station_ = std::min(station_, int(stations.size()) - 1);
  station_ = (station_ + int(stations.size()) - 1) % int(stations.size());
  if (is_playing()) start();
}

void StreamPlayer::start() {
  release();
  const Device* device = services().device;
  if (device && device->offline()) {
    pending_end_ = true;
    return;
  }
  auto ring = std::make_shared<SampleRing>(kRingFrames);
  StreamOptions o;
  o.connect_timeout = connect_timeout;
  o.read_timeout = read_timeout;
  stream_ = std::make_unique<RadioStream>(stations[size_t(station_)].url, o, ring);
  for (auto& out : outputs)
    if (out) out->set_feed(ring);
}

void StreamPlayer::release() {
  stream_.reset();
  pending_end_ = false;
  record_ = {};
  for (auto& out : outputs)
    if (out) out->set_feed(nullptr);
}

void StreamPlayer::on_disable() { release(); }

void StreamPlayer::on_update() {
  if (pending_end_) {
    release();
    if (auto* l = listener()) l->onPlaybackEnd(station_);
    return;
  }
  if (!stream_) return;
  for (StreamEvent& e : stream_->take_events()) {
    StreamListener* l = listener();
    switch (e.kind) {
      case StreamEvent::Buffering:
        if (l) l->onBufferingProgressUpdate(station_, e.value);
        break;
      case StreamEvent::Record:
        record_ = e.record;
        if (l) l->onRecordChange(station_, record_);
        break;
      case StreamEvent::PlayTime:
        if (l) l->onRecordPlayTimeUpdate(station_, record_, e.value);
        break;
      case StreamEvent::End:
        release();
        if (l) l->onPlaybackEnd(station_);
        return;
    }
    if (!stream_) return;  // a listener stopped the player
  }
}

}  // namespace vk
