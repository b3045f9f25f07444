// The browser build's radio: there is no libcurl or libmpg123 in the page, so a station never
// gives audio and ends at once, as a desktop station that answers with no MP3 in it does. The
// player then shows its playback-end notification.
#include "platform/audio/RadioStream.h"

#include <utility>

namespace vk {

RadioStream::RadioStream(std::string url, StreamOptions options, std::shared_ptr<SampleRing> ring)
    : url_(std::move(url)), options_(options), ring_(std::move(ring)) {
  connections_ = 1;
  push({StreamEvent::End});
}

RadioStream::~RadioStream() = default;

std::vector<StreamEvent> RadioStream::take_events() { return std::exchange(events_, {}); }

void RadioStream::push(StreamEvent e) { events_.push_back(std::move(e)); }

}  // namespace vk
