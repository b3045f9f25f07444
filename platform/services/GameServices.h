#pragma once
// Local stand-in for the online games service: sign-in, achievements and leaderboards, kept in
// tables of the profile database so the game's own screens can show them.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

class ProfileStore;

struct AchievementRecord {
  std::string id;
  double progress = 0;    // highest reported, percent
  bool unlocked = false;  // progress reached 100
  bool operator==(const AchievementRecord&) const = default;
};

struct ScoreRecord {
  std::string board;
  long long best = 0;
  long long latest = 0;
  bool operator==(const ScoreRecord&) const = default;
};

// What the menu should open next: the achievement list, or the leaderboard `board`.
struct ShowRequest {
  enum class Kind { achievements, leaderboard };
  Kind kind = Kind::achievements;
  std::string board;
};

enum class ScoreOrder { higher_is_better, lower_is_better };

class GameServices {
 public:
  GameServices(ProfileStore& store, bool offline);

  bool sign_in();  // fails only when offline
  bool is_signed_in() const { return signed_in_; }

  // Every report is logged (--log-events); while signed out the service drops it, as the online
  // one would, and nothing is queued.
  // Each accepted report is written at once in its own transaction.
  void report_progress(std::string_view achievement_id, double progress);
  void report_score(std::string_view board, long long value);

  // A board ranks higher scores first unless told otherwise (times rank lower first).
  void set_score_order(std::string_view board, ScoreOrder order);

  std::vector<AchievementRecord> achievements() const;  // sorted by id
  std::optional<ScoreRecord> score(std::string_view board) const;

  void show_achievements();
  void show_leaderboard(std::string_view board);
  std::optional<ShowRequest> take_show_request();  // polled by the menu; clears the request

 private:
  ProfileStore& store_;
  bool offline_;
  bool signed_in_ = false;
  std::map<std::string, ScoreOrder, std::less<>> orders_;
  std::optional<ShowRequest> show_;
};

}  // namespace vk
