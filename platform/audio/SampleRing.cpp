#include "platform/audio/SampleRing.h"

#include <algorithm>

namespace vk {

SampleRing::SampleRing(size_t capacity_frames)
    : capacity_(std::max<size_t>(1, capacity_frames)), data_(capacity_ * 2) {}

size_t SampleRing::available() const {
  return head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire);
}

size_t SampleRing::space() const { return capacity_ - available(); }

size_t SampleRing::write(const float* stereo, size_t frames) {
  size_t head = head_.load(std::memory_order_relaxed);
  size_t n = std::min(frames, capacity_ - (head - tail_.load(std::memory_order_acquire)));
  for (size_t i = 0; i < n; ++i) {
    size_t at = (head + i) % capacity_ * 2;
    data_[at] = stereo[2 * i];
    data_[at + 1] = stereo[2 * i + 1];
  }
  head_.store(head + n, std::memory_order_release);
  return n;
}

size_t SampleRing::read(float* stereo, size_t frames) {
  size_t tail = tail_.load(std::memory_order_relaxed);
  size_t n = std::min(frames, head_.load(std::memory_order_acquire) - tail);
  for (size_t i = 0; i < n; ++i) {
    size_t at = (tail + i) % capacity_ * 2;
    stereo[2 * i] = data_[at];
    stereo[2 * i + 1] = data_[at + 1];
  }
  tail_.store(tail + n, std::memory_order_release);
  return n;
}

}  // namespace vk
