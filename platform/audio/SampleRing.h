#pragma once
// A bounded ring of stereo samples between one producer thread (a stream decoder, a song
// composer) and one consumer (the mixer). Neither side ever waits: a full ring drops what does
// not fit, an empty one reads short.
#include <atomic>
#include <cstddef>
#include <vector>

namespace vk {

class SampleRing {
 public:
  explicit SampleRing(size_t capacity_frames);

  // Producer: copies up to frames interleaved stereo frames in; returns how many fitted.
  size_t write(const float* stereo, size_t frames);
  // Consumer: copies up to frames out; returns how many there were.
  size_t read(float* stereo, size_t frames);

  size_t available() const;  // frames waiting to be read
  size_t space() const;      // frames that still fit
  size_t capacity() const { return capacity_; }
  // Sample rate of what is written, set by the producer before its first write.
  void set_rate(int rate) { rate_.store(rate, std::memory_order_release); }
  int rate() const { return rate_.load(std::memory_order_acquire); }

 private:
  size_t capacity_;
  std::vector<float> data_;
  std::atomic<size_t> head_{0};  // frames written, ever
  std::atomic<size_t> tail_{0};  // frames read, ever
  std::atomic<int> rate_{48000};
};

}  // namespace vk
