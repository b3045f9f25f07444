#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>

#include "Scratch.h"
#include "platform/services/ProfileStore.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class ProfileStoreTest : public ::testing::Test {
 protected:
  // The members below are built from this path, so it comes first. Nothing here creates dir: a
  // test that opens a store straight away relies on the store to make it.
  test::ScratchDir scratch;
  test::LogCapture log;
  fs::path dir = scratch.path / "velkor";
  fs::path file = dir / "profile.db";
};

std::string read_bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void write_bytes(const fs::path& p, const std::string& bytes) {
  // Lets a test place a file before any store has made the directory.
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// The same seed gives the same bytes, so a failure can be repeated.
std::string random_bytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = static_cast<char>(rng());
  return bytes;
}

TEST_F(ProfileStoreTest, ValuesKeepTheirTypesAcrossReopen) {
  const std::vector<ProfileStore::Entry> entries = {
      {"'; DROP TABLE profile; --", 7},  // keys are only ever bound, never spliced into SQL
      {"LEVEL1", 0},
      {"MAX", INT_MAX},
      {"MIN", INT_MIN},
      {"PROGRESS", 57.25f},
      {"TINY", 1e-30f},
      {"level1", 1},  // keys are case-sensitive
  };
  {
    ProfileStore store(file);
    for (const auto& [key, value] : entries) {
      if (const int* i = std::get_if<int>(&value))
        store.set_int(key, *i);
      else
        store.set_float(key, std::get<float>(value));
    }
    ASSERT_TRUE(store.save());
  }
  ProfileStore store(file);
  const auto listed = store.list();
  ASSERT_THAT(listed, SizeIs(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(entries[i].key);
    EXPECT_EQ(listed[i].key, entries[i].key);
    ASSERT_EQ(listed[i].value.index(), entries[i].value.index());
    if (const int* v = std::get_if<int>(&entries[i].value)) {
      EXPECT_EQ(store.get_int(entries[i].key), *v);
    } else {
      EXPECT_EQ(store.get_float(entries[i].key), std::get<float>(entries[i].value));
    }
  }
  EXPECT_THAT(log.warnings, IsEmpty());
}

// No save could hold them, and a file holding one is damage.
TEST_F(ProfileStoreTest, FloatsThatAreNotFiniteAreRefused) {
  ProfileStore store(file);
  store.set_float("A", 1.5f);
  for (float bad : {std::nanf(""), INFINITY, -INFINITY}) store.set_float("A", bad);
  EXPECT_EQ(store.get_float("A"), 1.5f);
  EXPECT_THAT(log.warnings, SizeIs(3));
  EXPECT_THAT(log.warnings[0], HasSubstr("profile key A: "));
}

TEST_F(ProfileStoreTest, MissingKeysReadZeroAndOtherTypesReadConverted) {
  ProfileStore store(file);
  EXPECT_EQ(store.get_int("NEVER"), 0);
  EXPECT_EQ(store.get_float("NEVER"), 0.0f);
  EXPECT_FALSE(store.has("NEVER"));

  store.set_float("F", -2.75f);
  store.set_float("HUGE", 1e20f);
  store.set_int("I", 3);
  EXPECT_TRUE(store.has("F"));
  // Conversion cuts toward zero; rounding down would give -3.
  EXPECT_EQ(store.get_int("F"), -2);
  // 1e20 does not fit an int, and a plain cast would be undefined behaviour, so the result is held
  // at the limit.
  EXPECT_EQ(store.get_int("HUGE"), INT_MAX);
  EXPECT_EQ(store.get_float("I"), 3.0f);

  // A write with the other type replaces the key's type, in memory and in the file.
  store.set_int("F", 9);
  ASSERT_TRUE(store.save());
  ProfileStore reopened(file);
  EXPECT_TRUE(std::holds_alternative<int>(reopened.list().front().value));
  EXPECT_EQ(reopened.get_int("F"), 9);
}

TEST_F(ProfileStoreTest, WritesStayInMemoryUntilSave) {
  ProfileStore store(file);
  store.set_int("A", 1);
  store.set_float("B", 2.5f);
  EXPECT_TRUE(store.dirty());
  // The temporary store reads the file while the first one still holds unsaved values, and finds
  // nothing.
  EXPECT_THAT(ProfileStore(file).list(), IsEmpty());

  EXPECT_TRUE(store.save());
  EXPECT_FALSE(store.dirty());
  ProfileStore other(file);
  EXPECT_EQ(other.get_int("A"), 1);
  EXPECT_EQ(other.get_float("B"), 2.5f);

  store.set_int("A", 1);  // unchanged value: nothing to write
  EXPECT_FALSE(store.dirty());
  // Exactly one line in all: opening the other stores and setting an unchanged value log nothing.
  EXPECT_THAT(log.events, ::testing::Each("save"));
  EXPECT_THAT(log.events, SizeIs(1));
}

TEST_F(ProfileStoreTest, EmptyPathKeepsEverythingInMemory) {
  for (const char* path : {"", ":memory:"}) {
    ProfileStore store(path);
    store.set_int("A", 4);
    EXPECT_TRUE(store.save());
    EXPECT_FALSE(store.dirty());
    EXPECT_EQ(store.get_int("A"), 4);
    EXPECT_NE(store.db(), nullptr);
  }
  // ":memory:" is SQLite's name for a database without a file; treating it as a path would have
  // left a file in the working directory.
  EXPECT_FALSE(fs::exists(":memory:"));
  EXPECT_THAT(log.warnings, IsEmpty());
}

TEST_F(ProfileStoreTest, DeletedFileIsWrittenAgainInFull) {
  ProfileStore store(file);
  store.set_int("SAVED", 1);
  ASSERT_TRUE(store.save());
  // The store still has the files open, and on Linux an open file outlives its name. Writes to the
  // old handle could therefore succeed without anything appearing at the path.
  for (const char* side : {"", "-wal", "-shm"}) fs::remove(file.string() + side);

  store.set_int("LATER", 2);
  EXPECT_TRUE(store.save());
  ProfileStore reopened(file);
  // SAVED was already clean when the second save ran, so it returns only if that save writes every
  // value and not just the changed ones.
  EXPECT_EQ(reopened.get_int("SAVED"), 1);
  EXPECT_EQ(reopened.get_int("LATER"), 2);
  EXPECT_THAT(log.warnings, IsEmpty());
}

// What runs after a save (the browser's copy to IndexedDB) finds the transaction committed.
TEST_F(ProfileStoreTest, AfterASaveTheFileHoldsIt) {
  ProfileStore store(file);
  std::vector<int> seen;
  store.set_on_saved([&] { seen.push_back(ProfileStore(file, ProfileStore::Access::inspect).get_int("A")); });
  store.set_int("A", 1);
  store.save();
  store.set_int("A", 2);
  store.save();
  EXPECT_THAT(seen, ::testing::ElementsAre(1, 2));
}

TEST(DefaultProfilePath, FollowsXdgDataHome) {
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* expected;
  };
  // A relative XDG_DATA_HOME falls back to the directory under HOME; otherwise the profile's place
  // would depend on the working directory.
  const Case cases[] = {
      {"/data/me", "/data/me/velkor/profile.db"},
      {nullptr, "/home/tester/.local/share/velkor/profile.db"},
      {"", "/home/tester/.local/share/velkor/profile.db"},
      {"relative/dir", "/home/tester/.local/share/velkor/profile.db"},
  };
  const std::string old_home = getenv("HOME") ? getenv("HOME") : "";
  const char* old_xdg = getenv("XDG_DATA_HOME");
  // Copied because the setenv and unsetenv calls below can invalidate the pointer from getenv.
  // After them old_xdg is only tested for null, never read through.
  const std::string saved_xdg = old_xdg ? old_xdg : "";
  setenv("HOME", "/home/tester", 1);
  for (const Case& c : cases) {
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(default_profile_path(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
  setenv("HOME", old_home.c_str(), 1);
  if (old_xdg)
    setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

// ---- Unreadable files are moved aside ----

struct BadFile {
  const char* name;
  std::function<void(const fs::path&)> make;
  const char* why = "";  // what the warning says is wrong
};

// A good profile whose file is then changed behind the store's back by plain SQL.
std::function<void(const fs::path&)> profile_then(std::string sql) {
  return [sql](const fs::path& p) {
    {
      ProfileStore store(p);
      store.set_int("LEVEL1", 3);
      store.set_float("PROGRESS", 2.5f);
      ASSERT_TRUE(store.save());
    }
    sqlite3* db = nullptr;
    sqlite3_open(p.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  };
}

// One key's name changed in place on disk: the rows are out of order, which only the full
// integrity check sees; the quick one passes such a file.
void make_renamed_key(const fs::path& p) {
  {
    ProfileStore store(p);
    for (int i = 0; i < 500; ++i) store.set_int("KEY_NUMBER_" + std::to_string(100 + i), i);
    ASSERT_TRUE(store.save());
  }
  std::string bytes = read_bytes(p);
  const size_t at = bytes.find("KEY_NUMBER_350");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at + 11, 3, "999");
  write_bytes(p, bytes);
}

// Header bytes that SQLite answers with "unsupported file format", a plain error, not corruption.
void make_unsupported_format(const fs::path& p) {
  profile_then("SELECT 1")(p);
  std::string bytes = read_bytes(p);
  bytes[18] = bytes[19] = 9;
  write_bytes(p, bytes);
}

// The result is a sound SQLite file, so it opens without complaint; only its tables show that it
// is not a profile.
void make_foreign_database(const fs::path& p) {
  fs::create_directories(p.parent_path());
  sqlite3* db = nullptr;
  sqlite3_open(p.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

void make_damaged_profile(const fs::path& p) {
  {
    // The inner scope closes the store before the bytes are read. Closing the last connection
    // folds any write-ahead log into the main file, so the read gets the whole database.
    ProfileStore store(p);
    for (int i = 0; i < 400; ++i) store.set_int("KEY_NUMBER_" + std::to_string(i), i);
    ASSERT_TRUE(store.save());
  }
  std::string bytes = read_bytes(p);
  // Ensures there is more than one 4096-byte page after the first to scramble. A failed ASSERT
  // leaves only this helper, not the calling test.
  ASSERT_GT(bytes.size(), 8192u);
  // A file of 20480 bytes, for example, gets 16384 bytes of noise from offset 4096. The length
  // stays the same, so the damage is in the content and not in the size.
  const std::string noise = random_bytes(bytes.size() - 4096, 7);
  bytes.replace(4096, noise.size(), noise);  // keep the header page, scramble the tables
  write_bytes(p, bytes);
}

// GoogleTest finds this by argument type and prints the name instead of the struct's raw bytes.
void PrintTo(const BadFile& f, std::ostream* os) { *os << f.name; }

class UnreadableFile : public ProfileStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableFile, IsMovedAsideWithOneWarningAndAFreshStoreWorks) {
  GetParam().make(file);
  const std::string original = read_bytes(file);
  const std::string stray_log = random_bytes(5000, 3);  // must go aside, never be replayed
  write_bytes(file.string() + "-wal", stray_log);
  {
    ProfileStore store(file);
    EXPECT_THAT(store.list(), IsEmpty());
    ASSERT_THAT(log.warnings, SizeIs(1));
    EXPECT_THAT(log.warnings[0], HasSubstr("moved it to " + file.string() + ".corrupt-"));
    EXPECT_THAT(log.warnings[0], HasSubstr(GetParam().why));
    store.set_int("FRESH", 5);
    EXPECT_TRUE(store.save());
  }
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("profile.db.corrupt-")) aside.push_back(entry.path());
  }
  std::sort(aside.begin(), aside.end());
  ASSERT_THAT(aside, SizeIs(2));  // the file and its log
  EXPECT_EQ(read_bytes(aside[0]), original);
  EXPECT_EQ(aside[1].string(), aside[0].string() + "-wal");
  EXPECT_EQ(read_bytes(aside[1]), stray_log);

  ProfileStore reopened(file);
  EXPECT_EQ(reopened.get_int("FRESH"), 5);
  EXPECT_THAT(log.warnings, SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFile,
    ::testing::Values(BadFile{"RandomBytes",
                              [](const fs::path& p) { write_bytes(p, random_bytes(8192, 1)); }},
                      BadFile{"TextFile", [](const fs::path& p) { write_bytes(p, "LEVEL1=0\nPLACE1=3\n"); }},
                      BadFile{"OtherProgramsDatabase", make_foreign_database, "not a velkor profile"},
                      BadFile{"DamagedTables", make_damaged_profile},
                      BadFile{"EmptyFile", [](const fs::path& p) { write_bytes(p, ""); }, "the file is empty"},
                      BadFile{"TextInAnIntRow", profile_then("UPDATE profile SET value = 'abc' WHERE key = 'LEVEL1'"),
                              "damaged row LEVEL1: an int row holds"},
                      BadFile{"IntBeyond32Bits", profile_then("UPDATE profile SET value = 5000000000 WHERE key = 'LEVEL1'"),
                              "damaged row LEVEL1"},
                      BadFile{"FractionInAnIntRow", profile_then("UPDATE profile SET value = 2.5 WHERE key = 'LEVEL1'"),
                              "damaged row LEVEL1"},
                      BadFile{"FloatBeyondAFloat", profile_then("UPDATE profile SET value = 1e300 WHERE key = 'PROGRESS'"),
                              "damaged row PROGRESS: a float row holds"},
                      BadFile{"NullFloat", profile_then("UPDATE profile SET value = NULL WHERE key = 'PROGRESS'"),
                              "damaged row PROGRESS"},
                      BadFile{"KeyThatIsNotText", profile_then("INSERT INTO profile VALUES (x'00ff', 'int', 1)"),
                              "a key that is not text"},
                      BadFile{"Trigger",
                              profile_then("CREATE TRIGGER wipe AFTER UPDATE ON profile BEGIN DELETE FROM profile; END"),
                              "not a velkor profile"},
                      BadFile{"TableThatRefusesFloats",
                              profile_then("DELETE FROM profile WHERE type = 'float'; PRAGMA writable_schema = ON; "
                                           "UPDATE sqlite_schema SET sql = replace(sql, 'float', 'flkat') "
                                           "WHERE name = 'profile'"),
                              "not a velkor profile"},
                      BadFile{"RenamedKey", make_renamed_key, "not in PRIMARY KEY order"},
                      BadFile{"UnsupportedFormat", make_unsupported_format}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Saves that fail ----

struct Breakage {
  // UnwritableAtStart compares this name with "ReadOnlyDirectory", so renaming that breakage means
  // changing both places.
  const char* name;
  // Both functions receive the profile's directory; the disk-full pair ignores it, because its
  // limit holds for the whole process.
  std::function<void(const fs::path& dir)> apply;
  std::function<void(const fs::path& dir)> undo;
};

// RLIMIT_FSIZE holds for root as well, so this stands in for a full disk on any machine.
Breakage disk_full() {
  return {"DiskFull",
          [](const fs::path&) {
            // Writing past the limit raises SIGXFSZ, which kills the process by default. Once
            // ignored, the write fails with an error that the store can report.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit drops, so the undo can raise it again without privileges.
            limit.rlim_cur = 1;
            setrlimit(RLIMIT_FSIZE, &limit);
          },
          [](const fs::path&) {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = limit.rlim_max;
            setrlimit(RLIMIT_FSIZE, &limit);
            signal(SIGXFSZ, SIG_DFL);
          }};
}

// The profile's directory is deleted and a plain file takes its name: works as root, too.
Breakage directory_replaced_by_file() {
  return {"DirectoryReplacedByFile",
          [](const fs::path& dir) {
            // Does nothing when the directory does not exist yet, as in UnwritableAtStart. The
            // undo removes only the blocking file, so the next save has to create the directory
            // again.
            fs::remove_all(dir);
            write_bytes(dir, "in the way");
          },
          [](const fs::path& dir) { fs::remove(dir); }};
}

Breakage read_only_directory() {
  return {"ReadOnlyDirectory",
          [](const fs::path& dir) {
            // Needed when no store has run yet and there is no directory to restrict.
            fs::create_directories(dir);
            // Read and execute still allow listing and entering the directory, but no file can be
            // created in it.
            fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
          },
          [](const fs::path& dir) { fs::permissions(dir, fs::perms::owner_all); }};
}

void PrintTo(const Breakage& b, std::ostream* os) { *os << b.name; }

class FailedSave : public ProfileStoreTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(FailedSave, KeepsValuesWarnsOnceAndRetries) {
  const Breakage& breakage = GetParam();
  ProfileStore store(file);
  int durable = 0;  // the browser copies the file to IndexedDB on each
  store.set_on_saved([&] { ++durable; });
  store.set_int("A", 1);
  ASSERT_TRUE(store.save());

  breakage.apply(dir);
  std::vector<bool> results;
  for (int i = 0; i < 3; ++i) {
    store.set_int("B", 10 + i);
    results.push_back(store.save());
  }
  breakage.undo(dir);

  EXPECT_THAT(results, ::testing::Each(false));
  EXPECT_THAT(log.warnings, SizeIs(1));
  EXPECT_TRUE(store.dirty());
  EXPECT_EQ(store.get_int("B"), 12);

  ASSERT_TRUE(store.save());
  {
    ProfileStore reopened(file);
    EXPECT_EQ(reopened.get_int("A"), 1);
    EXPECT_EQ(reopened.get_int("B"), 12);
  }

  // A success ends the run of failures: the next failure is worth a new warning.
  breakage.apply(dir);
  store.set_int("C", 3);
  const bool failed_again = !store.save();
  breakage.undo(dir);
  EXPECT_TRUE(failed_again);
  EXPECT_THAT(log.warnings, SizeIs(2));
  EXPECT_TRUE(store.save());
  EXPECT_EQ(ProfileStore(file).get_int("C"), 3);
  EXPECT_EQ(durable, 3);
}

INSTANTIATE_TEST_SUITE_P(Breakages, FailedSave, ::testing::Values(disk_full(), directory_replaced_by_file()),
                         [](const auto& info) { return std::string(info.param.name); });

class UnwritableAtStart : public ProfileStoreTest, public ::testing::WithParamInterface<Breakage> {};

TEST_P(UnwritableAtStart, PlaysFromMemoryAndSavesOnceWritable) {
  const Breakage& breakage = GetParam();
  breakage.apply(dir);
  // The view makes this a comparison of text; two const char pointers would compare addresses. For
  // root, access reports the directory writable whatever its mode bits say.
  if (breakage.name == std::string_view("ReadOnlyDirectory") && access(dir.c_str(), W_OK) == 0) {
    // The skip returns from the test, so the undo has to come before it.
    breakage.undo(dir);
    GTEST_SKIP() << "mode bits are not enforced for this user (root): a read-only directory cannot be "
                    "made here; DirectoryReplacedByFile covers the same path";
  }
  ProfileStore store(file);
  // Opening already warns. The two failed saves below belong to the same trouble and add nothing
  // to the count.
  EXPECT_THAT(log.warnings, SizeIs(1));
  store.set_int("A", 1);
  const bool first = store.save(), second = store.save();
  breakage.undo(dir);

  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_THAT(log.warnings, SizeIs(1));
  EXPECT_EQ(store.get_int("A"), 1);
  // The same store object recovers once the path is writable, without being opened again.
  ASSERT_TRUE(store.save());
  EXPECT_EQ(ProfileStore(file).get_int("A"), 1);
}

INSTANTIATE_TEST_SUITE_P(Breakages, UnwritableAtStart,
                         ::testing::Values(read_only_directory(), directory_replaced_by_file()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Paths that cannot hold a profile, and reading that changes nothing ----

class UnusablePath : public ProfileStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnusablePath, PlaysFromMemoryWithTheReasonAndMovesNothing) {
  fs::create_directories(dir);
  GetParam().make(file);
  {
    ProfileStore store(file);
    ASSERT_THAT(log.warnings, SizeIs(1));
    EXPECT_THAT(log.warnings[0], HasSubstr(GetParam().why));
    store.set_int("A", 1);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(store.get_int("A"), 1);
  }
  EXPECT_THAT(ProfileStore(file, ProfileStore::Access::inspect).problem(), HasSubstr(GetParam().why));
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("corrupt")));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, UnusablePath,
    ::testing::Values(
        BadFile{"Folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder, not a file"},
        BadFile{"SymlinkLoop",
                [](const fs::path& p) {
                  fs::create_symlink(p.string() + "2", p);
                  fs::create_symlink(p, p.string() + "2");
                },
                "a loop of symbolic links"},
        BadFile{"LinkToNothing", [](const fs::path& p) { fs::create_symlink(p.parent_path() / "gone", p); },
                "a symbolic link to nothing"},
        BadFile{"FolderForTheLog",
                [](const fs::path& p) {
                  profile_then("SELECT 1")(p);
                  fs::create_directory(p.string() + "-wal");
                },
                "-wal is not a file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProfileStoreTest, InspectingReadsAndChangesNothing) {
  {
    ProfileStore missing(file, ProfileStore::Access::inspect);
    EXPECT_THAT(missing.problem(), IsEmpty());
    EXPECT_THAT(missing.list(), IsEmpty());
  }
  EXPECT_FALSE(fs::exists(dir));

  profile_then("UPDATE profile SET value = 'abc' WHERE key = 'LEVEL1'")(file);
  const std::string before = read_bytes(file);
  {
    ProfileStore damaged(file, ProfileStore::Access::inspect);
    EXPECT_THAT(damaged.problem(), HasSubstr("damaged row LEVEL1"));
    EXPECT_THAT(damaged.list(), IsEmpty());
  }
  EXPECT_EQ(read_bytes(file), before);
  for (const auto& entry : fs::directory_iterator(dir))
    EXPECT_THAT(entry.path().filename().string(), ::testing::Not(HasSubstr("corrupt")));

  fs::remove(file);
  profile_then("SELECT 1")(file);
  ProfileStore good(file, ProfileStore::Access::inspect);
  EXPECT_EQ(good.get_int("LEVEL1"), 3);
  EXPECT_FALSE(good.save());
  EXPECT_THAT(log.warnings, IsEmpty());
}

}  // namespace
}  // namespace vk
