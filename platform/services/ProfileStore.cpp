#include "platform/services/ProfileStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace vk {
namespace fs = std::filesystem;

namespace {

// Written into the file header so a database of some other program is never taken for a profile.
constexpr int kApplicationId = 0x564C4B52;  // "VLKR"
// How long a save waits for another process (the profile tool) holding the write lock.
constexpr int kBusyTimeoutMs = 1000;

// Every value is a finite number: NULL, text or an infinity in a row is damage. A profile's
// table is exactly this statement (SQLite keeps its text): one with another constraint would
// refuse our saves for good.
constexpr const char* kCreateTable = R"(CREATE TABLE profile(
    key TEXT PRIMARY KEY NOT NULL,
    type TEXT NOT NULL CHECK (type IN ('int', 'float')),
    value
  ) WITHOUT ROWID)";
const std::string kCreateSchema =
    std::string("BEGIN IMMEDIATE; ") + kCreateTable + "; PRAGMA application_id = 1447840594; COMMIT;";
static_assert(kApplicationId == 1447840594);

// Failures that belong to the machine, not to the file (busy, locked, no permission, full...):
// the file stays where it is and a later save tries again. Any other failure while opening means
// the bytes are not a profile we can use ("unsupported file format" is one).
bool is_machine_trouble(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FULL:
    case SQLITE_NOMEM:
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

// First column of the first row, for pragmas and counts that answer with one value.
int query_text(sqlite3* db, const char* sql, std::string& out) {
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
      const auto* text = sqlite3_column_text(s, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
      rc = SQLITE_OK;
    }
  }
  sqlite3_finalize(s);
  return rc;
}

// Saturates instead of the undefined behaviour of casting an out-of-range float.
int to_int(float f) {
  if (std::isnan(f)) return 0;
  if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

std::string timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

fs::path with_suffix(const fs::path& p, std::string_view suffix) {
  return fs::path(p.string() + std::string(suffix));
}

// Why a path cannot hold the profile, or empty; a missing file is fine (it is made).
std::string path_problem(const fs::path& file) {
  struct stat st{};
  const fs::path log = with_suffix(file, "-wal");
  if (stat(log.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return "its log " + log.string() + " is not a file";
  if (lstat(file.c_str(), &st) != 0) return errno == ENOENT ? "" : std::strerror(errno);
  if (stat(file.c_str(), &st) != 0) {
    if (errno == ELOOP) return "it is a loop of symbolic links";
    if (errno == ENOENT) return "it is a symbolic link to nothing";
    return std::strerror(errno);
  }
  if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  return "";
}

// A row's value as its type holds it, or why it cannot be.
std::string read_value(sqlite3_stmt* rows, std::string_view type, ProfileStore::Value& out) {
  const int kind = sqlite3_column_type(rows, 2);
  if (type == "int") {
    const sqlite3_int64 v = sqlite3_column_int64(rows, 2);
    if (kind != SQLITE_INTEGER || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
      return "an int row holds something else than a 32-bit integer";
    out = static_cast<int>(v);
    return "";
  }
  if (type != "float") return "a row of unknown type";
  const double v = sqlite3_column_double(rows, 2);
  if ((kind != SQLITE_FLOAT && kind != SQLITE_INTEGER) || !std::isfinite(v) ||
      std::fabs(v) > std::numeric_limits<float>::max())
    return "a float row holds something else than a finite number";
  out = static_cast<float>(v);
  return "";
}

fs::path home_dir() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return ".";
}

}  // namespace

fs::path default_profile_path() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // The XDG rules say a relative value is invalid and must be ignored.
  const fs::path base = xdg && fs::path(xdg).is_absolute() ? fs::path(xdg) : home_dir() / ".local/share";
  return base / "velkor" / "profile.db";
}

// A connection being opened; it becomes the store's only once the file has been checked.
struct ProfileStore::Connection {
  sqlite3* db = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  bool fresh = false;  // the file held no tables: nothing in it to keep
  std::map<std::string, Value, std::less<>> rows;
  std::string why;

  ~Connection() {
    for (sqlite3_stmt* s : {begin, upsert, commit, rollback}) sqlite3_finalize(s);
    sqlite3_close_v2(db);
  }
};

ProfileStore::ProfileStore(const fs::path& file, Access access)
    : path_(file == ":memory:" ? fs::path() : file), access_(access) {
  if (!path_.empty() && attach()) return;
  // In memory only, or the file cannot be opened yet: the game services' tables live here meanwhile.
  sqlite3_open(":memory:", &db_);
}

ProfileStore::~ProfileStore() { close(); }

int ProfileStore::get_int(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return to_int(std::get<float>(it->second));
}

float ProfileStore::get_float(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return static_cast<float>(std::get<int>(it->second));
}

void ProfileStore::set_int(std::string_view key, int value) { set(key, value); }
void ProfileStore::set_float(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    log::warn("profile key " + std::string(key) + ": " + std::to_string(value) + " is not a finite number; not stored");
    return;
  }
  set(key, value);
}

void ProfileStore::set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;  // unchanged: nothing to write
  values_.insert_or_assign(std::string(key), value);
  pending_.insert_or_assign(std::string(key), value);
}

bool ProfileStore::has(std::string_view key) const { return values_.contains(key); }
bool ProfileStore::dirty() const { return !pending_.empty(); }

std::vector<ProfileStore::Entry> ProfileStore::list() const {
  std::vector<Entry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, value] : values_) entries.push_back({key, value});
  return entries;
}

bool ProfileStore::save() {
  log::event("save");
  if (access_ == Access::inspect) return false;
  if (path_.empty()) {
    pending_.clear();
    return true;
  }
  // A file deleted or replaced under us would swallow every later save: open the path again.
  if ((!on_file_ || file_moved()) && !attach()) return false;
  if (!pending_.empty() && !write_pending()) return false;
  pending_.clear();
  warned_ = false;
  if (on_saved_) on_saved_();
  return true;
}

bool ProfileStore::attach() {
  auto c = std::make_unique<Connection>();
  if (access_ == Access::inspect) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path_, ec))) return false;  // nothing saved yet: nothing to read
    if (connect(*c) == Open::ok) {
      adopt(*c);
      return true;
    }
    problem_ = c->why;
    return false;
  }
  Open result = connect(*c);
  if (result != Open::ok) problem_ = c->why;
  if (result == Open::corrupt) {
    const std::string why = c->why;
    // Closing would delete a log found beside the damaged file; it goes aside with the file.
    int keep = 1;
    if (c->db) sqlite3_file_control(c->db, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
    c = std::make_unique<Connection>();
    if (!quarantine(why)) return false;
    result = connect(*c);
  }
  if (result != Open::ok) {
    return fail("cannot open profile " + path_.string() + ": " + c->why +
                "; progress is kept in memory and saved once the file can be written");
  }
  adopt(*c);
  return true;
}

ProfileStore::Open ProfileStore::connect(Connection& c) {
  const bool play = access_ == Access::play;
  std::error_code ec;
  if (play && path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
  if (ec) {
    c.why = "cannot create " + path_.parent_path().string() + ": " + ec.message();
    return Open::unavailable;
  }
  if (c.why = path_problem(path_); !c.why.empty()) return Open::unavailable;
  const auto failed = [&c](int rc) {
    c.why = c.db ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
    return is_machine_trouble(rc) ? Open::unavailable : Open::corrupt;
  };
  const bool created = play && !fs::exists(path_, ec);
  if (created && !create_file(c.why)) return Open::unavailable;
  if (fs::file_size(path_, ec) == 0 && !ec) {
    // Made files are never empty (see create_file): an empty one lost its contents.
    c.why = "the file is empty";
    return Open::corrupt;
  }
  int rc = sqlite3_open_v2(path_.c_str(), &c.db, play ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(c.db, 1);
  sqlite3_busy_timeout(c.db, kBusyTimeoutMs);

  // The full check: the quick one misses a damaged index, and with it a key whose name changed.
  std::string answer;
  if ((rc = query_text(c.db, "PRAGMA integrity_check(1)", answer)) != SQLITE_OK) return failed(rc);
  if (answer != "ok") {
    c.why = "damaged: " + answer;
    return Open::corrupt;
  }
  std::string app_id, tables, code, table;
  if ((rc = query_text(c.db, "PRAGMA application_id", app_id)) != SQLITE_OK ||
      (rc = query_text(c.db, "SELECT count(*) FROM sqlite_schema", tables)) != SQLITE_OK ||
      (rc = query_text(c.db, "SELECT count(*) FROM sqlite_schema WHERE type IN ('trigger', 'view')", code)) !=
          SQLITE_OK ||
      (rc = query_text(c.db, "SELECT group_concat(sql) FROM sqlite_schema WHERE name = 'profile'", table)) !=
          SQLITE_OK) {
    return failed(rc);
  }
  const bool empty = app_id == "0" && tables == "0";
  c.fresh = created || empty;
  // Triggers or views would run their own SQL inside our saves.
  if (!empty && (app_id != std::to_string(kApplicationId) || table != kCreateTable || code != "0")) {
    c.why = "not a velkor profile";
    return Open::corrupt;
  }
  if (!play) return empty ? Open::ok : check_contents(c);

  // WAL: a save appends its pages and a commit record to the log in one go; a process killed
  // mid-save leaves a tail without a commit record, which the next open drops. FULL syncs the log
  // at every commit, so a finished save also survives a power cut.
  if ((rc = sqlite3_exec(c.db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr,
                         nullptr)) != SQLITE_OK) {
    return failed(rc);
  }
  if (empty && (rc = sqlite3_exec(c.db, kCreateSchema.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(rc);
  if (Open rows = check_contents(c); rows != Open::ok) return rows;

  const auto prepare = [&c](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(c.db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr);
  };
  if ((rc = prepare("BEGIN IMMEDIATE", &c.begin)) != SQLITE_OK ||
      (rc = prepare("INSERT INTO profile(key, type, value) VALUES (?1, ?2, ?3) "
                    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                    &c.upsert)) != SQLITE_OK ||
      (rc = prepare("COMMIT", &c.commit)) != SQLITE_OK ||
      (rc = prepare("ROLLBACK", &c.rollback)) != SQLITE_OK) {
    return failed(rc);
  }
  return Open::ok;
}

// Reads every row, each checked against its type: a value its type cannot hold is damage, never
// a silent 0, a wrapped integer or an infinity.
ProfileStore::Open ProfileStore::check_contents(Connection& c) {
  sqlite3_stmt* rows = nullptr;
  int rc = sqlite3_prepare_v2(c.db, "SELECT key, type, value FROM profile", -1, &rows, nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(rows)) == SQLITE_ROW) {
    const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
    Value v;
    c.why = sqlite3_column_type(rows, 0) != SQLITE_TEXT ? "a key that is not text"
                                                         : read_value(rows, type ? type : "", v);
    if (!c.why.empty()) {
      const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      c.why = "damaged row " + std::string(key ? key : "(null)") + ": " + c.why;
      break;
    }
    c.rows.emplace(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)), v);
    rc = SQLITE_OK;
  }
  sqlite3_finalize(rows);
  if (rc == SQLITE_ROW) return Open::corrupt;
  if (rc != SQLITE_DONE) {
    c.why = sqlite3_errmsg(c.db);
    return is_machine_trouble(rc) ? Open::unavailable : Open::corrupt;
  }
  return Open::ok;
}

// A new profile is made whole under a side name and linked into place, so the profile's name
// never shows an empty or half-made file, whenever the process dies. A link never replaces: when
// another process made the profile meanwhile, theirs stays.
bool ProfileStore::create_file(std::string& why) {
  const fs::path made = with_suffix(path_, ".new");
  std::error_code ec;
  fs::remove(made, ec);
  fs::remove(with_suffix(made, "-journal"), ec);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(made.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateSchema.c_str(), nullptr, nullptr, nullptr);
  why = rc == SQLITE_OK ? "" : db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close_v2(db);
  // Some file systems have no hard links; renaming over a name that was free a moment ago is next best.
  if (rc == SQLITE_OK && link(made.c_str(), path_.c_str()) != 0 && errno != EEXIST &&
      rename(made.c_str(), path_.c_str()) != 0) {
    why = std::strerror(errno);
  }
  fs::remove(made, ec);
  if (!why.empty()) why = "cannot create the file: " + why;
  return why.empty();
}

bool ProfileStore::quarantine(const std::string& why) {
  fs::path aside = with_suffix(path_, ".corrupt-" + timestamp());
  for (int n = 2; fs::exists(aside) || fs::exists(with_suffix(aside, "-wal")); ++n) {
    aside = with_suffix(path_, ".corrupt-" + timestamp() + "-" + std::to_string(n));
  }
  // Side files first: a log left behind would be replayed into the fresh file.
  std::error_code ec;
  for (const char* side : {"-wal", "-journal"}) {
    if (fs::exists(with_suffix(path_, side)))
      fs::rename(with_suffix(path_, side), with_suffix(aside, side), ec);
    if (ec) break;
  }
  if (!ec) fs::rename(path_, aside, ec);
  if (ec) {
    return fail("profile " + path_.string() + " is unreadable (" + why +
                ") and cannot be moved aside: " + ec.message());
  }
  fs::remove(with_suffix(path_, "-shm"), ec);  // only an index of the log, rebuilt on open
  log::warn("profile " + path_.string() + " is unreadable (" + why + "); moved it to " + aside.string() +
            " and started a fresh profile");
  return true;
}

void ProfileStore::adopt(Connection& c) {
  close();
  db_ = std::exchange(c.db, nullptr);
  begin_ = std::exchange(c.begin, nullptr);
  upsert_ = std::exchange(c.upsert, nullptr);
  commit_ = std::exchange(c.commit, nullptr);
  rollback_ = std::exchange(c.rollback, nullptr);
  on_file_ = true;
  if (c.fresh) {
    // A new file (first run, or the old one was deleted): everything we hold has to go into it.
    for (const auto& [key, value] : values_) pending_.insert_or_assign(key, value);
  } else {
    // The file holds the saved state; our unsaved writes stay on top of it.
    for (const auto& [key, value] : pending_) c.rows.insert_or_assign(key, value);
    values_ = std::move(c.rows);
  }
}

bool ProfileStore::file_moved() const {
  int moved = 0;
  return on_file_ && sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK &&
         moved != 0;
}

bool ProfileStore::write_pending() {
  const auto step = [](sqlite3_stmt* s) {
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc == SQLITE_DONE;
  };
  bool ok = step(begin_);
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* i = std::get_if<int>(&value)) {
      sqlite3_bind_text(upsert_, 2, "int", 3, SQLITE_STATIC);
      sqlite3_bind_int(upsert_, 3, *i);
    } else {
      sqlite3_bind_text(upsert_, 2, "float", 5, SQLITE_STATIC);
      sqlite3_bind_double(upsert_, 3, std::get<float>(value));
    }
    ok = step(upsert_);
  }
  ok = ok && step(commit_);
  sqlite3_clear_bindings(upsert_);
  if (ok) return true;
  const std::string why = sqlite3_errmsg(db_);
  if (!sqlite3_get_autocommit(db_)) step(rollback_);
  return fail("cannot save profile " + path_.string() + ": " + why + "; will retry at the next save");
}

bool ProfileStore::fail(const std::string& why) {
  if (!warned_) log::warn(why);
  warned_ = true;
  return false;
}

void ProfileStore::close() {
  for (sqlite3_stmt* s : {begin_, upsert_, commit_, rollback_}) sqlite3_finalize(s);
  begin_ = upsert_ = commit_ = rollback_ = nullptr;
  if (file_moved()) {
    // Closing deletes the log and index by name, and those names may now belong to another file.
    int keep = 1;
    sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &keep);
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  on_file_ = false;
}

}  // namespace vk
