#include "profile/Catalogue.h"

#include <gtest/gtest.h>

#include <climits>

#include <optional>
#include <set>

#include "harness/TestWorld.h"
#include "platform/services/ProfileStore.h"
#include "platform/services/Services.h"
#include "profile/Prefs.h"

namespace {

using profile::KeyType;

// Gives the type a key must be refused with.
KeyType other(KeyType t) { return t == KeyType::Int ? KeyType::Float : KeyType::Int; }

TEST(Catalogue, KeysNamedByTheGameHaveTheirTypes) {
  struct Case {
    const char* key;
    // Empty when the name is not in the catalogue.
    std::optional<KeyType> type;
  };
  // Numbered names are tested at the ends of their ranges: PP0 and PP29 are keys and PP30 is not,
  // BOOK25 is and BOOK0 and BOOK26 are not. Matching is exact, so level1 in lower case is unknown.
  const Case cases[] = {
      {"MASTER_VOLUME", KeyType::Float},
      {"RADIO_VOLUME", KeyType::Float},
      {"PROGRESS", KeyType::Float},
      {"XP", KeyType::Float},
      {"RALLY_REC", KeyType::Float},
      {"RALLY_BESTMSEC", KeyType::Float},
      {"RES_X", KeyType::Int},
      {"RES_Y", KeyType::Int},
      {"WEATHERS", KeyType::Int},
      {"BRELOK", KeyType::Int},
      {"CARCAS", KeyType::Int},
      {"DRIFT_BESTSCORE", KeyType::Int},
      {"_FIRST_1", KeyType::Int},
      {"_FIRST_1112", KeyType::Int},
      {"LEVEL1", KeyType::Int},
      {"PLACE36", KeyType::Int},
      {"RALLY_RACE37", KeyType::Int},
      {"RALLY_PLACE_RACE36", KeyType::Int},
      {"DRIFT_PLACE12", KeyType::Int},
      {"PLACE_RACE1", KeyType::Int},
      {"ZADANIE_15", KeyType::Int},
      {"_ZADANIE_12", KeyType::Int},
      {"_ZADANIE_15", KeyType::Int},
      {"__ZADANIE_11", KeyType::Int},
      {"BOOK25", KeyType::Int},
      {"PP0", KeyType::Int},
      {"PP29", KeyType::Int},
      {"PLAY_FIRST_RELEASE", KeyType::Int},
      {"PLAY_FIRST_RELEASE6", KeyType::Int},
      {"MAX_SPEED_TEST_PREVIOUS1", KeyType::Int},
      {"MAX_SPEED_TEST6", KeyType::Int},
      {"AUDIO_QUALITY", KeyType::Int},
      // Not keys of this game.
      {"__ZADANIE_12", std::nullopt},
      {"ZADANIE_0", std::nullopt},
      {"BOOK0", std::nullopt},
      {"BOOK26", std::nullopt},
      {"PP30", std::nullopt},
      {"LEVEL0", std::nullopt},
      {"LEVEL38", std::nullopt},
      {"PLACE37", std::nullopt},
      {"PLAY_FIRST_RELEASE2", std::nullopt},
      {"LANGUNAGE", std::nullopt},
      {"level1", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(profile::key_type(c.key), c.type) << c.key;
}

TEST(Catalogue, FamiliesCoverThirtySixLevelsAndTheOneBeyond) {
  std::set<std::string> names;
  // A set drops repeats, so a size below that of the list means a duplicate name.
  for (const profile::Key& k : profile::all_keys()) names.insert(k.name);
  EXPECT_EQ(names.size(), profile::all_keys().size()) << "a key is listed twice";
  int family_keys = 0;
  for (const profile::Family& f : profile::kFamilies) {
    // Each count is 0 or 1. Two keys for each of 36 levels make 72 per family, so the total of 360
    // below stands for five complete families.
    for (int n = 1; n <= 36; ++n)
      family_keys += names.count(profile::lock_key(f, n)) + names.count(profile::place_key(f, n));
    // The lock key goes one past the last level, to 37. The table above shows that PLACE37 has no
    // such extra key.
    EXPECT_TRUE(names.count(profile::lock_key(f, 37))) << f.lock;
    EXPECT_TRUE(names.count(std::string(f.seeded))) << f.seeded;
  }
  EXPECT_EQ(family_keys, 360);
}

TEST(Catalogue, CheckRefusesTheOtherTypeAndUnknownKeys) {
  EXPECT_TRUE(prefs::check("PROGRESS", KeyType::Float));
  EXPECT_FALSE(prefs::check("PROGRESS", KeyType::Int));
  EXPECT_TRUE(prefs::check("LEVEL12", KeyType::Int));
  EXPECT_FALSE(prefs::check("LEVEL12", KeyType::Float));
  // An unknown name is refused with both types, so a false result alone doesn't tell a wrong type
  // from a wrong name.
  EXPECT_FALSE(prefs::check("NO_SUCH_KEY", KeyType::Int));
  EXPECT_FALSE(prefs::check("NO_SUCH_KEY", KeyType::Float));
}

// Every key goes through the real file with its own type and comes back after reopening; the other
// type is refused for each of them.
TEST(Catalogue, EveryKeyRoundTripsThroughTheFileWithItsType) {
  // Declared before both worlds, so it is destroyed after them and the directory outlasts the open
  // store.
  vkt::TempDir dir;
  const auto& keys = profile::all_keys();
  {
    // The inner block ends this world before the second one opens the same file.
    vkt::TestWorld w({.real_assets = false, .profile = dir / "profile.db"});
    int i = 0;
    for (const profile::Key& k : keys) {
      EXPECT_TRUE(prefs::check(k.name, k.type)) << k.name;
      EXPECT_FALSE(prefs::check(k.name, other(k.type))) << k.name;
      // Each key gets its own number, so values swapped between keys would show. The added half
      // reveals a float cut down to an integer and is exact in binary, which allows plain equality
      // later.
      ++i;
      if (k.type == KeyType::Int)
        prefs::set_int(k.name, i);
      else
        prefs::set_float(k.name, i + 0.5f);
    }
    ASSERT_TRUE(prefs::save());
  }
  vkt::TestWorld w({.real_assets = false, .profile = dir / "profile.db"});
  // The numbering is rebuilt by walking the same list in the same order.
  int i = 0;
  for (const profile::Key& k : keys) {
    ++i;
    if (k.type == KeyType::Int)
      EXPECT_EQ(prefs::get_int(k.name), i) << k.name;
    else
      EXPECT_EQ(prefs::get_float(k.name), i + 0.5f) << k.name;
  }
  // Reads the store directly, past prefs: the equal count rules out extra entries, and the held
  // alternative shows the type actually kept.
  std::vector<vk::ProfileStore::Entry> stored = w.profile().list();
  ASSERT_EQ(stored.size(), keys.size());
  for (const auto& e : stored) {
    KeyType as = std::holds_alternative<int>(e.value) ? KeyType::Int : KeyType::Float;
    EXPECT_EQ(profile::key_type(e.key), as) << e.key << " stored with the wrong type";
  }
}

// A file edited by hand may hold what the game never writes; reads keep to the key's limits.
TEST(Prefs, ReadsKeepToTheKeysLimits) {
  vkt::TestWorld w({.real_assets = false});
  w.profile().set_int("RES_X", 30000000);
  w.profile().set_int("RESOLUTION", INT_MIN);
  w.profile().set_int("LANGUAGE", INT_MAX);
  w.profile().set_float("PROGRESS", -3e38f);
  EXPECT_EQ(prefs::get_int("RES_X"), 16384);
  EXPECT_EQ(prefs::get_int("RESOLUTION"), 0);
  EXPECT_EQ(prefs::get_int("LANGUAGE"), INT_MAX);
  EXPECT_EQ(prefs::get_float("PROGRESS"), -3e38f);
}

TEST(Prefs, WithoutAStoreReadsAreZeroAndWritesAreDropped) {
  // Empty services leave prefs without a profile store. Both keys below are valid with these
  // types, so the missing store is what drops the writes.
  vk::services() = vk::Services{};
  prefs::set_int("TEXTURE", 3);
  prefs::set_float("PROGRESS", 12.5f);
  EXPECT_EQ(prefs::get_int("TEXTURE"), 0);
  EXPECT_EQ(prefs::get_float("PROGRESS"), 0.0f);
  EXPECT_FALSE(prefs::save());
}

}  // namespace
