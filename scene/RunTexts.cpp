#include "scene/RunTexts.h"

namespace free_runs {

std::string score_text(int score) {
  std::string digits = std::to_string(score);
  return digits.size() < 5 ? std::string(5 - digits.size(), '0') + digits : digits;
}

std::string time_text(float minutes, float seconds, float hundredths) {
  const int m = int(minutes), s = int(seconds), h = int(hundredths);
  return (m < 10 ? "0" : "") + std::to_string(m) + (s < 10 ? ":0" : ":") + std::to_string(s) +
         (h < 10 ? ":0" : ":") + std::to_string(h);
}

}  // namespace free_runs
