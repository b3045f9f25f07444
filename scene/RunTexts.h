#pragma once
// How the free runs write their numbers.
#include <string>

namespace free_runs {

// A score zero-padded to at least five digits: 42 reads 00042, 123456 stays as it is.
std::string score_text(int score);
// A run time of whole minutes, seconds and hundredths, each padded to two digits by its own
// value: 5, 7, 8 reads 05:07:08.
std::string time_text(float minutes, float seconds, float hundredths);

}  // namespace free_runs
