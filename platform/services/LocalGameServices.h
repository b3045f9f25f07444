#pragma once
// Local stand-in for the online games service: sign-in, achievements and leaderboards, kept in
// tables of the profile database so the game's own screens can show them.
#include <map>

#include "platform/services/GameServices.h"

namespace vk {

class ProfileStore;

class LocalGameServices final : public GameServices {
 public:
  LocalGameServices(ProfileStore& store, bool offline);

  bool sign_in() override;  // fails only when offline
  bool is_signed_in() const override { return signed_in_; }

  // Each accepted report is written at once in its own transaction.
  void report_progress(std::string_view achievement_id, double progress) override;
  void report_score(std::string_view board, long long value) override;
  void set_score_order(std::string_view board, ScoreOrder order) override;

  std::vector<AchievementRecord> achievements() const override;
  std::optional<ScoreRecord> score(std::string_view board) const override;

  void show_achievements() override;
  void show_leaderboard(std::string_view board) override;
  std::optional<ShowRequest> take_show_request() override;

 private:
  ProfileStore& store_;
  bool offline_;
  bool signed_in_ = false;
  std::map<std::string, ScoreOrder, std::less<>> orders_;
  std::optional<ShowRequest> show_;
};

}  // namespace vk
