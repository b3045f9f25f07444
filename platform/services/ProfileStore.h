#pragma once
// The player's profile: text keys mapped to 32-bit ints or floats, kept in a SQLite file.
// Reads come from memory; writes are buffered until save(), which commits every changed key in
// one transaction, so a crash loses at most the unsaved writes and never leaves a mix.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace vk {

class ProfileStore {
 public:
  using Value = std::variant<int, float>;
  struct Entry {
    std::string key;
    Value value;
  };

  // Opens (or creates) the file. An unreadable or corrupted file is moved aside as
  // "<file>.corrupt-<timestamp>", a one-line warning is printed and the store starts empty.
  // An empty path gives a store in memory only (tests, --profile :memory:).
  explicit ProfileStore(const std::filesystem::path& file);
  ~ProfileStore();
  ProfileStore(const ProfileStore&) = delete;
  ProfileStore& operator=(const ProfileStore&) = delete;

  // A key never written reads 0 / 0.0. A key stored with the other type reads converted.
  int get_int(std::string_view key) const;
  float get_float(std::string_view key) const;
  void set_int(std::string_view key, int value);
  void set_float(std::string_view key, float value);
  bool has(std::string_view key) const;

  // Writes every changed key in one transaction. On failure (read-only, disk full) the values stay
  // in memory and pending, one warning is printed for the run of failures, and the next save
  // retries. Returns true when everything is durable.
  bool save();
  bool dirty() const;

  std::vector<Entry> list() const;  // sorted by key
  const std::filesystem::path& path() const { return path_; }
  sqlite3* db() const { return db_; }  // shared with the game services' tables

 private:
  void open();
  void load();
  void quarantine(const std::string& why);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, Value, std::less<>> pending_;
  bool warned_ = false;
};

}  // namespace vk
