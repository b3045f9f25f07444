// The mission managers on a small scene: a map's panels and stage groups as bare objects, the real
// driving interface, and the stand-in car driven through the real mission triggers.
#include <gtest/gtest.h>

#include "EventScene.h"
#include "missions/ATTENTION_TIMER.h"
#include "missions/DESTROY.h"
#include "missions/FEAR_TIMER.h"
#include "missions/MISSION_MANAGER.h"
#include "missions/MISSION_MANAGER2.h"
#include "missions/MISSION_MANAGER3.h"
#include "missions/Story0.h"
#include "missions/Story1.h"
#include "missions/Story2.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Animation.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Vignette.h"
#include "platform/ui/Text.h"
#include "profile/Prefs.h"
#include "state/BILLLBOARDS_state.h"
#include "state/GAME_MANAGER_state.h"
#include "state/MENU_MANAGER_state.h"
#include "state/MINIGAME_ZONE_state.h"
#include "state/POLICE_CONTROL_state.h"
#include "vehicle/ACCESORIES.h"
#include "vehicle/RovakCarControllerV2.h"
#include "velkor/ids.h"

namespace {

using nlohmann::json;
using MM = MISSION_MANAGER;
using MM2 = MISSION_MANAGER2;
using MM3 = MISSION_MANAGER3;
using Zone = MINIGAME_ZONE_state;

constexpr float kDt = 0.1f;  // coarse frames: the offer needs minutes of driving

class Story : public vkt::EventScene {
 protected:
  // The manager, every panel and group of its table (hidden) under STORY, a title line and a
  // completion image; `extra` goes into the scene as it is.
  void world(json extra = json::array(), const std::string& manager = "MISSION_MANAGER",
             const story::StoryTable& t = story::first_map()) {
    manager_ = manager;
    json fields = {{"UI", "DRIVING_UI/UI"}, {"MISSION_TEXT_OBJ", "TITLE"}, {"MISSION_TEXT", "TITLE"},
                   {"MISSION_COM_IMG", "DONE_IMG"}};
    json story = {{"name", "STORY"}, {"children", json::array()}};
    for (const auto* names : {&t.panels, &t.groups})
      for (const char* n : *names) {
        story["children"].push_back({{"name", n}, {"active", false}});
        fields[n] = std::string("STORY/") + n;
      }
    json objects = extra;
    objects.push_back(story);
    objects.push_back(vkt::object("MISSIONS", manager, fields));
    objects.push_back({{"name", "TITLE"}, {"active", false}, {"components", json::array({{{"type", "Text"}}})}});
    objects.push_back({{"name", "DONE_IMG"}, {"active", false}});
    load(scenes::kWorld, objects);
    gm().CLOSE_SMS();  // the free-ride start message
    w->frames(1, kDt);
  }
  story::Machine& mm() { return *w->engine().find_component<story::Machine>(); }
  bool on(const std::string& name) {
    vk::GameObject* o = w->object("STORY/" + name);
    EXPECT_NE(o, nullptr) << name;
    return o && o->active_in_hierarchy();
  }
  void press(const char* handler) {
    const vk::HandlerInfo* h = vk::Registry::get().find(manager_)->handler(handler);
    ASSERT_NE(h, nullptr) << handler;
    h->call(mm(), vk::HandlerArg{});
  }
  // Runs frames until the next rule pass (a frame number divisible by 100) has run.
  void next_check() {
    do w->frames(1, kDt);
    while (vk::Time::frame_count() % 100 != 0);
  }
  // Drives until mission n's offer panel comes up; the seconds of driving it took.
  double until_offer(const std::string& panel, double limit = 400) {
    const double t0 = vk::Time::time();
    while (!on(panel) && vk::Time::time() - t0 < limit) w->frames(1, kDt);
    return vk::Time::time() - t0;
  }
  void stage_done(int& flag = MM::ZADANIE_COMPLETE) {
    flag = 1;
    next_check();
  }
  bool reported(const Korsa::GameId& id) {
    for (const auto& a : w->games().achievements())
      if (a.id == id.value() && a.unlocked) return true;
    return false;
  }

 private:
  std::string manager_;
};

TEST_F(Story, FreshProfileOffersTheFirstMissionAfterAboutTwoAndAHalfMinutes) {
  world();
  const double s = until_offer("ZADANIE_1_SMS");
  EXPECT_NEAR(s, 150 / 1.1, 100 * kDt + 0.5);
  EXPECT_GT(mm().ZADANINE_TIMER, 150);
  EXPECT_EQ(vk::Time::frame_count() % 100, 0);
  EXPECT_EQ(MM::BUSY_NOW, 1);
  EXPECT_EQ(mm().ZAD[0], 2);
  EXPECT_FALSE(w->object("DRIVING_UI/UI")->active_self());
  EXPECT_FALSE(on("ZADANIE_1_1SMS")) << "one offer at a time";
}

TEST_F(Story, NoOfferWhilePausedHiddenOrPursued) {
  struct Case {
    const char* what;
    std::function<void(GAME_MANAGER&)> set, undo;
    bool timer_runs;
  };
  const std::vector<Case> cases = {
      {"phone menu (paused)", [](GAME_MANAGER& g) { g.PAUSE(); }, [](GAME_MANAGER& g) { g.CLOSE_PHONE(); }, false},
      {"start message", [](GAME_MANAGER& g) { g.PHONE->set_active(true); }, [](GAME_MANAGER& g) { g.CLOSE_SMS(); },
       true},
      {"wanted", [](GAME_MANAGER&) { POLICE_CONTROL_state::WANTED = 1; },
       [](GAME_MANAGER&) { POLICE_CONTROL_state::WANTED = 0; }, false},
      {"chase", [](GAME_MANAGER&) { GAME_MANAGER_state::CHASE = 1; },
       [](GAME_MANAGER&) { GAME_MANAGER_state::CHASE = 0; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world();
    mm().ZADANINE_TIMER = 149;
    c.set(gm());
    for (int i = 0; i < 300; ++i) w->frames(1, kDt);
    EXPECT_FALSE(on("ZADANIE_1_SMS"));
    EXPECT_EQ(mm().ZADANINE_TIMER > 149, c.timer_runs);
    c.undo(gm());
    mm().ZADANINE_TIMER = 149.5f;
    next_check();
    next_check();
    EXPECT_TRUE(on("ZADANIE_1_SMS")) << "resumed";
  }
}

TEST_F(Story, FirstMissionFromOfferToFinish) {
  prefs::set_float("PROGRESS", 10);
  world();
  w->games().sign_in();
  mm().ZADANINE_TIMER = 151;
  next_check();
  ASSERT_TRUE(on("ZADANIE_1_SMS"));

  press("ACTIVE_ZADANIE_1");
  EXPECT_FALSE(on("ZADANIE_1_SMS"));
  EXPECT_TRUE(on("ZADANIE_1"));
  EXPECT_EQ(MM::BUSY, 1);
  EXPECT_EQ(MM::BUSY_NOW, 0);
  EXPECT_EQ(mm().ZADANINE_TIMER, 0);
  ASSERT_TRUE(w->object("TITLE")->active_self());
  EXPECT_EQ(w->object("TITLE")->get_component<vk::Text>()->text, "Bad start");

  stage_done();
  EXPECT_FALSE(on("ZADANIE_1"));
  EXPECT_TRUE(on("ZADANIE_2"));
  EXPECT_TRUE(on("ZADANIE_2_SMS"));
  EXPECT_EQ(MM::BUSY_NOW, 1);
  EXPECT_EQ(MM::ZADANIE_COMPLETE, 0);
  EXPECT_GT(mm().ALPHA2, 0);

  press("CLOSE_ZADANIE_2");
  EXPECT_FALSE(on("ZADANIE_2_SMS"));
  EXPECT_EQ(MM::BUSY_NOW, 0);
  stage_done();
  EXPECT_FALSE(on("ZADANIE_2"));
  EXPECT_TRUE(on("ZADANIE_3_SMS"));

  press("CLOSE_ZADANIE_3");
  EXPECT_EQ(MM::BUSY + MM::BUSY_NOW, 0);
  EXPECT_EQ(mm().ZAD[0], 1);
  EXPECT_EQ(prefs::get_int("ZADANIE_1"), 1);
  EXPECT_NEAR(prefs::get_float("PROGRESS"), 10.9144f, 1e-4);
  EXPECT_TRUE(w->object("DONE_IMG") != nullptr);
  w->frames(2, kDt);
  EXPECT_TRUE(w->object("DONE_IMG")->active_self());
  EXPECT_TRUE(reported(Korsa::game::achievement_bad_start));
  w->frames(50, kDt);
  EXPECT_FALSE(w->object("DONE_IMG")->active_self()) << "shown for 4 s";

  // The second mission follows in the same visit, with the smaller step.
  EXPECT_GT(until_offer("ZADANIE_1_1SMS"), 100);
  press("ACTIVE_ZADANIE_1_1");
  stage_done();
  press("ACTIVE_ZADANIE_1_2");
  EXPECT_TRUE(on("ZADANIE_1_2"));
  stage_done();
  press("CLOSE_ZADANIE_1_3");
  EXPECT_NEAR(prefs::get_float("PROGRESS"), 10.9144f + 0.373f, 1e-4);
}

TEST_F(Story, QuittingMidMissionOffersItAgainFromTheFirstStage) {
  prefs::set_int("ZADANIE_1", 1);
  world();
  mm().ZADANINE_TIMER = 151;
  next_check();
  ASSERT_TRUE(on("ZADANIE_1_1SMS"));
  press("ACTIVE_ZADANIE_1_1");
  stage_done();
  ACCESORIES::boxes = 0.5f;
  EXPECT_TRUE(on("ZADANIE_1_2SMS"));

  w->engine().load_scene_now(scenes::kWorld);  // leave and come back
  gm().CLOSE_SMS();
  w->frames(1, kDt);
  EXPECT_EQ(prefs::get_int("ZADANIE_2"), 0);
  EXPECT_EQ(mm().ZAD[1], 0);
  EXPECT_EQ(ACCESORIES::boxes, 0);
  EXPECT_EQ(MM::BUSY + MM::BUSY_NOW, 0);
  until_offer("ZADANIE_1_1SMS");
  press("ACTIVE_ZADANIE_1_1");
  EXPECT_TRUE(on("ZADANIE_1_1"));
  EXPECT_FALSE(on("ZADANIE_1_2"));
}

// Mission 7: the billboards' window ends stage 1 at the twelfth hit, stage 2 at the twentieth.
TEST_F(Story, BillboardWindowAndCountersWaitingForTheirStage) {
  for (int n = 1; n <= 6; ++n) prefs::set_int("ZADANIE_" + std::to_string(n), 1);
  world();
  mm().ZADANINE_TIMER = 151;
  next_check();
  press("ACTIVE_ZADANIE_6_1");
  ASSERT_TRUE(on("ZADANIE_6_1"));
  ASSERT_TRUE(on("ZADANIE_6_2_UI"));
  for (int hit = 1; hit <= 11; ++hit) BILLLBOARDS_state::billboard += 0.05f;
  next_check();
  EXPECT_TRUE(on("ZADANIE_6_1")) << "eleven hits";
  BILLLBOARDS_state::billboard += 0.05f;
  next_check();
  EXPECT_TRUE(on("ZADANIE_6_2SMS")) << "twelfth hit";
  EXPECT_NEAR(BILLLBOARDS_state::billboard, 0.6f, 1e-4) << "stage 2 counts on from it";
  press("ACTIVE_ZADANIE_6_2");
  GAME_MANAGER_state::POLICE_LOAD = 1;
  for (int hit = 13; hit <= 19; ++hit) BILLLBOARDS_state::billboard += 0.05f;
  next_check();
  EXPECT_TRUE(on("ZADANIE_6_2"));
  BILLLBOARDS_state::billboard += 0.05f;
  next_check();
  EXPECT_TRUE(on("ZADANIE_6_3SMS"));
  EXPECT_EQ(BILLLBOARDS_state::billboard, 0);

  // A counter filled while its stage is hidden waits for the stage.
  press("CLOSE_ZADANIE_6_3");
  EXPECT_EQ(POLICE_CONTROL_state::WANTED, 1) << "the last stage raised the alert";
  POLICE_CONTROL_state::WANTED = 0;
  ACCESORIES::boxes = 1;
  mm().ZADANINE_TIMER = 151;
  next_check();
  ASSERT_TRUE(on("ZADANIE_7_1SMS"));
  EXPECT_EQ(ACCESORIES::boxes, 0) << "the offer of mission 8 clears boxes";
  press("ACTIVE_ZADANIE_7_1");
  ACCESORIES::boxes = 1;
  MM::ZADANIE_COMPLETE = 0;
  w->object("STORY/ZADANIE_7_1")->set_active(false);
  next_check();
  EXPECT_EQ(ACCESORIES::boxes, 1);
  w->object("STORY/ZADANIE_7_1")->set_active(true);
  next_check();
  EXPECT_TRUE(on("ZADANIE_7_2SMS"));
  EXPECT_EQ(ACCESORIES::boxes, 0);
}

TEST_F(Story, EveryHandlerOfTheTablesIsBound) {
  struct Case {
    const char* manager;
    size_t handlers;
    std::vector<const char*> some;
  };
  const Case cases[] = {
      {"MISSION_MANAGER", 14 * 2 + 13, {"ACTIVE_ZADANIE_13_2", "CLOSE_ZADANIE_13_2", "ACTIVE_ZADANIE_13_4"}},
      {"MISSION_MANAGER2", 11 * 2 + 8, {"CLOSE_ZADANIE_3_1", "ACTIVE_ZADANIE_7_2", "CLOSE_ZADANIE_11_2"}},
      {"MISSION_MANAGER3", 11 * 2 + 26, {"ACTIVE_ZADANI6_1", "CLOSE_ZADANIE10_5", "CLOSE_ZADANIE11_4"}},
  };
  for (const Case& c : cases) {
    const vk::ComponentType* type = vk::Registry::get().find(c.manager);
    ASSERT_NE(type, nullptr) << c.manager;
    EXPECT_EQ(type->handlers.size(), c.handlers) << c.manager;
    for (const char* h : c.some) EXPECT_NE(type->handler(h), nullptr) << c.manager << " " << h;
  }
}

// Each map has its own flag and counter checks: what ends a stage on one map does nothing on another.
TEST_F(Story, WhatEndsAStageDependsOnTheMap) {
  struct Case {
    const char* what;
    const char* manager;
    const story::StoryTable& table;
    const char* key_prefix;
    int done_before;  // missions finished in the profile
    const char* accept;
    const char* stage;
    std::function<void()> raise;
    bool ends;
  };
  const auto attention = [] { ATTENTION_TIMER::attention_timer = 0.96f; };
  const auto billboard = [](float v) { return [v] { BILLLBOARDS_state::billboard = v; }; };
  const auto boxes = [] { ACCESORIES::boxes = 1; };
  const Case cases[] = {
      {"second map: checkpoints end any stage", "MISSION_MANAGER2", story::second_map(), "_ZADANIE_", 0,
       "ACTIVE_ZADANIE_1", "ZADANIE_1", attention, true},
      {"second map: the first map's flag", "MISSION_MANAGER2", story::second_map(), "_ZADANIE_", 0,
       "ACTIVE_ZADANIE_1", "ZADANIE_1", [] { MM::ZADANIE_COMPLETE = 1; }, false},
      {"second map: no billboard window", "MISSION_MANAGER2", story::second_map(), "_ZADANIE_", 5,
       "ACTIVE_ZADANIE_6_1", "ZADANIE_6_1", billboard(0.6f), false},
      {"second map: all twenty billboards", "MISSION_MANAGER2", story::second_map(), "_ZADANIE_", 5,
       "ACTIVE_ZADANIE_6_1", "ZADANIE_6_1", billboard(1), true},
      {"second map: boxes only in the second stage", "MISSION_MANAGER2", story::second_map(), "_ZADANIE_", 6,
       "ACTIVE_ZADANIE_7_1", "ZADANIE_7_1", boxes, false},
      {"winter map: no checkpoints", "MISSION_MANAGER3", story::winter_map(), "__ZADANIE_", 0,
       "ACTIVE_ZADANIE_1", "ZADANIE_1", attention, false},
      {"winter map: its stop zones' flag", "MISSION_MANAGER3", story::winter_map(), "__ZADANIE_", 0,
       "ACTIVE_ZADANIE_1", "ZADANIE_1", [] { MM3::ZADANIE_COMPLETE = 1; }, true},
      {"winter map: the second map's flag", "MISSION_MANAGER3", story::winter_map(), "__ZADANIE_", 0,
       "ACTIVE_ZADANIE_1", "ZADANIE_1", [] { MM2::ZADANIE_COMPLETE = 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    for (int n = 1; n <= c.done_before; ++n) prefs::set_int(c.key_prefix + std::to_string(n), 1);
    world(json::array(), c.manager, c.table);
    mm().ZADANINE_TIMER = 151;
    next_check();
    press(c.accept);
    ASSERT_TRUE(on(c.stage));
    c.raise();
    next_check();
    EXPECT_EQ(!on(c.stage), c.ends);
  }
}

TEST_F(Story, SecondMapOffersLeaveTheFlagAndTheLastMissionsCountDouble) {
  for (int n = 1; n <= 9; ++n) prefs::set_int("_ZADANIE_" + std::to_string(n), 1);
  prefs::set_float("PROGRESS", 20);
  world(json::array(), "MISSION_MANAGER2", story::second_map());
  w->games().sign_in();
  MM2::ZADANIE_COMPLETE = 1;  // raised with no stage shown
  mm().ZADANINE_TIMER = 151;
  next_check();
  ASSERT_TRUE(on("ZADANIE_10_1_SMS"));
  EXPECT_EQ(MM2::ZADANIE_COMPLETE, 1) << "offers do not clear it";
  press("ACTIVE_ZADANIE_10_1");
  EXPECT_TRUE(on("ZADANIE_10_UI"));
  next_check();
  EXPECT_TRUE(on("ZADANIE_10_2_SMS")) << "the stale flag ends the first stage";
  press("CLOSE_ZADANIE_10_2");
  EXPECT_FALSE(on("ZADANIE_10_UI"));
  EXPECT_EQ(prefs::get_int("_ZADANIE_10"), 1);
  EXPECT_TRUE(reported(Korsa::game::achievement_dirty_flight));

  mm().ZADANINE_TIMER = 151;
  next_check();
  press("ACTIVE_ZADANIE_11_1");
  stage_done(MM2::ZADANIE_COMPLETE);
  press("CLOSE_ZADANIE_11_1");
  stage_done(MM2::ZADANIE_COMPLETE);
  press("CLOSE_ZADANIE_11_2");
  EXPECT_NEAR(prefs::get_float("PROGRESS"), 20 + 2 * 0.746f, 1e-4);
}

// Mission 9's first stage ends without the flash; the interface goes only because the scene
// manager hides it behind a waiting panel.
TEST_F(Story, SecondMapTouristStageEndsQuietly) {
  for (int n = 1; n <= 8; ++n) prefs::set_int("_ZADANIE_" + std::to_string(n), 1);
  world(json::array(), "MISSION_MANAGER2", story::second_map());
  mm().ZADANINE_TIMER = 151;
  next_check();
  press("ACTIVE_ZADANIE_9_1");
  stage_done(MM2::ZADANIE_COMPLETE);
  EXPECT_TRUE(on("ZADANIE_9_2_SMS"));
  EXPECT_FALSE(on("ZADANIE_9_1"));
  EXPECT_EQ(mm().ALPHA2, 0);
  EXPECT_EQ(MM::BUSY_NOW, 1);
  press("ACTIVE_ZADANIE_9_2");
  stage_done(MM2::ZADANIE_COMPLETE);
  EXPECT_TRUE(on("ZADANIE_9_3_SMS"));
  EXPECT_GT(mm().ALPHA2, 0) << "the last stage flashes";
}

TEST_F(Story, FreeRunZonesHoldTheOfferTimerOnTheWinterMapOnly) {
  struct Case {
    const char* manager;
    const story::StoryTable& table;
    bool in_run;
    bool runs;
  };
  const Case cases[] = {{"MISSION_MANAGER", story::first_map(), true, true},
                        {"MISSION_MANAGER3", story::winter_map(), true, false},
                        {"MISSION_MANAGER3", story::winter_map(), false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.manager) + (c.in_run ? " in a rally run" : ""));
    restart();
    world(json::array(), c.manager, c.table);
    Zone::IN_RALLY_GAME = c.in_run;
    mm().ZADANINE_TIMER = 10;
    w->frames(50, kDt);
    EXPECT_EQ(mm().ZADANINE_TIMER > 10, c.runs);
  }
}

// Mission 4 of the winter map: its second step is a free drift run for the mission.
TEST_F(Story, WinterDriftStepTakesOnlyTheMissionRun) {
  for (int n = 1; n <= 3; ++n) prefs::set_int("__ZADANIE_" + std::to_string(n), 1);
  prefs::set_float("PROGRESS", 0);
  world(json::array(), "MISSION_MANAGER3", story::winter_map());
  mm().ZADANINE_TIMER = 151;
  next_check();
  press("ACTIVE_ZADANIE4_1");
  stage_done(MM3::ZADANIE_COMPLETE);
  ASSERT_TRUE(on("ZADANIE4_2_SMS"));
  press("CLOSE_ZADANIE4_2");
  EXPECT_EQ(Zone::DRIFT_MISSION_ACCES, 1);

  gm().CLOSE_DRIFT();  // a run screen closed before the mission run ended
  EXPECT_EQ(MM3::ZADANIE_COMPLETE, 0);
  stage_done(MM3::ZADANIE_COMPLETE);  // raised by something else
  EXPECT_FALSE(on("ZADANIE4_3_SMS"));

  MM3::ZADANIE_COMPLETE = 0;
  Zone::DRIFT_MISSION_ACCES = 2;  // the mission run ended
  gm().CLOSE_DRIFT();
  EXPECT_EQ(Zone::DRIFT_MISSION_ACCES, 3);
  next_check();
  EXPECT_TRUE(on("ZADANIE4_3_SMS"));
  EXPECT_TRUE(on("ZADANIE4_3"));
  EXPECT_EQ(Zone::DRIFT_MISSION_ACCES, 5);
  press("CLOSE_ZADANIE4_3");
  stage_done(MM3::ZADANIE_COMPLETE);
  press("CLOSE_ZADANIE4_4");
  EXPECT_EQ(Zone::DRIFT_MISSION_ACCES, 0);
  EXPECT_EQ(prefs::get_int("__ZADANIE_4"), 1);
  EXPECT_NEAR(prefs::get_float("PROGRESS"), 0.9144f, 1e-4);
}

// Mission 8 ends with a police alert when the police are on; mission 9 burns the burnt-look props
// at once, and they stay burnt on the next visit.
TEST_F(Story, WinterCovertOperationAlertsAndTheFireBurnsForGood) {
  for (int police : {0, 1}) {
    SCOPED_TRACE("police " + std::to_string(police));
    restart();
    for (int n = 1; n <= 7; ++n) prefs::set_int("__ZADANIE_" + std::to_string(n), 1);
    json shed = {
        {"name", "SHED"},
        {"components",
         json::array({{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}, {"material", "WHEEL"}}}},
                      {{"type", "BURB_MAZAFAKA"}, {"fields", {{"NORM", "WHEEL"}, {"BURB", "GRAZZ"}}}}})}};
    json vignette = {{"name", "FXCAM"}, {"components", json::array({{{"type", "Vignette"}}})}};
    world(json::array({shed, vignette}), "MISSION_MANAGER3", story::winter_map());
    GAME_MANAGER_state::POLICE_LOAD = police;
    mm().ZADANINE_TIMER = 151;
    next_check();
    press("ACTIVE_ZADANIE8_1");
    stage_done(MM3::ZADANIE_COMPLETE);
    press("CLOSE_ZADANIE8_2");
    EXPECT_TRUE(on("ZADANIE8_3_SMS")) << "the next message follows";
    EXPECT_FALSE(w->object("DRIVING_UI/UI")->active_self()) << "and the interface stays hidden";
    press("CLOSE_ZADANIE8_3");
    stage_done(MM3::ZADANIE_COMPLETE);
    press("CLOSE_ZADANIE8_4");
    ASSERT_TRUE(on("ZADANIE_5_UI"));
    ACCESORIES::boxes = 1;
    next_check();
    EXPECT_TRUE(on("ZADANIE8_5_SMS"));
    EXPECT_FALSE(on("ZADANIE_5_UI"));
    press("CLOSE_ZADANIE8_5");
    EXPECT_EQ(POLICE_CONTROL_state::WANTED, police);
    if (police) {
      EXPECT_EQ(POLICE_CONTROL_state::wanted_timer, 20);
      continue;
    }

    mm().ZADANINE_TIMER = 151;
    next_check();
    press("ACTIVE_ZADANIE9_1");
    for (const char* next :
         {"CLOSE_ZADANIE9_2", "CLOSE_ZADANIE9_3", "CLOSE_ZADANIE9_4", "CLOSE_ZADANIE9_5"}) {
      stage_done(MM3::ZADANIE_COMPLETE);
      press(next);
    }
    EXPECT_TRUE(on("ZADANIE9_5"));
    stage_done(MM3::ZADANIE_COMPLETE);
    auto* mesh = w->object("SHED")->get_component<vk::MeshRenderer>();
    EXPECT_EQ(mesh->material_asset.name, "WHEEL");
    press("CLOSE_ZADANIE9_6");
    EXPECT_EQ(mesh->material_asset.name, "GRAZZ") << "burnt at once";
    w->engine().load_scene_now(scenes::kWorld);
    w->frames(2, kDt);
    EXPECT_EQ(w->object("SHED")->get_component<vk::MeshRenderer>()->material_asset.name, "GRAZZ");
  }
}

// The pause phone carries the story's progress, counted again each time it comes up.
TEST_F(Story, PausePhoneShowsTheStoryProgress) {
  world();
  auto line = [&] {
    return w->object("DRIVING_UI/MENU_PHONE/STORY_CARD/MAP1_TXT")->get_component<vk::Text>()->text;
  };
  gm().PAUSE();
  EXPECT_EQ(line(), "Story 0 / 14");
  gm().CLOSE_PHONE();
  prefs::set_int("ZADANIE_1", 1);
  gm().PAUSE();
  EXPECT_EQ(line(), "Story 1 / 14");
}

// Speed checkpoints, the speed meter and search points, met by the stand-in car.
TEST_F(Story, SpeedCheckpointsCountOnlyAboveTheirGate) {
  struct Case {
    const char* type;
    float kmh;
    bool counts;
  };
  const Case cases[] = {{"checkpoint_mission", 89, false},   {"checkpoint_mission", 89.1f, true},
                        {"checkpoint_mission1", 109, false}, {"checkpoint_mission1", 109.5f, true},
                        {"checkpoint_mission2", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.kmh));
    world(json::array({vkt::zone("GATE", c.type, {0, 0, 20})}));
    drive_to({0, 0, -40}, 1);
    ATTENTION_TIMER::attention_timer = 0;
    RovakCarControllerV2::my_speed = c.kmh;
    drive_to({0, 0, 20}, 4);
    EXPECT_NEAR(ATTENTION_TIMER::attention_timer, c.counts ? 0.1f : 0, 1e-6);
    EXPECT_EQ(w->object("GATE") == nullptr, c.counts);
  }
}

TEST_F(Story, TenCheckpointsCompleteWhateverStageIsActive) {
  prefs::set_int("ZADANIE_1", 1);
  world();
  mm().ZADANINE_TIMER = 151;
  next_check();
  press("ACTIVE_ZADANIE_1_1");
  ATTENTION_TIMER::attention_timer = 0.9f;
  next_check();
  EXPECT_TRUE(on("ZADANIE_1_1"));
  ATTENTION_TIMER::attention_timer += 0.1f;
  next_check();
  EXPECT_TRUE(on("ZADANIE_1_2SMS"));
  EXPECT_EQ(ATTENTION_TIMER::attention_timer, 0);
}

TEST_F(Story, SpeedMeterFillsInThirtySecondsAndStaysBelowZero) {
  world(json::array({vkt::object("METER", "FEAR_TIMER")}));
  auto* meter = w->object("METER")->get_component<FEAR_TIMER>();
  RovakCarControllerV2::my_speed = 101;
  for (int i = 0; i < 290; ++i) w->frames(1, kDt);
  EXPECT_EQ(MM::ZADANIE_COMPLETE, 0) << "29 s";
  for (int i = 0; i < 12; ++i) w->frames(1, kDt);
  EXPECT_EQ(MM::ZADANIE_COMPLETE, 1);

  meter->TIMER = 0.0001f;
  RovakCarControllerV2::my_speed = 100;
  w->frames(3, kDt);
  const float below = meter->TIMER;
  EXPECT_LT(below, 0);
  w->frames(10, kDt);
  EXPECT_EQ(meter->TIMER, below) << "stays below 0 until the car is fast again";
}

TEST_F(Story, SearchPointsCountOnlyAtRest) {
  world(json::array({vkt::zone("P1", "search_checkpoint", {0, 0, 20}),
                     vkt::zone("P2", "search_checkpoint1", {30, 0, 20})}));
  drive_to({0, 0, -40}, 1);
  ACCESORIES::boxes = 0;
  RovakCarControllerV2::my_speed = 20;
  drive_to({0, 0, 20}, 3);
  EXPECT_EQ(ACCESORIES::boxes, 0) << "driving through";
  RovakCarControllerV2::my_speed = 0.5f;
  drive_to({0, 0, 20}, 3);
  EXPECT_NEAR(ACCESORIES::boxes, 0.251f, 1e-6);
  EXPECT_EQ(w->object("P1"), nullptr);
  drive_to({30, 0, 20}, 3);
  EXPECT_NEAR(ACCESORIES::boxes, 0.251f + 0.34f, 1e-6);
}

// Breakable props: what each needs to react, and what it counts.
TEST_F(Story, BreakablePropsReactOnceAtTheirSpeed) {
  struct Case {
    const char* type;
    float kmh;
    bool reacts;
    float billboard, boxes, boxes2, boxes3;
    bool removed;
  };
  const Case cases[] = {
      {"DESTROY_3", 3, true, 0.05f, 0.1f, 0, 0, false},  {"DESTROY_1", 10, false, 0, 0, 0, 0, false},
      {"DESTROY_1", 11, true, 0, 0, 0, 0, false},         {"DESTROY_2", 10, false, 0, 0, 0, 0, false},
      {"DESTROY_LIGHT", 12, true, 0, 0, 0, 0, false},     {"DESTROY_4", 2, true, 0, 0.1f, 0, 0, true},
      {"DESTROY_5", 2, true, 0, 0, 0.1f, 0, true},        {"DESTROY_6", 2, true, 0, 0, 0, 0.1f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.kmh));
    const std::string type = c.type;
    json fields = type == "DESTROY_LIGHT" ? json{{"LIGHT", "LAMP"}}
                  : type == "DESTROY_1" || type == "DESTROY_2" ? json::object()
                                                                : json{{"OBJ", "LAMP"}};
    world(json::array({vkt::zone("PROP", c.type, {0, 0, 20}, fields), {{"name", "LAMP"}}}));
    drive_to({0, 0, -40}, 1);
    BILLLBOARDS_state::billboard = ACCESORIES::boxes = ACCESORIES1::boxes2 = ACCESORIES3::boxes3 = 0;
    RovakCarControllerV2::my_speed = c.kmh;
    drive_to({0, 0, 20}, 4);
    drive_to({0, 0, -40}, 4);
    drive_to({0, 0, 20}, 4);  // a second pass changes nothing
    EXPECT_NEAR(BILLLBOARDS_state::billboard, c.billboard, 1e-6);
    EXPECT_NEAR(ACCESORIES::boxes, c.boxes, 1e-6);
    EXPECT_NEAR(ACCESORIES1::boxes2, c.boxes2, 1e-6);
    EXPECT_NEAR(ACCESORIES3::boxes3, c.boxes3, 1e-6);
    vk::GameObject* prop = w->object("PROP");
    ASSERT_EQ(prop == nullptr, c.removed);
    if (c.removed) continue;
    auto* body = prop->get_component<vk::Rigidbody>();
    EXPECT_EQ(body != nullptr, c.reacts);
    if (body) {
      EXPECT_EQ(body->mass, 20);
    }
    const bool uses_obj = std::string(c.type) == "DESTROY_3" || std::string(c.type) == "DESTROY_LIGHT";
    EXPECT_EQ(w->object("LAMP") == nullptr, c.reacts && uses_obj);
  }
}

// An animal struck above 10 km/h plays its death, falls silent and no longer triggers.
TEST_F(Story, StruckAnimalPlaysItsDeathAndGoesQuiet) {
  for (float kmh : {10.0f, 11.0f}) {
    SCOPED_TRACE(kmh);
    json cow = vkt::zone("COW", "DESTROY_CPW", {0, 0, 20}, {{"DEATH", "fall"}});
    json clips = json::array({{{"name", "idle"}}, {{"name", "fall"}, {"loop", false}}});
    cow["components"].push_back({{"type", "Animation"}, {"fields", {{"clip", "idle"}, {"clips", clips}}}});
    cow["components"].push_back({{"type", "AudioSource"}, {"fields", {{"loop", true}}}});
    world(json::array({cow}));
    drive_to({0, 0, -40}, 1);
    RovakCarControllerV2::my_speed = kmh;
    drive_to({0, 0, 20}, 4);
    const bool struck = kmh > 10;
    vk::GameObject* o = w->object("COW");
    EXPECT_EQ(o->get_component<vk::Animation>()->playing(), struck ? "fall" : "idle");
    EXPECT_EQ(o->get_component<vk::AudioSource>()->enabled(), !struck);
    auto* box = o->get_component<vk::BoxCollider>();
    EXPECT_EQ(box->enabled(), !struck);
    EXPECT_EQ(box->is_trigger, !struck) << "solid from now on";
    EXPECT_EQ(o->get_component<DESTROY_CPW>()->h, struck ? 1 : 0);
  }
}

TEST_F(Story, TrafficKnocksALooseSignOverWithoutThrowingIt) {
  json sign = vkt::zone("SIGN", "DESTROY_1", {0, 0, 20});
  sign["components"].push_back({{"type", "BoxCollider"}, {"fields", {{"size", {1, 2, 1}}}}});
  json truck = {{"name", "TRUCK"},
                {"tag", "TRAFFIC"},
                {"position", {0, 0, 14}},
                {"components", json::array({{{"type", "Rigidbody"}, {"fields", {{"use_gravity", false}}}},
                                            {{"type", "BoxCollider"}, {"fields", {{"size", {1.6, 1.4, 3}}}}}})}};
  world(json::array({sign, truck}));
  drive_to({0, 0, -40}, 1);
  w->object("TRUCK")->get_component<vk::Rigidbody>()->set_velocity({0, 0, 8});
  w->frames(60);
  auto* d = w->object("SIGN")->get_component<DESTROY_1>();
  EXPECT_EQ(d->h, 1);
  EXPECT_FALSE(d->enabled());
  ASSERT_NE(w->object("SIGN")->get_component<vk::Rigidbody>(), nullptr);
}

// Birds need animals on and sunny weather; fires go in rain and fog; the free drift drops OBJK.
TEST_F(Story, PropsFollowTheWeatherAndSettings) {
  struct Case {
    int weather, animals, drift_free;
    bool birds, fire, obj;
  };
  const Case cases[] = {{1, 1, 0, true, true, true},  {1, 0, 0, false, true, true}, {2, 1, 0, false, false, true},
                        {3, 1, 1, false, false, false}, {4, 1, 0, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("weather " + std::to_string(c.weather));
    MENU_MANAGER_state::WEATHER = c.weather;
    GAME_MANAGER_state::DRIFT_FREE = c.drift_free;
    prefs::set_int("ANIMALS", c.animals);
    world(json::array({vkt::object("BIRDS", "CRWOS"), vkt::object("FIRE", "fire_control"),
                       vkt::object("KILLER", "TIMER_KILLER", {{"OBJK", "OBJK"}}), {{"name", "OBJK"}, {"active", false}}}));
    w->frames(2);
    EXPECT_EQ(w->object("BIRDS") != nullptr, c.birds);
    EXPECT_EQ(w->object("FIRE") != nullptr, c.fire);
    EXPECT_EQ(w->object("OBJK") != nullptr, c.obj);
  }
}

}  // namespace
