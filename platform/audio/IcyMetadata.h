#pragma once
// Shoutcast/Icecast in-stream metadata. With "Icy-MetaData: 1" a server that answers with
// icy-metaint N puts a block after every N bytes of audio: one length byte L, then L × 16 bytes
// of text such as "StreamTitle='Artist - Title';StreamUrl='';", padded with zeros.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vk {

struct StreamRecord {
  std::string title;
  std::string artist;
  bool operator==(const StreamRecord&) const = default;
};

// Longest title or artist kept, in bytes (cut at a character boundary): a block may hold up to
// 4080 bytes, far more than a radio panel shows.
constexpr size_t kMaxRecordText = 200;

// The record a block names: "Artist - Title" splits at the first " - "; without one the whole text
// is the title. Nothing when the block has no StreamTitle or it is empty or unterminated.
std::optional<StreamRecord> parse_icy_metadata(std::string_view block);

// Splits a stream's bytes into audio and metadata blocks, across any chunking of the input.
class IcyDemuxer {
 public:
  // metaint 0: the whole stream is audio.
  explicit IcyDemuxer(size_t metaint) : metaint_(metaint), left_(metaint) {}
  void feed(std::string_view bytes, const std::function<void(std::string_view)>& audio,
            const std::function<void(std::string_view)>& metadata);

 private:
  size_t metaint_;
  size_t left_;            // audio bytes before the next length byte
  size_t meta_left_ = 0;   // metadata bytes still to come
  bool in_meta_ = false;
  std::string meta_;
};

}  // namespace vk
