#pragma once
// The online games service as the game sees it: sign-in, achievements and leaderboards. The game
// calls only this interface; LocalGameServices is the desktop's stand-in, and a phone shell brings
// the platform's own service.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vk {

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
  virtual ~GameServices() = default;

  virtual bool sign_in() = 0;  // false when it failed
  virtual bool is_signed_in() const = 0;

  // Every report is logged (--log-events); while signed out the service drops it, as the online
  // one would, and nothing is queued.
  virtual void report_progress(std::string_view achievement_id, double progress) = 0;
  virtual void report_score(std::string_view board, long long value) = 0;

  // A board ranks higher scores first unless told otherwise (times rank lower first).
  virtual void set_score_order(std::string_view board, ScoreOrder order) = 0;

  virtual std::vector<AchievementRecord> achievements() const = 0;  // sorted by id
  virtual std::optional<ScoreRecord> score(std::string_view board) const = 0;

  virtual void show_achievements() = 0;
  virtual void show_leaderboard(std::string_view board) = 0;
  virtual std::optional<ShowRequest> take_show_request() = 0;  // polled by the menu; clears the request
};

}  // namespace vk
