#pragma once
// The car radio's internet player. It holds the station list (scene data), plays the chosen
// station through its output sources while its object is shown, and tells a listener what
// happens, always on the main thread: buffering progress, a new record, the record's play time,
// and the end of playback (the station failed or went away, after the reconnects).
//
// The play, stop, next and previous buttons bind Play, Stop, Next and Previous. --offline makes
// no connection: Play ends at once. Headless runs stream and decode the same; nobody hears it.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/RadioStream.h"
#include "platform/core/Component.h"

namespace vk {

struct RadioStation {
  std::string name;
  std::string url;
  void fields(FieldVisitor& v) {
    v("name", name);
    v("url", url);
  }
};

// Who hears the notifications; station is the index in the list.
class StreamListener {
 public:
  virtual ~StreamListener() = default;
  virtual void onPlaybackEnd(int station) = 0;
  virtual void onBufferingProgressUpdate(int station, float progress) = 0;  // 0..1
  virtual void onRecordChange(int station, const StreamRecord& record) = 0;
  virtual void onRecordPlayTimeUpdate(int station, const StreamRecord& record, float playtime) = 0;
};

class StreamPlayer : public Component {
  VK_COMPONENT(StreamPlayer)
  std::vector<RadioStation> stations;
  std::vector<Ref<AudioSource>> outputs;  // the speakers; each plays the stream at its own volume
  float connect_timeout = 5;              // seconds
  float read_timeout = 8;                 // seconds without data before reconnecting

  void fields(FieldVisitor& v) override;
  static void handlers(Handlers<StreamPlayer>& h);
  void on_update() override;
  void on_disable() override;

  void Play();
  void Stop();
  void Next();
  void Previous();

  bool is_playing() const { return stream_ != nullptr || pending_end_; }
  int station() const { return station_; }
  std::string station_name() const;  // empty without stations
  // Replaces the listener; the owner's removal ends it.
  void subscribe(Component& owner, StreamListener& listener);

  static constexpr const char* kBufferingText = "Buffering ";
  // "HH:MM:SS".
  static std::string format_time(float seconds);

  const RadioStream* stream() const { return stream_.get(); }  // tests

 private:
  void start();
  void release();
  StreamListener* listener() const { return listener_owner_ ? listener_ : nullptr; }

  int station_ = 0;
  std::unique_ptr<RadioStream> stream_;
  bool pending_end_ = false;  // an offline Play ends in the next update
  StreamRecord record_;
  Ref<Component> listener_owner_;
  StreamListener* listener_ = nullptr;
};

}  // namespace vk
