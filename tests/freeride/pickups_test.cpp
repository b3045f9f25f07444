// The free-ride world's own pickups and zones with the real car: puzzle pieces, books, the free
// run zones and an upgrade reaching the car.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "FreeRide.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "progression/DRIVER_XP.h"
#include "scene/BOOK.h"
#include "scene/GAME_MANAGER.h"
#include "scene/MINIGAME_ZONE.h"
#include "scene/PUZZLE_.h"
#include "state/MISSION_MANAGER_state.h"
#include "state/POLICE_CONTROL_state.h"

namespace {

using vkt::FreeRide;

GAME_MANAGER& gm(FreeRide& f) { return *f.engine().find_component<GAME_MANAGER>(); }

bool shown(FreeRide& f, const std::string& path) {
  vk::GameObject* o = f.w.object(path);
  return o && o->active_in_hierarchy();
}

// Drives the car (at rest) into a pickup standing at that path.
void drive_into(FreeRide& f, const std::string& path) {
  vk::GameObject* o = f.w.object(path);
  ASSERT_NE(o, nullptr) << path;
  f.teleport(o->transform().position() + vk::Vec3{0, 0.3f, 0}, 0);
  f.frames(3);
}

bool press(FreeRide& f, const std::string& component, const std::string& handler) {
  for (vk::Button* b : f.engine().find_components<vk::Button>())
    for (const vk::HandlerBinding& binding : b->on_click)
      if (binding.component == component && binding.handler == handler && b->is_interactable())
        return b->click();
  return false;
}

// All 30 pieces and 25 books, once each, stand on open ground a car can reach: straight below
// each is terrain, a road or the drift lake's ice, within half a metre.
TEST(Pickups, EveryPieceAndBookStandsOnOpenGround) {
  if (!vkt::heavy()) GTEST_SKIP() << "loads every map: run with VELKOR_ALL_LEVELS (the optimised CI build)";
  std::set<int> pieces, books;
  for (int map : {0, 1, 2}) {
    FreeRide f(map);
    f.load();
    for (auto* p : f.engine().find_components<PUZZLE_>()) pieces.insert(p->ID);
    for (auto* b : f.engine().find_components<BOOK>()) books.insert(b->ID);
    std::vector<vk::GameObject*> spots;
    for (auto* p : f.engine().find_components<PUZZLE_>()) spots.push_back(&p->game_object());
    for (auto* b : f.engine().find_components<BOOK>()) spots.push_back(&b->game_object());
    for (vk::GameObject* o : spots) {
      const vk::Vec3 at = o->transform().position();
      vk::RaycastHit hit;
      ASSERT_TRUE(vk::Physics::raycast(at + vk::Vec3{0, 10, 0}, {0, -1, 0}, &hit, 20, vk::Physics::kAllLayers,
                                       vk::QueryTriggers::Ignore))
          << o->path();
      const std::string& under = hit.collider->game_object().name;
      const bool ground = under == "TERRAIN" || under == "ICE_LAKE" || vkt::is_road(hit.collider);
      EXPECT_TRUE(ground) << o->path() << " stands under " << hit.collider->game_object().path();
      EXPECT_NEAR(hit.point.y, at.y, 0.5f) << o->path();
    }
  }
  EXPECT_EQ(pieces.size(), 30u);
  EXPECT_EQ(*pieces.begin(), 0);
  EXPECT_EQ(*pieces.rbegin(), 29);
  EXPECT_EQ(books.size(), 25u);
  EXPECT_EQ(*books.begin(), 1);
  EXPECT_EQ(*books.rbegin(), 25);
}

TEST(Pickups, APieceIsStoredShowsThePictureAndStaysGoneOnTheNextLoad) {
  FreeRide f(0);
  f.load();
  drive_into(f, "OLD_MAP2/PICKUPS/PUZZLE_0");
  EXPECT_EQ(prefs::get_int("PP0"), 1);
  EXPECT_EQ(prefs::get_int("WINTER_PAZL"), 1);
  EXPECT_EQ(GAME_MANAGER::PZ, 1);
  EXPECT_FALSE(shown(f, "OLD_MAP2/PICKUPS/PUZZLE_0"));
  EXPECT_TRUE(shown(f, "FREERIDE_UI/SCREENS/PUZZLE_IMG"));
  EXPECT_EQ(vk::Time::time_scale(), 0);
  ASSERT_TRUE(press(f, "GAME_MANAGER", "CLOSE_PUZZLE"));
  f.frames(2);
  EXPECT_EQ(vk::Time::time_scale(), 1);
  drive_into(f, "OLD_MAP2/PICKUPS/PUZZLE_1");
  EXPECT_EQ(prefs::get_int("WINTER_PAZL"), 2) << "counts pickups";
  EXPECT_EQ(GAME_MANAGER::PZ, 2);
  ASSERT_TRUE(press(f, "GAME_MANAGER", "CLOSE_PUZZLE"));

  f.load();
  EXPECT_FALSE(shown(f, "OLD_MAP2/PICKUPS/PUZZLE_0"));
  EXPECT_FALSE(shown(f, "OLD_MAP2/PICKUPS/PUZZLE_1"));
  EXPECT_TRUE(shown(f, "OLD_MAP2/PICKUPS/PUZZLE_2"));
}

// Each book adds exactly 0.4 to the progress, opens its page with the world paused and the phone
// out of reach, and is gone once closed and on the next load.
TEST(Pickups, ABookPausesTheWorldWhileOpenAndIsGoneAfterwards) {
  FreeRide f(1);
  f.load();
  prefs::set_float("PROGRESS", 10);
  drive_into(f, "NEW_MAP/PICKUPS/BOOK_10");
  EXPECT_FLOAT_EQ(prefs::get_float("PROGRESS"), 10.4f);
  EXPECT_EQ(prefs::get_int("BOOK10"), 1);
  EXPECT_TRUE(shown(f, "NEW_MAP/PICKUPS/BOOK_10/PAGE"));
  EXPECT_EQ(BOOK::BOOK_PICKUP, 2);
  EXPECT_EQ(vk::Time::time_scale(), 0);
  EXPECT_FALSE(gm(f).UI->active_self());
  vk::Input::get().tap_key("escape");
  f.frames(1);
  EXPECT_FALSE(gm(f).MENU_PHONE->active_self()) << "the back key does not open the phone over a book";
  EXPECT_FALSE(press(f, "GAME_MANAGER", "PAUSE")) << "nor the pause button, hidden with the controls";

  ASSERT_TRUE(press(f, "BOOK", "CLOSE_BOOK"));
  f.frames(2);
  EXPECT_EQ(BOOK::BOOK_PICKUP, 0);
  EXPECT_EQ(vk::Time::time_scale(), 1);
  EXPECT_EQ(f.w.object("NEW_MAP/PICKUPS/BOOK_10"), nullptr);
  drive_into(f, "NEW_MAP/PICKUPS/BOOK_11");
  EXPECT_FLOAT_EQ(prefs::get_float("PROGRESS"), 10.8f);
  ASSERT_TRUE(press(f, "BOOK", "CLOSE_BOOK"));

  f.load();
  EXPECT_EQ(f.w.object("NEW_MAP/PICKUPS/BOOK_10"), nullptr);
  EXPECT_EQ(f.w.object("NEW_MAP/PICKUPS/BOOK_11"), nullptr);
  EXPECT_NE(f.w.object("NEW_MAP/PICKUPS/BOOK_12"), nullptr);
}

// A stop in the drift zone opens the start page only when nothing else is going on; a mission
// that asks for a run opens it even on the move.
TEST(Pickups, TheDriftZoneOpensOnlyWhenFreeToStart) {
  struct Case {
    const char* what;
    int chase, wanted, busy, access;
    float kmh;
    bool opens;
  };
  const Case cases[] = {
      {"a stop", 0, 0, 0, 0, 0, true},          {"a police chase", 1, 0, 0, 0, 0, false},
      {"wanted", 0, 1, 0, 0, 0, false},         {"a mission busy", 0, 0, 1, 0, 0, false},
      {"driving through", 0, 0, 0, 0, 40, false}, {"a mission's request", 1, 0, 1, 1, 40, true},
  };
  for (const Case& c : cases) {
    // A stop and a mission's request always; every case in the optimised CI build.
    if (!vkt::heavy() && &c != &cases[0] && &c != &std::end(cases)[-1]) continue;
    FreeRide f(2);
    f.load();
    GAME_MANAGER::CHASE = c.chase;
    POLICE_CONTROL_state::WANTED = c.wanted;
    MISSION_MANAGER_state::BUSY = c.busy;
    MINIGAME_ZONE::DRIFT_MISSION_ACCES = c.access;
    vk::GameObject* zone = f.w.object("NEW_MAP2/FREE_DRIFT/DRIFT_ZONE");
    ASSERT_NE(zone, nullptr);
    f.teleport(zone->transform().position() + vk::Vec3{0, 0.3f, 0}, 180);
    f.body().set_velocity(f.car().transform().forward() * (c.kmh / 3.6f));
    f.frames(c.kmh > 0 ? 20 : 60);
    EXPECT_EQ(MINIGAME_ZONE::IN_DRIFT_ZONE, c.opens) << c.what;
    EXPECT_EQ(shown(f, "FREERIDE_UI/SCREENS/DRIFT_UI"), c.opens) << c.what;
  }
}

TEST(Pickups, AnUpgradeReachesTheCarAtItsNextSetUpgrade) {
  FreeRide f(0);
  prefs::set_int("MAX_SPEED", 4);
  prefs::set_int("PLAYER_LEVEL", 1);
  f.load();
  auto& xp = *f.engine().find_component<DRIVER_XP>();
  xp.XP_FLOAT = 1;
  f.frames(50 + 30);  // the panel opens, the car re-applies the levels, the player chooses
  ASSERT_TRUE(press(f, "DRIVER_XP", "UPGRADE_SPEED"));
  EXPECT_EQ(prefs::get_int("MAX_SPEED"), 5);
  ASSERT_TRUE(press(f, "DRIVER_XP", "CLOSE_UPGARDE_PANEL"));
  f.frames(30);
  EXPECT_NE(f.car().maxspeed, 135) << "the panel asked the car to re-apply before the choice";
  f.car().SET_UPGRADE();
  EXPECT_EQ(f.car().maxspeed, 135);
}

}  // namespace
