#pragma once
// Scripts drive the headless game: one command per line, '#' starts a comment.
//   scene N | frames N | wait SECONDS | press SELECTOR | down SELECTOR | up SELECTOR
//   key NAME down|up | axis NAME VALUE | tilt X | teleport X Y Z YAW | teleport-to SELECTOR
//   set-key KEY VALUE | set-field Type.FIELD VALUE
//   expect SELECTOR active|inactive | expect-key KEY OP VALUE | expect-field Type.FIELD OP VALUE
//   expect-bearing SELECTOR X Z OP DEGREES
//   until SECONDS EXPECT-COMMAND (waits for it to hold; fails when it does not in time)
//   wait-until SECONDS EXPECT-COMMAND (waits for it to hold, at most SECONDS)
//   expect-event LINE (a line --log-events printed since the script began)
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vk {
class Engine;
}

namespace app {

// A script that cannot run (syntax) or whose check failed; status is the exit status.
struct ScriptError {
  int status;
  std::string message;
};

struct Command {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
  std::string text;  // the line as written, for messages
  long frames = 0;   // frames, wait and until: the frames to advance (at most), checked when read
  std::vector<Command> body;  // until: the check it waits for
};

class Script {
 public:
  // Reads and checks the whole file first; a syntax error throws ScriptError (status 2).
  Script(const std::filesystem::path& file, float dt);
  // Runs commands up to the next one that advances the game and returns its frame count, or -1
  // at the end of the script. A failed check throws ScriptError (status 1).
  long next(vk::Engine& engine);
  bool starts_with_scene() const;

 private:
  void run(const Command& c, vk::Engine& engine);
  void read(Command& c) const;
  void check(Command& c) const;
  [[noreturn]] void fail(const Command& c, const std::string& why, int status = 1) const;

  std::string file_;
  float dt_;
  std::vector<Command> commands_;
  size_t pc_ = 0;
  long waited_ = 0;  // frames the current until has waited
  std::map<std::string, int> held_;  // selectors held down by "down", with their touch ids
  int next_touch_ = 100;
  std::shared_ptr<std::vector<std::string>> events_;  // the event lines logged so far
};

}  // namespace app
