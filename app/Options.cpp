#include "Options.h"
#include "velkor/ids.h"

#include <charconv>
#include <cmath>

namespace app {

const char* const kUsage =
    "usage: velkor [--headless] [--scene N] [--frames N | --seconds S] [--dt S] [--seed N]\n"
    "              [--profile PATH] [--script FILE] [--screenshot FILE] [--log-events] [--offline]\n"
    "              [--assets DIR]\n"
    "       velkor profile list | get KEY | set KEY VALUE   [--profile PATH]\n";

namespace {

// from_chars skips no leading blanks and takes no plus sign, and the end test refuses leftovers,
// so "", "+5" and "12x" all throw.
template <class T>
T number(const std::string& flag, const std::string& text) {
  T v{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size())
    throw UsageError{flag + " needs a number, got \"" + text + "\""};
  return v;
}

}  // namespace

Options parse_options(int argc, char** argv) {
  Options o;
  std::vector<std::string> args(argv + 1, argv + argc);
  size_t i = 0;
  if (!args.empty() && args[0] == "profile") {
    for (i = 1; i < args.size(); ++i) {
      if (args[i] == "--profile") {
        if (++i >= args.size()) throw UsageError{"--profile needs a path"};
        o.profile = args[i];
      } else {
        o.profile_command.push_back(args[i]);
      }
    }
    if (o.profile_command.empty()) o.profile_command.push_back("list");
    return o;
  }
  auto value = [&](const std::string& flag) -> const std::string& {
    if (i + 1 >= args.size()) throw UsageError{flag + " needs a value"};
    return args[++i];
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      o.scene = number<int>(a, value(a));
      if (o.scene < 0 || o.scene >= scenes::kCount)
        throw UsageError{"--scene must be 0-" + std::to_string(scenes::kCount - 1)};
    } else if (a == "--frames") {
      o.frames = number<long>(a, value(a));
      if (*o.frames < 0 || *o.frames > kMaxFrames)
        throw UsageError{"--frames must be 0 to " + std::to_string(kMaxFrames)};
    } else if (a == "--seconds") {
      o.seconds = number<double>(a, value(a));
      if (!(*o.seconds >= 0 && std::isfinite(*o.seconds))) throw UsageError{"--seconds must be a finite number, not negative"};
    } else if (a == "--dt") {
      o.dt = number<float>(a, value(a));
      if (!(o.dt >= kMinDt && o.dt <= 1)) throw UsageError{"--dt must be 0.0001 to 1 seconds"};
    } else if (a == "--seed") {
      o.seed = number<std::uint64_t>(a, value(a));
    } else if (a == "--profile") {
      o.profile = value(a);
    } else if (a == "--script") {
      o.script = value(a);
    } else if (a == "--screenshot") {
      o.screenshot = value(a);
    } else if (a == "--log-events") {
      o.log_events = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--assets") {
      o.assets = value(a);
    } else if (a == "--help" || a == "-h") {
      throw UsageError{""};
    } else {
      throw UsageError{"unknown argument \"" + a + "\""};
    }
  }
  if (o.frames && o.seconds) throw UsageError{"give --frames or --seconds, not both"};
  if (o.seconds && *o.seconds / o.dt > static_cast<double>(kMaxFrames))
    throw UsageError{"--seconds asks for more than " + std::to_string(kMaxFrames) + " frames"};
  std::error_code ec;
  if (!o.script.empty() && std::filesystem::is_directory(o.script, ec))
    throw UsageError{"--script " + o.script.string() + " is a folder, not a script"};
  if (!o.screenshot.empty()) {
    const std::filesystem::path folder = o.screenshot.parent_path();
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
      throw UsageError{"--screenshot: the folder " + folder.string() + " does not exist"};
  }
  return o;
}

}  // namespace app
