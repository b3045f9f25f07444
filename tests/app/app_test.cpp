// The velkor binary as a user runs it: command line, exit status, messages, profile tool, scripts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

#include "harness/TestWorld.h"
#include "platform/services/ProfileStore.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// The status stays -1 when the program did not exit by itself, for example when a signal ended it,
// so it matches no expected exit code.
struct Outcome {
  int status = -1;
  std::string out, err;
};

// A file that cannot be opened gives an empty string, so a lost output file shows up as a failed
// text match.
std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Outcome velkor(const std::vector<std::string>& args, const vkt::TempDir& dir,
               const std::vector<std::string>& unset = {}) {
  std::filesystem::path out = dir / "stdout", err = dir / "stderr";
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    std::string bin = VELKOR_BINARY;
    argv.push_back(bin.data());
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
    setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    for (const auto& name : unset) unsetenv(name.c_str());
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  int st = 0;
  waitpid(pid, &st, 0);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, slurp(out), slurp(err)};
}

void write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// One second must give exactly 60 frames, so a headless run advances by a fixed 1/60 s whatever
// the machine's speed.
TEST(App, HeadlessRunPrintsFramesAndTime) {
  vkt::TempDir d;
  Outcome r = velkor({"--headless", "--scene", "0", "--seconds", "1", "--log-events", "--profile", (d / "p.db").string()}, d);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("scene 0\n"));
  EXPECT_THAT(r.out, HasSubstr("frames 60 time 1\n"));
}

TEST(App, WithoutADisplayTheWindowModeRefusesToRunInvisibly) {
  vkt::TempDir d;
  Outcome r = velkor({"--seconds", "1", "--offline", "--profile", (d / "p.db").string()}, d,
                     {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_THAT(r.err, HasSubstr("no display (use --headless to play without a window)"));
}

TEST(App, DefaultProfileLivesUnderXdgDataHome) {
  vkt::TempDir d;
  Outcome r = velkor({"--headless", "--frames", "1"}, d);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(d / "xdg" / "velkor" / "profile.db"));
}

TEST(App, BadCommandLinesExitTwo) {
  vkt::TempDir d;
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--scene", "9", "--headless"}, "--scene must be 0-6"},
      {{"--frames"}, "--frames needs a value"},
      {{"--bogus"}, "unknown argument"},
      {{"--frames", "1", "--seconds", "1"}, "not both"},
      {{"--headless", "--seconds", "inf"}, "--seconds must be a finite number"},
      {{"--headless", "--seconds", "1e300"}, "--seconds asks for more than 10000000 frames"},
      {{"--headless", "--dt", "1e-45"}, "--dt must be 0.0001 to 1 seconds"},
      {{"--headless", "--frames", "10000000000000000000"}, "--frames needs a number"},
      {{"--headless", "--frames", "20000000"}, "--frames must be 0 to 10000000"},
      {{"--headless", "--script", d.path().string()}, "is a folder, not a script"},
      {{"--headless", "--frames", "1", "--screenshot", (d / "nowhere" / "shot.png").string()}, "does not exist"},
      {{"--frames", "1", "--screenshot", (d / "nowhere" / "shot.png").string()}, "does not exist"},
  };
  for (const Case& c : cases) {
    Outcome r = velkor(c.args, d);
    EXPECT_EQ(r.status, 2) << c.message;
    EXPECT_THAT(r.err, testing::StartsWith("velkor: "));
    EXPECT_THAT(r.err, HasSubstr(c.message));
  }
}

// Each case breaks one thing in an otherwise valid scene, and the message must lead to it: A/B is
// the object path from parent to child, and on_click[0] is the index within a list field.
TEST(App, BadSceneFileExitsTwoNamingFileObjectAndField) {
  vkt::TempDir d;
  struct Case {
    std::string objects, message;
  } cases[] = {
      {R"([{"name": "A", "components": [{"type": "Nope"}]}])", "0_bad.json: A: unknown component type \"Nope\""},
      {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Button", "fields": {"bogus": 1}}]}]}])",
       "0_bad.json: A/B: Button.bogus: unknown field"},
      {R"([{"name": "A", "components": [{"type": "Button", "fields": {"interactable": 3}}]}])",
       "A: Button.interactable: expected true or false"},
      {R"([{"name": "A", "components": [{"type": "Button", "fields": {"on_click": [{"target": "A/X", "component": "Button", "handler": "x"}]}}]}])",
       "A: Button.on_click[0]: dangling reference \"A/X\""},
  };
  for (const Case& c : cases) {
    // The same file is rewritten for each case, so the assets directory holds one scene at a time,
    // number 0 by its name.
    write(d / "assets" / "scenes" / "0_bad.json", "{\"objects\": " + c.objects + "}");
    Outcome r = velkor({"--headless", "--frames", "1", "--assets", (d / "assets").string(), "--profile", (d / "p.db").string()}, d);
    EXPECT_EQ(r.status, 2) << c.objects;
    EXPECT_THAT(r.err, HasSubstr(c.message));
  }
  // Only scene 0 has a file in this directory, so asking for 5 must fail before any frame runs.
  Outcome missing = velkor({"--headless", "--scene", "5", "--frames", "1", "--assets", (d / "assets").string(),
                           "--profile", (d / "p.db").string()},
                          d);
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.err, HasSubstr("no scene file for scene 5"));
}

TEST(App, ProfileFileOfRandomBytesStartsFreshAndKeepsTheBadFileAside) {
  vkt::TempDir d;
  std::string junk(4096, '\0');
  // A fixed formula instead of a random source keeps the bytes the same in every run; they begin
  // 13, 151, 38.
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 7919 + 13) % 251);
  write(d / "p.db", junk);
  Outcome r = velkor({"--headless", "--frames", "2", "--profile", (d / "p.db").string()}, d);
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.err, HasSubstr("warning"));
  // Exactly one renamed copy must exist and match the junk byte for byte, which shows that the bad
  // profile was moved aside and not altered.
  int aside = 0;
  for (auto& f : std::filesystem::directory_iterator(d.path()))
    if (f.path().filename().string().starts_with("p.db.corrupt-")) {
      ++aside;
      EXPECT_EQ(slurp(f.path()), junk);
    }
  EXPECT_EQ(aside, 1);
}

// Every call is a separate process, so a value read back by get or list must have reached the
// profile file.
TEST(App, ProfileToolSetsGetsListsAndRefusesWrongTypes) {
  vkt::TempDir d;
  std::string db = (d / "p.db").string();
  EXPECT_EQ(velkor({"profile", "set", "LANGUAGE", "1", "--profile", db}, d).status, 0);
  EXPECT_EQ(velkor({"profile", "set", "PROGRESS", "12.5", "--profile", db}, d).status, 0);
  Outcome get = velkor({"profile", "get", "LANGUAGE", "--profile", db}, d);
  EXPECT_EQ(get.status, 0);
  EXPECT_EQ(get.out, "1\n");
  Outcome list = velkor({"profile", "list", "--profile", db}, d);
  EXPECT_THAT(list.out, HasSubstr("LANGUAGE 1\n"));
  EXPECT_THAT(list.out, HasSubstr("PROGRESS 12.5\n"));
  Outcome wrong = velkor({"profile", "set", "LANGUAGE", "1.5", "--profile", db}, d);
  EXPECT_EQ(wrong.status, 2);
  EXPECT_THAT(wrong.err, HasSubstr("LANGUAGE"));
  Outcome unknown = velkor({"profile", "set", "NO_SUCH_KEY", "1", "--profile", db}, d);
  EXPECT_EQ(unknown.status, 2);
  // The refused 1.5 must leave the earlier value in place.
  EXPECT_EQ(velkor({"profile", "get", "LANGUAGE", "--profile", db}, d).out, "1\n");
}

TEST(App, ScriptChecksFailWithTheLineAndSyntaxErrorsExitTwo) {
  vkt::TempDir d;
  std::string db = (d / "p.db").string();
  write(d / "ok.txt", "# comment\nset-key LANGUAGE 1\nframes 3\nexpect-key LANGUAGE == 1\nwait 0.5\n");
  Outcome ok = velkor({"--headless", "--log-events", "--profile", db, "--script", (d / "ok.txt").string()}, d);
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_THAT(ok.out, HasSubstr("frames 33 time 0.55"));

  write(d / "fail.txt", "frames 1\nexpect-key LANGUAGE == 7\n");
  Outcome fail = velkor({"--headless", "--profile", db, "--script", (d / "fail.txt").string()}, d);
  EXPECT_EQ(fail.status, 1);
  EXPECT_THAT(fail.err, HasSubstr("fail.txt:2:"));

  write(d / "press.txt", "press UI/NOWHERE\n");
  EXPECT_EQ(velkor({"--headless", "--profile", db, "--script", (d / "press.txt").string()}, d).status, 1);

  write(d / "far.txt", "frames 1\naxis Vertical 1e300\n");
  Outcome far = velkor({"--headless", "--profile", db, "--script", (d / "far.txt").string()}, d);
  EXPECT_EQ(far.status, 1);
  EXPECT_THAT(far.err, HasSubstr("far.txt:2: axis Vertical 1e300: \"1e300\" is not a number a float can hold"));

  // set-field writes an instance's field when the type has no class-wide one by that name.
  write(d / "field.txt", "scene 0\nframes 2\nset-field MENU_MANAGER.PROGRESS_ 0.25\n"
                         "expect-field MENU_MANAGER.PROGRESS_ == 0.25\nset-field MENU_MANAGER.NOPE 1\n");
  Outcome field = velkor({"--headless", "--profile", db, "--script", (d / "field.txt").string()}, d);
  EXPECT_EQ(field.status, 1) << field.err;
  EXPECT_THAT(field.err, HasSubstr("field.txt:5: set-field MENU_MANAGER.NOPE 1: no field NOPE"));

  // expect-event reads the lines --log-events printed so far, and needs them printed.
  write(d / "event.txt", "frames 2\nexpect-event scene 0\nexpect-event achievement none\n");
  Outcome event = velkor({"--headless", "--log-events", "--profile", db, "--script", (d / "event.txt").string()}, d);
  EXPECT_EQ(event.status, 1);
  EXPECT_THAT(event.out, HasSubstr("scene 0\n"));
  EXPECT_THAT(event.err, HasSubstr("event.txt:3: expect-event achievement none: no event"));
  Outcome unlogged = velkor({"--headless", "--profile", db, "--script", (d / "event.txt").string()}, d);
  EXPECT_THAT(unlogged.err, HasSubstr("event.txt:2: expect-event scene 0: needs --log-events"));

  write(d / "syntax.txt", "frames 1\nfly away\n");
  Outcome syntax = velkor({"--headless", "--profile", db, "--script", (d / "syntax.txt").string()}, d);
  EXPECT_EQ(syntax.status, 2);
  EXPECT_THAT(syntax.err, HasSubstr("syntax.txt:2: unknown command \"fly\""));
}

// What a player sees, checked by a script: a wrong text or a car placed elsewhere fails naming
// what is there; the event log has a line for each sound that starts.
TEST(App, ScriptsReadTextsPlacesAndSounds) {
  vkt::TempDir d;
  std::string db = (d / "p.db").string();
  write(d / "tap.txt", "set-key LAUNCH_FIRST_TIME 1\nscene 0\nwait 3\ntap UI/WELCOME_TAP\nframes 2\n"
                       "expect UI/MAIN_MENU_WIN active\nturn CAR 200\nexpect-heading CAR 200 0.5\n");
  Outcome tap = velkor({"--headless", "--log-events", "--profile", db, "--script", (d / "tap.txt").string()}, d);
  EXPECT_EQ(tap.status, 0) << tap.err;
  EXPECT_THAT(tap.out, HasSubstr("sound MENU_CLICK\n"));

  write(d / "text.txt", "set-key LAUNCH_FIRST_TIME 1\nscene 0\nframes 3\n"
                        "expect-text UI/WELCOME_TAP/WELCO_TEXT == \"Tap to start\"\n");
  Outcome text = velkor({"--headless", "--profile", db, "--script", (d / "text.txt").string()}, d);
  EXPECT_EQ(text.status, 1);
  EXPECT_THAT(text.err, HasSubstr("the text is \"Loading...\""));
}

// A script waits for what a player waits for: until fails naming its check once the time is up,
// wait-until goes on; the bearing of a point is where a driver would steer to reach it.
TEST(App, ScriptsWaitForAConditionAndSteerByBearing) {
  vkt::TempDir d;
  auto run = [&](const std::string& script) {
    write(d / "s.txt", script);
    std::filesystem::remove(d / "p.db");
    return velkor({"--headless", "--profile", (d / "p.db").string(), "--script", (d / "s.txt").string()}, d);
  };
  // The tap prompt's second text shows once its fade has ended, about 1.5 s in.
  const std::string menu = "set-key LAUNCH_FIRST_TIME 1\nscene 0\n";
  Outcome waited = run(menu + "expect UI/WELCOME_TAP/WELCO_TEXT2 inactive\nuntil 5 expect UI/WELCOME_TAP/WELCO_TEXT2 active\n");
  EXPECT_EQ(waited.status, 0) << waited.err;
  Outcome late = run(menu + "until 0.5 expect UI/WELCOME_TAP/WELCO_TEXT2 active\n");
  EXPECT_EQ(late.status, 1);
  EXPECT_THAT(late.err, HasSubstr("s.txt:3: until 0.5 expect UI/WELCOME_TAP/WELCO_TEXT2 active: "
                                  "\"UI/WELCOME_TAP/WELCO_TEXT2\" is inactive (waited 0.5 s)"));
  Outcome on = run(menu + "wait-until 0.5 expect UI/WELCOME_TAP/WELCO_TEXT2 active\n"
                          "expect UI/WELCOME_TAP/WELCO_TEXT2 inactive\n");
  EXPECT_EQ(on.status, 0) << on.err;

  // The car faces +z (yaw 0): a point ahead and to the right lies at +45 degrees, one to the left
  // at -45, one behind it near 180.
  const std::string car = "scene 2\nframes 2\nteleport 0 0.3 0 0\nframes 1\n";
  Outcome bearing = run(car + "expect-bearing PLAYER_CAR 20 20 > 44\nexpect-bearing PLAYER_CAR 20 20 < 46\n"
                              "expect-bearing PLAYER_CAR -20 20 < -44\nexpect-bearing PLAYER_CAR 1 -50 > 170\n"
                              "expect-bearing PLAYER_CAR -20 20 > 0\n");
  EXPECT_EQ(bearing.status, 1);
  EXPECT_THAT(bearing.err, HasSubstr("s.txt:9: expect-bearing PLAYER_CAR -20 20 > 0: the point lies at -4"));
}

// A count or value that cannot be meant stops the script before its first frame (exit 2, naming
// the line), so it never skips the checks after it.
TEST(App, ScriptCountsAndValuesOutOfRangeExitTwoNamingTheLine) {
  vkt::TempDir d;
  const std::string deep = std::string(65, '[') + std::string(65, ']');
  const std::pair<std::string, std::string> cases[] = {
      {"frames 1e19", "more than 10000000 frames at once"},
      {"wait 1e300", "more than 10000000 frames at once"},
      {"frames 2.5", "needs a whole number of frames"},
      {"frames -1", "needs a non-negative number"},
      {"scene 7", "needs a scene number 0-6"},
      {"scene 2.5", "needs a scene number 0-6"},
      {"set-field GAME_MANAGER.PARKOVKA_LEVEL_ID 1e309", "number out of range: 1e309"},
      {"expect-field GAME_MANAGER.PARKOVKA_LEVEL_ID == " + deep, "nested deeper than 64 levels"},
      {"until 1 key up down", "until needs an expect command to wait for"},
      {"wait-until 1e300 expect UI active", "more than 10000000 frames at once"},
  };
  for (const auto& [line, message] : cases) {
    write(d / "bad.txt", "frames 1\n" + line + "\nexpect-key LANGUAGE == 7\n");
    Outcome r = velkor({"--headless", "--profile", (d / "p.db").string(), "--script", (d / "bad.txt").string()}, d);
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_THAT(r.err, HasSubstr("bad.txt:2: " + line + ": "));
    EXPECT_THAT(r.err, HasSubstr(message));
  }
}

TEST(App, ProfileToolRefusesValuesTheKeyCannotHold) {
  vkt::TempDir d;
  std::string db = (d / "p.db").string();
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"RES_X", "30000000"}, "RES_X holds 0 to 16384, not 30000000"},
      {{"RESOLUTION", "-2147483648"}, "RESOLUTION holds 0 to 110, not -2147483648"},
      {{"LANGUAGE", "5000000000"}, "LANGUAGE holds -2147483648 to 2147483647, not 5000000000"},
      {{"PROGRESS", "1e300"}, "PROGRESS holds"},
      {{"PROGRESS", "nan"}, "PROGRESS holds a number, not \"nan\""},
  };
  for (const auto& [kv, message] : cases) {
    Outcome r = velkor({"profile", "set", kv[0], kv[1], "--profile", db}, d);
    EXPECT_EQ(r.status, 2) << message;
    EXPECT_THAT(r.err, HasSubstr(message));
  }
  EXPECT_EQ(velkor({"profile", "set", "RES_X", "1920", "--profile", db}, d).status, 0);
  EXPECT_EQ(velkor({"profile", "get", "RES_X", "--profile", db}, d).out, "1920\n");
}

// Values the game never writes, put into the file by hand: the menu's resolution arithmetic must
// not overflow on them (the sanitizer build stops on it).
TEST(App, OutOfRangeProfileValuesAreClampedWhenTheGameReadsThem) {
  vkt::TempDir d;
  {
    vk::ProfileStore store(d / "p.db");
    store.set_int("RES_X", 30000000);
    store.set_int("RES_Y", 30000000);
    store.set_int("RESOLUTION", INT_MIN);
    ASSERT_TRUE(store.save());
  }
  Outcome r = velkor({"--headless", "--frames", "5", "--profile", (d / "p.db").string()}, d);
  EXPECT_EQ(r.status, 0) << r.err;
}

// Reading reports damage and changes nothing; the game, which writes, moves the file aside.
TEST(App, ProfileToolReportsDamageWithoutMovingTheFile) {
  vkt::TempDir d;
  const std::filesystem::path db = d / "p.db";
  write(db, "not a database, and not empty either");
  for (const char* verb : {"list", "get"}) {
    std::vector<std::string> args = {"profile", verb};
    if (verb == std::string("get")) args.push_back("LANGUAGE");
    args.insert(args.end(), {"--profile", db.string()});
    Outcome r = velkor(args, d);
    EXPECT_EQ(r.status, 2) << verb;
    EXPECT_THAT(r.err, HasSubstr("the profile " + db.string() + " cannot be read: "));
    EXPECT_EQ(slurp(db), "not a database, and not empty either");
  }
  std::filesystem::remove(db);
  std::filesystem::create_directory(db);
  Outcome folder = velkor({"profile", "list", "--profile", db.string()}, d);
  EXPECT_EQ(folder.status, 2);
  EXPECT_THAT(folder.err, HasSubstr("it is a folder, not a file"));
}

// A restart from the phone ends the old scene at once: the car still standing in the bay must not
// finish, score and save the run a second time in the frame before the reload.
TEST(App, RestartAfterAWinScoresTheRunOnce) {
  vkt::TempDir d;
  write(d / "restart.txt", slurp(std::filesystem::path(VELKOR_SOURCE_DIR) / "tests/e2e/parking.txt") +
                               "press GAME_MANAGER.CLOSE_WIN_PARKOVKA\n"
                               "key escape down\nframes 1\nkey escape up\nframes 1\n"
                               "press GAME_MANAGER.RESTART_PHONE\npress GAME_MANAGER.RESTART_PHONE_YES\nframes 3\n");
  Outcome r = velkor({"--headless", "--seed", "1", "--log-events", "--profile", (d / "p.db").string(), "--script",
                      (d / "restart.txt").string()},
                     d);
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t restart = r.out.find("press GAME_MANAGER.RESTART_PHONE_YES\n");
  ASSERT_NE(restart, std::string::npos) << r.out;
  EXPECT_THAT(r.out.substr(0, restart), HasSubstr("FINISH\n"));
  EXPECT_THAT(r.out.substr(restart), Not(HasSubstr("FINISH\n")));
  EXPECT_THAT(r.out.substr(restart), HasSubstr("scene 2\n"));
}

}  // namespace
