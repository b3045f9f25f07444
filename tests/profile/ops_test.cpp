/*
 * Compares the profile operations with a model of what each should write. The model is a map from
 * every catalogued key to its expected value, and small functions replay each operation's writes
 * on it. A typical test fills both the store and the map, runs the real operation and its model,
 * then compares all keys, so a missing write and an extra one both fail. The fixture keeps the
 * store in a temporary file and can reopen it as a new run of the game would.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "harness/TestWorld.h"
#include "platform/services/Device.h"
#include "platform/services/ProfileStore.h"
#include "profile/Catalogue.h"
#include "profile/Prefs.h"
#include "profile/ProfileOps.h"
#include "vehicle/BOOST_BUTTON.h"

namespace {

using profile::KeyType;

// The expected value of every catalogued key; ints are held exactly as floats.
using Values = std::map<std::string, float>;

// Gives a complete map, which write_all and expect_profile need because they look keys up with
// at().
Values every_key(float value) {
  Values v;
  for (const profile::Key& k : profile::all_keys()) v[k.name] = value;
  return v;
}

// The assertion keeps a misspelt name from being inserted: expect_profile walks the catalogue and
// would never look at such an entry. A failure leaves only this function, and the calling model
// carries on.
void put(Values& v, std::initializer_list<std::pair<const char*, float>> writes) {
  for (auto [key, value] : writes) {
    ASSERT_TRUE(v.count(key)) << key;
    v[key] = value;
  }
}

// Both ends are included, so 1 to 25 writes 25 keys. Names are not checked against the catalogue
// here.
void put_numbered(Values& v, const std::string& prefix, int first, int last, float value) {
  for (int n = first; n <= last; ++n) v[prefix + std::to_string(n)] = value;
}

// The lock value is 0 for levels 1, 13 and 25, the first of each dozen, and 1 for the others. The
// lock key of level 37 and the family's seeded flag are not written.
void put_seeded(Values& v, const profile::Family& f) {
  for (int n = 1; n <= 36; ++n) {
    v[profile::lock_key(f, n)] = (n == 1 || n == 13 || n == 25) ? 0 : 1;
    v[profile::place_key(f, n)] = 0;
  }
}

// Model of CHECK_ALL_ID, also used inside release1 and player_reset. It leaves _FIRST_1, _FIRST_2
// and _FIRST_111 at 1, which both of those then set back to 0.
void progress_reset(Values& v) {
  put_numbered(v, "MAX_SPEED_TEST", 1, 6, 0);
  put_numbered(v, "MAX_SPEED_TEST_PREVIOUS", 1, 6, 0);
  put_numbered(v, "BOOK", 1, 25, 0);
  for (const profile::Family& f : profile::kFamilies) put_seeded(v, f);
  put(v, {{"AFTER_LOADING", 0},
          {"MAP", 0},
          {"_FIRST_112", 0},
          {"_FIRST_1112", 0},
          {"OPEN_PARK", 0},
          {"OPEN_DRIFT", 0},
          {"OPEN_DRAG", 0},
          {"_FIRST_111", 1},
          {"_FIRST_2", 1},
          {"PROGRESS", 0},
          {"MAX_SPEED", 0},
          {"BRAKE", 0},
          {"STEER", 0},
          {"ENGINE", 0},
          {"XP", 0},
          {"PLAYER_LEVEL", 1},
          {"_FIRST_1", 1},
          {"STYLE", 0}});
}

// The reset has to come first: the list after it overwrites some of its values, such as _FIRST_1
// going from 1 to 0.
void release1(Values& v) {
  progress_reset(v);
  put(v, {{"VIBRATOR", 0},
          {"FILTERING", 0},
          {"AFTER_LOADING", 0},
          {"MAP", 0},
          {"MAX_SPEED", 0},
          {"BRAKE", 0},
          {"STEER", 0},
          {"ENGINE", 0},
          {"XP", 0},
          {"PLAYER_LEVEL", 1},
          {"PROGRESS", 0},
          {"LANGUAGE", 0},
          {"PLAY_FIRST_RELEASE", 1},
          {"_FIRST_1", 0},
          {"_FIRST_2", 0},
          {"_FIRST_111", 0},
          {"_FIRST_112", 0},
          {"TILT", 2},
          {"AUDIO_OUTPUT", 1},
          {"AUDIO_QUALITY", 1},
          {"OPEN_DRIFT", 0},
          {"OPEN_DRAG", 0},
          {"MASTER_VOLUME", 1},
          {"ENGINE_VOLUME", 0.6f},
          {"RADIO_VOLUME", 0.7f}});
}

void release7(Values& v) { put(v, {{"CONTROL_STYLE", 0}, {"PLAY_FIRST_RELEASE7", 1}}); }
void release5(Values& v) { put(v, {{"PLAY_FIRST_RELEASE5", 1}, {"RESOLUTION", 85}, {"FPS", 1}}); }
void release4(Values& v) { put(v, {{"PLAY_FIRST_RELEASE4", 1}, {"VIBRATOR", 0}, {"FILTERING", 0}}); }
void release3(Values& v) {
  put(v, {{"PLAY_FIRST_RELEASE3", 1}});
  // Seeds the rally family alone and doesn't write its seeded flag.
  put_seeded(v, profile::kRally);
}

// The screen size is a parameter because RES_X and RES_Y take it from the device. The _ZADANIE_
// run ends at 13 here and at 15 in player_reset; on a fresh store 14 and 15 read 0 anyway.
void first_launch(Values& v, int width, int height) {
  put_numbered(v, "ZADANIE_", 1, 15, 0);
  put_numbered(v, "_ZADANIE_", 1, 13, 0);
  put_numbered(v, "__ZADANIE_", 1, 11, 0);
  put(v, {{"RES_X", float(width)},
          {"RES_Y", float(height)},
          {"VIBRATOR", 0},
          {"FILTERING", 0},
          {"MAX_SPEED", 0},
          {"BRAKE", 0},
          {"STEER", 0},
          {"ENGINE", 0},
          {"COLOR", 0},
          {"RIMS", 0},
          {"XP", 0},
          {"PLAYER_LEVEL", 1},
          {"MASTER_VOLUME", 1},
          {"ENGINE_VOLUME", 0.6f},
          {"RADIO_VOLUME", 0.7f},
          {"PROGRESS", 0},
          {"TILT", 2},
          {"HANDS", 1},
          {"FPS", 1},
          {"STORY", 1},
          {"TEXTURE", 3},
          {"DISTANCE", 2},
          {"TERRAIN", 2},
          {"MOTION_BLUR", 0},
          {"BLOOM", 0},
          {"CONTROL", 0},
          {"HELP", 1},
          {"ABS", 1},
          {"TCS", 1},
          {"ESP", 1},
          {"ANIMALS", 1},
          {"GRASS", 1},
          {"TRAFFIC", 1},
          {"LAUNCH_FIRST_TIME", 1},
          {"BPAN", 0},
          {"GEAR", 0},
          {"DEFORM", 1},
          {"CAM", 0},
          {"RESOLUTION", 85},
          {"POLICE", 1}});
}

// Keys that first_launch writes but this list lacks, such as TRAFFIC, VIBRATOR, COLOR and RIMS,
// must keep their values through a settings reset.
void settings_reset(Values& v) {
  put(v, {{"MASTER_VOLUME", 1},
          {"ENGINE_VOLUME", 0.6f},
          {"RADIO_VOLUME", 0.7f},
          {"HANDS", 1},
          {"STORY", 1},
          {"TEXTURE", 3},
          {"ANIMALS", 1},
          {"TILT", 2},
          {"DISTANCE", 2},
          {"TERRAIN", 2},
          {"MOTION_BLUR", 0},
          {"BLOOM", 0},
          {"CONTROL", 0},
          {"HELP", 1},
          {"ABS", 1},
          {"TCS", 1},
          {"ESP", 1},
          {"GRASS", 1},
          {"GEAR", 0},
          {"FPS", 1},
          {"DEFORM", 1},
          {"CAM", 0},
          {"RESOLUTION", 85},
          {"POLICE", 1}});
}

void player_reset(Values& v) {
  put_numbered(v, "ZADANIE_", 1, 15, 0);
  put_numbered(v, "_ZADANIE_", 1, 15, 0);
  put_numbered(v, "__ZADANIE_", 1, 11, 0);
  // Runs before the list below, which takes the three _FIRST_ flags set to 1 here back to 0.
  progress_reset(v);
  put_numbered(v, "PP", 0, 29, 0);
  put(v, {{"XP", 0},
          {"PLAYER_LEVEL", 1},
          {"MAX_SPEED", 0},
          {"BRAKE", 0},
          {"STEER", 0},
          {"ENGINE", 0},
          {"PROGRESS", 0},
          {"_FIRST_1", 0},
          {"_FIRST_2", 0},
          {"_FIRST_111", 0},
          {"_FIRST_112", 0},
          {"DRIFT_BESTSCORE", 0},
          {"RALLY_BESTMIN", 0},
          {"RALLY_BESTSEC", 0},
          {"RALLY_BESTMSEC", 0},
          {"RALLY_REC", 0}});
}

// A profile where every key holds a value that no operation writes, so any write shows.
constexpr float kUntouched = 7;

// Writes each key with its catalogued type, since prefs refuses the other one. A map that lacks a
// key makes at() throw.
void write_all(const Values& v) {
  for (const profile::Key& k : profile::all_keys()) {
    if (k.type == KeyType::Int)
      prefs::set_int(k.name, static_cast<int>(v.at(k.name)));
    else
      prefs::set_float(k.name, v.at(k.name));
  }
}

// Floats are compared exactly. That works because values such as 0.6f are stored and read back
// without any arithmetic.
void expect_profile(const Values& expected) {
  for (const profile::Key& k : profile::all_keys()) {
    float got =
        k.type == KeyType::Int ? static_cast<float>(prefs::get_int(k.name)) : prefs::get_float(k.name);
    EXPECT_EQ(got, expected.at(k.name)) << k.name;
  }
}

class ProfileOps : public ::testing::Test {
 protected:
  // Ends the current world and starts another on the same file, like quitting and launching again.
  // Anything not saved before the call can't be relied on afterwards.
  void open() {
    // The old world must be gone before the new one is built. Assignment alone would construct the
    // new world first, and two would have the file open at once.
    world_.reset();
    world_ = std::make_unique<vkt::TestWorld>(vkt::WorldOptions{.real_assets = false, .profile = file()});
    // The size that first_launch is given in the fresh store test, so it has to be set before
    // menu_start runs.
    world_->device().set_screen_size(1920, 1080);
  }
  vkt::TestWorld& w() { return *world_; }
  std::filesystem::path file() const { return dir_ / "profile.db"; }

  void SetUp() override { open(); }

  // Declared before world_ and so destroyed after it: the store closes while its directory still
  // exists.
  vkt::TempDir dir_;
  std::unique_ptr<vkt::TestWorld> world_;
};

TEST_F(ProfileOps, FreshStoreAfterTheFirstMenuStart) {
  profile::MenuStart start = profile::menu_start();
  EXPECT_EQ(profile::clamp_progress(), 0.0f);
  EXPECT_TRUE(start.first_launch);
  EXPECT_TRUE(start.release1);

  // The whole profile: launch and migration flags 1, LANGUAGE 0, four families seeded by the
  // progress reset with their seeded flags back at 0, the rally family seeded, the welcome flag
  // PLAY_FIRST_RELEASE6 still 0 for the menu to handle.
  Values expected = every_key(0);
  // The models are laid over one another in this order, and where their lists overlap the last
  // value stands.
  first_launch(expected, 1920, 1080);
  release7(expected);
  release5(expected);
  release4(expected);
  release1(expected);
  release3(expected);
  expect_profile(expected);
  // The progress reset sets some of these to 1, so zeros here show that release1 clears them after
  // the reset and not before.
  for (const char* flag : {"_FIRST_1", "_FIRST_2", "_FIRST_111", "_FIRST_112", "_FIRST_1112"})
    EXPECT_EQ(prefs::get_int(flag), 0) << flag;
  // Two spot checks of seeding: level 13 opens a dozen and gets 0, while race 2 gets 1.
  EXPECT_EQ(prefs::get_int("LEVEL13"), 0);
  EXPECT_EQ(prefs::get_int("RALLY_RACE2"), 1);

  // The next start finds everything done and leaves the player's choices alone.
  prefs::set_int("TEXTURE", 1);
  // Both flags are stored as 1 by now, so a repeated first launch would show up as TEXTURE going
  // back to 3.
  start = profile::menu_start();
  EXPECT_FALSE(start.first_launch);
  EXPECT_FALSE(start.release1);
  EXPECT_EQ(prefs::get_int("TEXTURE"), 1);
}

TEST_F(ProfileOps, EachMigrationRunsAloneWhileItsFlagReadsZero) {
  struct Case {
    const char* flag;
    // Model of the writes expected from this one migration.
    void (*writes)(Values&);
    // Expected return value of release_migrations, true only when the PLAY_FIRST_RELEASE step ran.
    bool release1;
  };
  const Case cases[] = {
      {"PLAY_FIRST_RELEASE7", release7, false}, {"PLAY_FIRST_RELEASE5", release5, false},
      {"PLAY_FIRST_RELEASE4", release4, false}, {"PLAY_FIRST_RELEASE", release1, true},
      {"PLAY_FIRST_RELEASE3", release3, false},
  };
  const char* flags[] = {"PLAY_FIRST_RELEASE7", "PLAY_FIRST_RELEASE5", "PLAY_FIRST_RELEASE4",
                         "PLAY_FIRST_RELEASE", "PLAY_FIRST_RELEASE3"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    // Each case rewrites the whole profile, so nothing remains from the case before. Every flag is
    // set to 1 except the one tested, which leaves a single migration due.
    Values before = every_key(kUntouched);
    for (const char* f : flags) before[f] = 1;
    before[c.flag] = 0;
    write_all(before);
    EXPECT_EQ(profile::release_migrations(), c.release1);
    // Starting from the stored values means that all keys outside the migration's list, including
    // the other flags, must come through unchanged.
    Values expected = before;
    c.writes(expected);
    expect_profile(expected);
  }
}

TEST_F(ProfileOps, OlderReleaseStoreLosesProgressAndKeepsSettings) {
  // Marks the first launch as done. PLAY_FIRST_RELEASE is left unwritten and reads 0, so the
  // release1 migration is the only one still due.
  prefs::set_int("LAUNCH_FIRST_TIME", 1);
  for (const char* f :
       {"PLAY_FIRST_RELEASE3", "PLAY_FIRST_RELEASE4", "PLAY_FIRST_RELEASE5", "PLAY_FIRST_RELEASE7"})
    prefs::set_int(f, 1);
  // Progress of the older release.
  prefs::set_int("LEVEL2", 0);
  // Progress values are chosen to differ from what seeding writes: LEVEL2 holds 0 and must become
  // 1, PLACE1 holds 1 and must become 0.
  prefs::set_int("PLACE1", 1);
  prefs::set_int("RACE14", 0);
  prefs::set_int("DRIFT_PLACE3", 2);
  prefs::set_int("DRAG25", 1);
  prefs::set_int("BOOK3", 1);
  prefs::set_int("MAX_SPEED", 5);
  prefs::set_int("ENGINE", 3);
  prefs::set_int("PLAYER_LEVEL", 7);
  prefs::set_float("XP", 0.5f);
  prefs::set_float("PROGRESS", 42.5f);
  // Settings, of which the migration rewrites only LANGUAGE, TILT, the volumes and VIBRATOR.
  prefs::set_int("TEXTURE", 1);
  prefs::set_int("HANDS", 0);
  prefs::set_int("TRAFFIC", 0);
  prefs::set_int("CONTROL", 2);
  prefs::set_int("COLOR", 4);
  prefs::set_int("LANGUAGE", 1);
  prefs::set_int("TILT", 3);
  prefs::set_float("MASTER_VOLUME", 0.3f);
  // Kept by every reset but the player's own.
  prefs::set_int("CARCAS", 6);
  prefs::set_int("WINTER_PAZL", 9);
  prefs::set_int("ZADANIE_3", 1);
  // Saving and reopening makes menu_start work on what the file holds, not on values left in
  // memory.
  ASSERT_TRUE(prefs::save());
  open();

  profile::MenuStart start = profile::menu_start();
  EXPECT_FALSE(start.first_launch);
  EXPECT_TRUE(start.release1);

  EXPECT_EQ(prefs::get_int("LEVEL2"), 1);
  EXPECT_EQ(prefs::get_int("PLACE1"), 0);
  EXPECT_EQ(prefs::get_int("RACE14"), 1);
  EXPECT_EQ(prefs::get_int("DRIFT_PLACE3"), 0);
  // DRAG25 goes to 0 while RACE14 goes to 1, because 25 is the first of a dozen and 14 is not.
  EXPECT_EQ(prefs::get_int("DRAG25"), 0);
  EXPECT_EQ(prefs::get_int("BOOK3"), 0);
  EXPECT_EQ(prefs::get_int("MAX_SPEED"), 0);
  EXPECT_EQ(prefs::get_int("ENGINE"), 0);
  EXPECT_EQ(prefs::get_int("PLAYER_LEVEL"), 1);
  EXPECT_EQ(prefs::get_float("XP"), 0.0f);
  EXPECT_EQ(prefs::get_float("PROGRESS"), 0.0f);
  EXPECT_EQ(prefs::get_int("LANGUAGE"), 0);
  EXPECT_EQ(prefs::get_int("TILT"), 2);
  EXPECT_EQ(prefs::get_float("MASTER_VOLUME"), 1.0f);
  EXPECT_EQ(prefs::get_int("PLAY_FIRST_RELEASE"), 1);

  EXPECT_EQ(prefs::get_int("TEXTURE"), 1);
  EXPECT_EQ(prefs::get_int("HANDS"), 0);
  EXPECT_EQ(prefs::get_int("TRAFFIC"), 0);
  EXPECT_EQ(prefs::get_int("CONTROL"), 2);
  EXPECT_EQ(prefs::get_int("COLOR"), 4);
  EXPECT_EQ(prefs::get_int("CARCAS"), 6);
  EXPECT_EQ(prefs::get_int("WINTER_PAZL"), 9);
  EXPECT_EQ(prefs::get_int("ZADANIE_3"), 1);
}

TEST_F(ProfileOps, ProgressResetSeedsEveryFamilyAndTouchesNothingElse) {
  Values expected = every_key(kUntouched);
  write_all(expected);
  // Must write exactly what progress_reset models. Unlike the two CLEAR_ operations, it doesn't
  // ask the engine to quit.
  profile::CHECK_ALL_ID();
  progress_reset(expected);
  expect_profile(expected);
  EXPECT_FALSE(w().engine().quit_requested());
}

TEST_F(ProfileOps, SeedingAFamilyLeavesItsFlagAndTheOthersAlone) {
  Values expected = every_key(kUntouched);
  write_all(expected);
  profile::seed_family(profile::kDrift);
  // The drift family's seeded flag and its lock key for level 37 stay at 7, as do all keys of the
  // other families.
  put_seeded(expected, profile::kDrift);
  expect_profile(expected);
}

TEST_F(ProfileOps, SettingsResetWritesItsListSavesAndQuits) {
  Values expected = every_key(kUntouched);
  write_all(expected);
  profile::CLEAR_CONFIG();
  settings_reset(expected);
  expect_profile(expected);
  EXPECT_TRUE(w().engine().quit_requested());
  // A clean store means the operation saved by itself; the reopening below confirms that the
  // values reached the file.
  EXPECT_FALSE(w().profile().dirty());

  open();  // the next run of the game
  expect_profile(expected);
}

TEST_F(ProfileOps, PlayerDataResetKeepsBodyAndPuzzleCountSavesAndQuits) {
  // Set to a nonzero value first, so that the check for 0 further down can only pass if the
  // operation clears it.
  BOOST_BUTTON::CHECK_REALTIME = 1;
  Values expected = every_key(kUntouched);
  write_all(expected);
  profile::CLEAR_PLAYER_DATA();
  player_reset(expected);
  expect_profile(expected);
  // Both keys are already covered by the full comparison. Naming them here pins down that they
  // survive even the widest reset.
  EXPECT_EQ(prefs::get_int("CARCAS"), kUntouched);
  EXPECT_EQ(prefs::get_int("WINTER_PAZL"), kUntouched);
  EXPECT_EQ(BOOST_BUTTON::CHECK_REALTIME, 0);
  EXPECT_TRUE(w().engine().quit_requested());
  EXPECT_FALSE(w().profile().dirty());

  open();
  expect_profile(expected);
}

TEST_F(ProfileOps, ProgressAboveOneHundredIsClampedAndWrittenBack) {
  struct Case {
    float stored, shown;
  };
  // 100.4 and 101.5 both become 100, so values above the limit are cut to it. 100 itself and
  // 12.345 come back exactly as stored, with no rounding.
  for (Case c : {Case{101.5f, 100.0f}, Case{100.4f, 100.0f}, Case{100.0f, 100.0f}, Case{12.345f, 12.345f}}) {
    prefs::set_float("PROGRESS", c.stored);
    EXPECT_EQ(profile::clamp_progress(), c.shown) << c.stored;
    // The stored value must match the returned one, since later readers fetch the key without
    // going through the clamp.
    EXPECT_EQ(prefs::get_float("PROGRESS"), c.shown) << c.stored;
  }
}

TEST_F(ProfileOps, StoredProgressOf101AndAHalfReadsOneHundredAfterTheMenuStart) {
  // Gets the first launch and the migrations out of the way. Left to the second start, they would
  // set PROGRESS to 0 and there would be nothing to clamp.
  profile::menu_start();
  prefs::set_float("PROGRESS", 101.5f);
  ASSERT_TRUE(prefs::save());
  open();
  profile::menu_start();
  profile::clamp_progress();
  EXPECT_EQ(prefs::get_float("PROGRESS"), 100.0f);
}

}  // namespace
