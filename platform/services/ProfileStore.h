#pragma once
// The player's profile: text keys mapped to 32-bit ints or floats, kept in a SQLite file.
// Reads come from memory; writes are buffered until save(), which commits every changed key in
// one transaction, so a crash loses at most the unsaved writes and never leaves a mix.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vk {

// $XDG_DATA_HOME/velkor/profile.db, or ~/.local/share/velkor/profile.db when that is unset.
std::filesystem::path default_profile_path();

class ProfileStore {
 public:
  using Value = std::variant<int, float>;
  struct Entry {
    std::string key;
    Value value;
  };

  // play: opens (or creates) the file. An unreadable or corrupted file is moved aside as
  // "<file>.corrupt-<timestamp>", a one-line warning is printed and the store starts empty.
  // inspect: only reads; nothing is created, moved or written, and a file that cannot be used
  // leaves the store empty with problem() saying why.
  // An empty path gives a store in memory only (tests, --profile :memory:).
  enum class Access { play, inspect };
  explicit ProfileStore(const std::filesystem::path& file, Access access = Access::play);
  ~ProfileStore();
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;

  // A key never written reads 0 / 0.0. A key stored with the other type reads converted.
  int get_int(std::string_view key) const;
  float get_float(std::string_view key) const;
  void set_int(std::string_view key, int value);
  // A value that is not finite is refused with a warning: no save could hold it.
  void set_float(std::string_view key, float value);
  bool has(std::string_view key) const;

  // Writes every changed key in one transaction. On failure (read-only, disk full) the values stay
  // in memory and pending, one warning is printed for the run of failures, and the next save
  // retries. Returns true when everything is durable.
  bool save();
  bool dirty() const;
  // Runs after each save that made everything durable on the file (the browser then copies the
  // file system to IndexedDB).
  void set_on_saved(std::function<void()> f) { on_saved_ = std::move(f); }

  std::vector<Entry> list() const;  // sorted by key
  const std::filesystem::path& path() const { return path_; }
  // Why the file was not used as it stood (damaged, a folder, ...); empty when it was.
  const std::string& problem() const { return problem_; }
  // Shared with the game services' tables. While the file cannot be opened this is a database in
  // memory, and it changes when a later save manages to open the file.
  sqlite3* db() const { return db_; }

 private:
  enum class Open { ok, corrupt, unavailable };
  struct Connection;

  void set(std::string_view key, Value value);
  bool attach();
  Open connect(Connection& c);
  Open check_contents(Connection& c);
  bool create_file(std::string& why);
  bool quarantine(const std::string& why);
  void adopt(Connection& c);
  bool file_moved() const;
  bool write_pending();
  bool fail(const std::string& why);
  void close();

  std::filesystem::path path_;
  Access access_;
  std::string problem_;
  sqlite3* db_ = nullptr;
  bool on_file_ = false;  // db_ is the profile file, not the stand-in in memory
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, Value, std::less<>> pending_;
  bool warned_ = false;
  std::function<void()> on_saved_;
};

}  // namespace vk
