#pragma once
// The command line of velkor.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Frames one run or one script step may ask for: 46 hours at 60 fps. A count beyond is a typo.
constexpr long kMaxFrames = 10'000'000;
// The shortest headless frame: below it a second would need more frames than a run may ask for.
constexpr float kMinDt = 0.0001f;

struct Options {
  bool headless = false;
  int scene = 0;
  std::optional<long> frames;
  std::optional<double> seconds;
  float dt = 1.0f / 60.0f;
  std::optional<std::uint64_t> seed;
  std::filesystem::path profile;  // empty: the default location
  std::filesystem::path script;
  std::filesystem::path screenshot;
  bool log_events = false;
  bool offline = false;
  std::filesystem::path assets;  // empty: the assets/ folder the game was built with
  // velkor profile list | get KEY | set KEY VALUE
  std::vector<std::string> profile_command;
};

// Parses argv; a bad command line throws UsageError.
struct UsageError {
  std::string message;
};
Options parse_options(int argc, char** argv);
extern const char* const kUsage;

}  // namespace app
