#pragma once
// MP3 bytes in, stereo float samples out (libmpg123's feed mode): bytes may arrive in any
// chunking, samples come out as soon as a whole frame is in.
#include <cstddef>
#include <string_view>
#include <vector>

typedef struct mpg123_handle_struct mpg123_handle;

namespace vk {

class Mp3Decoder {
 public:
  Mp3Decoder();
  ~Mp3Decoder();
  Mp3Decoder(const Mp3Decoder&) = delete;
  Mp3Decoder& operator=(const Mp3Decoder&) = delete;

  // Appends the interleaved stereo frames decoded so far to out. False when the decoder cannot
  // go on (a broken stream it refuses).
  bool decode(std::string_view bytes, std::vector<float>& out);
  int rate() const { return rate_; }  // 0 until the first frame
  size_t frames_decoded() const { return frames_; }

 private:
  mpg123_handle* h_ = nullptr;
  int rate_ = 0;
  size_t frames_ = 0;
};

}  // namespace vk
