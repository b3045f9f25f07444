#include "platform/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <mutex>

namespace vk {

Mp3Decoder::Mp3Decoder() {
  // Harmless to repeat, but not safe to race: decoders start on several worker threads.
  static std::once_flag init;
  std::call_once(init, [] { mpg123_init(); });
  h_ = mpg123_new(nullptr, nullptr);
  if (!h_) return;
  mpg123_param(h_, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_STEREO | MPG123_FORCE_FLOAT, 0);
  mpg123_format_none(h_);
  const long* rates = nullptr;
  size_t n = 0;
  mpg123_rates(&rates, &n);
  for (size_t i = 0; i < n; ++i) mpg123_format(h_, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open_feed(h_) != MPG123_OK) {
    mpg123_delete(h_);
    h_ = nullptr;
  }
}

Mp3Decoder::~Mp3Decoder() {
  if (h_) mpg123_delete(h_);
}

bool Mp3Decoder::decode(std::string_view bytes, std::vector<float>& out) {
  if (!h_) return false;
  auto in = reinterpret_cast<const unsigned char*>(bytes.data());
  if (mpg123_feed(h_, in, bytes.size()) != MPG123_OK) return false;
  float buffer[4608];
  for (;;) {
    size_t done = 0;
    int r = mpg123_read(h_, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &done);
    size_t samples = done / sizeof(float);
    out.insert(out.end(), buffer, buffer + samples);
    frames_ += samples / 2;
    if (r == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(h_, &rate, &channels, &encoding);
      rate_ = int(rate);
    } else if (r == MPG123_NEED_MORE) {
      return true;
    } else if (r != MPG123_OK) {
      return false;
    }
  }
}

}  // namespace vk
