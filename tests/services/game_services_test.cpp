#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Scratch.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/ProfileStore.h"

namespace vk {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameServicesTest : public ::testing::Test {
 protected:
  // Declared before the store, so the sinks are in place while the store opens and are removed
  // only after it closes.
  test::LogCapture log;
  ProfileStore store{""};
};

TEST_F(GameServicesTest, SignInFailsOnlyWhenOffline) {
  for (const bool offline : {false, true}) {
    LocalGameServices games(store, offline);
    EXPECT_FALSE(games.is_signed_in());
    EXPECT_EQ(games.sign_in(), !offline);
    EXPECT_EQ(games.is_signed_in(), !offline);
  }
}

TEST_F(GameServicesTest, ReportsWhileSignedOutAreDropped) {
  LocalGameServices online(store, false);  // sign-in not started yet
  LocalGameServices offline(store, true);
  offline.sign_in();
  for (LocalGameServices* games : {&online, &offline}) {
    games->report_progress("achievement_sailor", 100.0);
    games->report_score("leaderboard_best_drift", 1200);
  }
  EXPECT_THAT(online.achievements(), IsEmpty());
  EXPECT_EQ(online.score("leaderboard_best_drift"), std::nullopt);
  EXPECT_EQ(log.events.size(), 4u) << "the game's reports are logged even when the service drops them";

  online.sign_in();  // nothing was queued to send now
  EXPECT_THAT(online.achievements(), IsEmpty());
}

TEST_F(GameServicesTest, AchievementKeepsItsHighestProgressAndUnlocksAtHundred) {
  LocalGameServices games(store, false);
  games.sign_in();
  games.report_progress("b_second", 50.0);
  games.report_progress("b_second", 30.0);
  games.report_progress("a_first", 100.0);
  EXPECT_THAT(games.achievements(), ElementsAre(AchievementRecord{"a_first", 100.0, true},
                                                AchievementRecord{"b_second", 50.0, false}));

  games.report_progress("b_second", 100.0);
  games.report_progress("b_second", 10.0);
  EXPECT_EQ(games.achievements()[1], (AchievementRecord{"b_second", 100.0, true}));
  EXPECT_THAT(log.events, ElementsAre("achievement b_second", "achievement b_second", "achievement a_first",
                                      "achievement b_second", "achievement b_second"));
}

TEST_F(GameServicesTest, LeaderboardKeepsBestAndLatest) {
  LocalGameServices games(store, false);
  games.sign_in();
  games.set_score_order("leaderboard_best_rally", ScoreOrder::lower_is_better);
  for (const long long points : {300LL, 5'000'000'000'123LL, 200LL})
    games.report_score("leaderboard_best_drift", points);
  for (const long long time : {95'000LL, 88'000LL, 120'000LL})
    games.report_score("leaderboard_best_rally", time);

  const auto drift = games.score("leaderboard_best_drift");
  ASSERT_TRUE(drift);
  EXPECT_EQ(drift->best, 5'000'000'000'123LL);
  EXPECT_EQ(drift->latest, 200);
  const auto rally = games.score("leaderboard_best_rally");
  ASSERT_TRUE(rally);
  EXPECT_EQ(rally->best, 88'000);
  EXPECT_EQ(rally->latest, 120'000);
  EXPECT_EQ(games.score("never_posted"), std::nullopt);
  EXPECT_EQ(log.events[0], "score leaderboard_best_drift 300");
}

TEST_F(GameServicesTest, ReportsAreDurableAtOnceInTheProfileFile) {
  test::ScratchDir scratch;
  const auto file = scratch.path / "profile.db";
  {
    ProfileStore profile(file);
    profile.set_int("UNSAVED", 1);
    LocalGameServices games(profile, false);
    games.sign_in();
    games.report_progress("achievement_traveler", 100.0);
    games.report_score("leaderboard_best_drift", 4321);

    // Another process (here: a second connection) sees the reports without any profile save.
    ProfileStore other(file);
    LocalGameServices reader(other, true);
    EXPECT_EQ(reader.achievements().size(), 1u);
    EXPECT_EQ(other.get_int("UNSAVED"), 0);
  }
  ProfileStore profile(file);
  LocalGameServices games(profile, true);
  EXPECT_THAT(games.achievements(), ElementsAre(AchievementRecord{"achievement_traveler", 100.0, true}));
  ASSERT_TRUE(games.score("leaderboard_best_drift"));
  EXPECT_EQ(games.score("leaderboard_best_drift")->best, 4321);
  EXPECT_THAT(log.warnings, IsEmpty());  // the extra tables do not make the profile look foreign
}

TEST_F(GameServicesTest, ShowRequestsWaitForTheMenuOnce) {
  LocalGameServices games(store, false);
  EXPECT_EQ(games.take_show_request(), std::nullopt);
  games.show_achievements();
  auto request = games.take_show_request();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->kind, ShowRequest::Kind::achievements);
  EXPECT_EQ(games.take_show_request(), std::nullopt);

  games.show_achievements();
  games.show_leaderboard("leaderboard_best_rally");  // the latest request wins
  request = games.take_show_request();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->kind, ShowRequest::Kind::leaderboard);
  EXPECT_EQ(request->board, "leaderboard_best_rally");
}

}  // namespace
}  // namespace vk
