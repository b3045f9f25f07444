// Our own music: each genre composes a track that sounds, differs from the others, repeats
// exactly for the same seed and fades out at its end.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/audio/Song.h"

namespace {

constexpr int kRate = 48000;

std::vector<float> render(vk::Genre g, int seed, double from, double seconds, float length = 60) {
  vk::Song s(g, seed, length, kRate);
  s.seek(from);
  std::vector<float> out(size_t(seconds * kRate) * 2);
  s.render(out.data(), out.size() / 2);
  return out;
}

float rms(const std::vector<float>& s) {
  double sum = 0;
  for (float x : s) sum += double(x) * x;
  return float(std::sqrt(sum / double(s.size())));
}

TEST(Song, EveryGenreComposesItsOwnTrack) {
  std::vector<std::vector<float>> tracks;
  for (const char* name : {"dnb", "rock", "electro", "brass", "metal", "trance", "pop"}) {
    SCOPED_TRACE(name);
    auto genre = vk::song_genre(name);
    ASSERT_TRUE(genre);
    std::vector<float> a = render(*genre, 1, 20, 2);
    EXPECT_GT(rms(a), 0.05f);
    for (float x : a) ASSERT_LE(std::fabs(x), 1.0f);
    EXPECT_EQ(a, render(*genre, 1, 20, 2));
    EXPECT_NE(a, render(*genre, 2, 20, 2));
    for (const auto& other : tracks) EXPECT_NE(a, other);
    tracks.push_back(a);
  }
  EXPECT_FALSE(vk::song_genre("polka"));
}

TEST(Song, FadesOutAtItsEnd) {
  std::vector<float> end = render(vk::Genre::Rock, 3, 9.98, 0.1, 10);
  for (size_t i = size_t(0.02 * kRate) * 2; i < end.size(); ++i) ASSERT_EQ(end[i], 0.0f);
  std::vector<float> before = render(vk::Genre::Rock, 3, 9.0, 0.5, 10);
  std::vector<float> middle = render(vk::Genre::Rock, 3, 5.0, 0.5, 10);
  EXPECT_LT(rms(before), rms(middle));
}

}  // namespace
