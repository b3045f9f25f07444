#include "platform/services/LocalGameServices.h"

#include <sqlite3.h>

#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/services/ProfileStore.h"

namespace vk {
namespace {

constexpr const char* kCreateTables = R"(
  CREATE TABLE IF NOT EXISTS achievements(
    id TEXT PRIMARY KEY NOT NULL,
    progress REAL NOT NULL
  ) WITHOUT ROWID;
  CREATE TABLE IF NOT EXISTS leaderboards(
    board TEXT PRIMARY KEY NOT NULL,
    best INTEGER NOT NULL,
    latest INTEGER NOT NULL
  ) WITHOUT ROWID;
)";

// One statement outside any transaction: SQLite commits it on its own, durable at once.
// Asked for the store's connection each time, because a store that could not open its file at
// start swaps its stand-in database for the file once it can.
template <typename Bind>
std::string run(sqlite3* db, const char* sql, Bind bind) {
  if (!db) return "no database";
  if (sqlite3_exec(db, kCreateTables, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (rc == SQLITE_OK) {
    bind(s);
    rc = sqlite3_step(s);
  }
  std::string why = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(s);
  return why;
}

void bind_text(sqlite3_stmt* s, int index, std::string_view text) {
  sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string column_text(sqlite3_stmt* s, int index) {
  const auto* text = sqlite3_column_text(s, index);
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

LocalGameServices::LocalGameServices(ProfileStore& store, bool offline) : store_(store), offline_(offline) {
  if (store_.db()) sqlite3_exec(store_.db(), kCreateTables, nullptr, nullptr, nullptr);
}

bool LocalGameServices::sign_in() {
  signed_in_ = !offline_;
  return signed_in_;
}

// Every report the game makes is logged; only a signed-in player's reports reach the service.
void LocalGameServices::report_progress(std::string_view achievement_id, double progress) {
  log::event("achievement " + std::string(achievement_id));
  if (!signed_in_ || std::isnan(progress)) return;
  const std::string why = run(store_.db(),
                              "INSERT INTO achievements(id, progress) VALUES (?1, ?2) "
                              "ON CONFLICT(id) DO UPDATE SET progress = max(progress, excluded.progress)",
                              [&](sqlite3_stmt* s) {
                                bind_text(s, 1, achievement_id);
                                sqlite3_bind_double(s, 2, progress);
                              });
  if (!why.empty()) log::warn("cannot record achievement " + std::string(achievement_id) + ": " + why);
}

void LocalGameServices::report_score(std::string_view board, long long value) {
  log::event("score " + std::string(board) + " " + std::to_string(value));
  if (!signed_in_) return;
  const auto order = orders_.find(board);
  const bool lower_first = order != orders_.end() && order->second == ScoreOrder::lower_is_better;
  const std::string why = run(store_.db(),
                              "INSERT INTO leaderboards(board, best, latest) VALUES (?1, ?2, ?2) "
                              "ON CONFLICT(board) DO UPDATE SET latest = excluded.latest, best = CASE "
                              "WHEN ?3 THEN min(best, excluded.best) ELSE max(best, excluded.best) END",
                              [&](sqlite3_stmt* s) {
                                bind_text(s, 1, board);
                                sqlite3_bind_int64(s, 2, value);
                                sqlite3_bind_int(s, 3, lower_first);
                              });
  if (!why.empty()) log::warn("cannot record score on " + std::string(board) + ": " + why);
}

void LocalGameServices::set_score_order(std::string_view board, ScoreOrder order) {
  orders_.insert_or_assign(std::string(board), order);
}

std::vector<AchievementRecord> LocalGameServices::achievements() const {
  std::vector<AchievementRecord> records;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(store_.db(), "SELECT id, progress FROM achievements ORDER BY id", -1, &s, nullptr) ==
      SQLITE_OK) {
    while (sqlite3_step(s) == SQLITE_ROW) {
      const double progress = sqlite3_column_double(s, 1);
      records.push_back({column_text(s, 0), progress, progress >= 100.0});
    }
  }
  sqlite3_finalize(s);
  return records;
}

std::optional<ScoreRecord> LocalGameServices::score(std::string_view board) const {
  std::optional<ScoreRecord> record;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(store_.db(), "SELECT best, latest FROM leaderboards WHERE board = ?1", -1, &s,
                         nullptr) == SQLITE_OK) {
    bind_text(s, 1, board);
    if (sqlite3_step(s) == SQLITE_ROW) {
      record = ScoreRecord{std::string(board), sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)};
    }
  }
  sqlite3_finalize(s);
  return record;
}

void LocalGameServices::show_achievements() { show_ = ShowRequest{ShowRequest::Kind::achievements, {}}; }

void LocalGameServices::show_leaderboard(std::string_view board) {
  show_ = ShowRequest{ShowRequest::Kind::leaderboard, std::string(board)};
}

std::optional<ShowRequest> LocalGameServices::take_show_request() { return std::exchange(show_, std::nullopt); }

}  // namespace vk
