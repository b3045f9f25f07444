#include "missions/Story1.h"

#include "missions/ATTENTION_TIMER.h"
#include "state/BILLLBOARDS_state.h"
#include "state/MISSION_MANAGER2_state.h"
#include "vehicle/ACCESORIES.h"

namespace story {

namespace {
using G = Korsa::game;
using S = Sound;
constexpr Form N = Form::Next;
constexpr Form L = Form::Last;
constexpr float kUnbounded = 1e9f;

StoryTable make() {
  StoryTable t;
  t.complete = &MISSION_MANAGER2_state::ZADANIE_COMPLETE;
  t.key_prefix = "_ZADANIE_";
  for (const char* p : {"1", "2", "3", "2_1", "2_2", "3_1", "3_2", "3_3", "4_1", "4_2", "4_3", "5_1", "5_2", "6_1",
                        "6_2", "7_1", "7_2", "7_3", "7_4", "8_1", "8_2", "8_3", "9_1", "9_2", "9_3", "10_1", "10_2",
                        "11_1", "11_2", "11_3"})
    t.panels.push_back(keep(std::string("ZADANIE_") + p + "_SMS"));
  for (const char* bar : {"ZADANIE_2_UI", "ZADANIE_3_UI", "ZADANIE_5_UI", "ZADANIE_6_UI", "ZADANIE_7_UI",
                          "ZADANIE_10_UI"})
    t.panels.push_back(bar);
  t.groups = {"ZADANIE_1",   "ZADANIE_2",   "ZADANIE_2_1", "ZADANIE_3_1",  "ZADANIE_3_2",  "ZADANIE_4_1",
              "ZADANIE_4_2", "ZADANIE_5_1", "ZADANIE_6_1", "ZADANIE_7_1",  "ZADANIE_7_2",  "ZADANIE_7_3",
              "ZADANIE_8_1", "ZADANIE_8_2", "ZADANIE_9_1", "ZADANIE_9_2",  "ZADANIE_10_1", "ZADANIE_11_1",
              "ZADANIE_11_2"};

  t.checks = {{&ATTENTION_TIMER::attention_timer, nullptr, 0.95f, kUnbounded, true},
              {&BILLLBOARDS_state::billboard, "ZADANIE_6_1", 0.99f, kUnbounded, true},
              {&ACCESORIES::boxes, "ZADANIE_7_2", 0.99f, kUnbounded, true}};

  const Finish stops_title{{}, true};
  t.missions = {
      {"Таксист", "The Taxi Driver", "ZADANIE_1_SMS", "ACTIVE_ZADANIE_1", {"ZADANIE_1"}, "CLOSE_ZADANIE_3",
       {"ZADANIE_3_SMS"}, true, G::achievement_the_taxi_driver, {}, false,
       {{"ZADANIE_1", N, {}, {"ZADANIE_2"}, "ZADANIE_2_SMS"}, {"ZADANIE_2", L, {}, {}, "ZADANIE_3_SMS"}}},
      {"Фотосессия", "Photosession", "ZADANIE_2_1_SMS", "ACTIVE_ZADANIE_2_1", {"ZADANIE_2_1", "ZADANIE_2_UI"},
       "CLOSE_ZADANIE_2_2", {"ZADANIE_2_2_SMS", "ZADANIE_2_UI"}, false, G::achievement_photoshoot, {}, false,
       {{"ZADANIE_2_1", L, {}, {}, "ZADANIE_2_2_SMS"}}, stops_title},
      {"Экскурсия", "Excursion", "ZADANIE_3_1_SMS", "ACTIVE_ZADANIE_3_1", {"ZADANIE_3_1"}, "CLOSE_ZADANIE_3_2",
       {"ZADANIE_3_3_SMS", "ZADANIE_3_UI"}, true, G::achievement_excursion, {}, false,
       {{"ZADANIE_3_1", N, {}, {"ZADANIE_3_2"}, "ZADANIE_3_2_SMS"}, {"ZADANIE_3_2", L, {}, {}, "ZADANIE_3_3_SMS"}}},
      {"Бездорожье не проблема", "Off road is not a problem", "ZADANIE_4_1_SMS", "ACTIVE_ZADANIE_4_1",
       {"ZADANIE_4_1"}, "CLOSE_ZADANIE_4_3", {"ZADANIE_4_3_SMS"}, true, G::achievement_offroad_no_problem, {}, false,
       {{"ZADANIE_4_1", N, {}, {"ZADANIE_4_2"}, "ZADANIE_4_2_SMS"}, {"ZADANIE_4_2", L, {}, {}, "ZADANIE_4_3_SMS"}}},
      {"Взлеты и падения", "Ups and downs", "ZADANIE_5_1_SMS", "ACTIVE_ZADANIE_5_1", {"ZADANIE_5_1", "ZADANIE_5_UI"},
       "CLOSE_ZADANIE_5_2", {"ZADANIE_5_2_SMS", "ZADANIE_5_UI"}, false, G::achievement_the_ups_and_downs, {}, false,
       {{"ZADANIE_5_1", L, {}, {}, "ZADANIE_5_2_SMS"}}, stops_title},
      {"Надежный друг", "Trusted friend", "ZADANIE_6_1_SMS", "ACTIVE_ZADANIE_6_1", {"ZADANIE_6_1", "ZADANIE_6_UI"},
       "CLOSE_ZADANIE_6_2", {"ZADANIE_6_2_SMS", "ZADANIE_6_UI"}, false, G::achievement_a_reliable_friend, {}, false,
       {{"ZADANIE_6_1", L, {}, {}, "ZADANIE_6_2_SMS"}}, stops_title},
      {"С доставкой на дом", "Home delivery", "ZADANIE_7_1_SMS", "ACTIVE_ZADANIE_7_1", {"ZADANIE_7_1"},
       "CLOSE_ZADANIE_7_3", {"ZADANIE_7_4_SMS", "ZADANIE_7_UI"}, false, G::achievement_with_home_delivery, {}, false,
       {{"ZADANIE_7_1", N, {}, {"ZADANIE_7_2"}, "ZADANIE_7_2_SMS"},
        {"ZADANIE_7_2", N, {}, {"ZADANIE_7_3"}, "ZADANIE_7_3_SMS"},
        {"ZADANIE_7_3", N, {}, {}, "ZADANIE_7_4_SMS"}}},
      {"Будни водителя", "Weekdays of the driver", "ZADANIE_8_1_SMS", "ACTIVE_ZADANIE_8_1", {"ZADANIE_8_1"},
       "CLOSE_ZADANIE_8_3", {"ZADANIE_8_3_SMS"}, true, G::achievement_everyday_driver, {}, false,
       {{"ZADANIE_8_1", N, {}, {"ZADANIE_8_2"}, "ZADANIE_8_2_SMS"}, {"ZADANIE_8_2", N, {}, {}, "ZADANIE_8_3_SMS"}}},
      {"Турист", "Tourist", "ZADANIE_9_1_SMS", "ACTIVE_ZADANIE_9_1", {"ZADANIE_9_1"}, "CLOSE_ZADANIE_9_3",
       {"ZADANIE_9_3_SMS"}, false, G::achievement_tourist, {}, false,
       {{"ZADANIE_9_1", Form::Quiet, {}, {}, "ZADANIE_9_2_SMS"}, {"ZADANIE_9_2", L, {}, {}, "ZADANIE_9_3_SMS"}}},
      {"Грязный полет", "Dirty flight", "ZADANIE_10_1_SMS", "ACTIVE_ZADANIE_10_1", {"ZADANIE_10_1", "ZADANIE_10_UI"},
       "CLOSE_ZADANIE_10_2", {"ZADANIE_10_2_SMS", "ZADANIE_10_UI"}, false, G::achievement_dirty_flight, {}, false,
       {{"ZADANIE_10_1", L, {}, {}, "ZADANIE_10_2_SMS"}}, stops_title},
      {"Счастливого пути", "Have a good trip", "ZADANIE_11_1_SMS", "ACTIVE_ZADANIE_11_1", {"ZADANIE_11_1"},
       "CLOSE_ZADANIE_11_2", {"ZADANIE_11_3_SMS"}, true, G::achievement_happy_journey, {}, false,
       {{"ZADANIE_11_1", N, {}, {"ZADANIE_11_2"}, "ZADANIE_11_2_SMS"},
        {"ZADANIE_11_2", L, {}, {}, "ZADANIE_11_3_SMS"}}},
  };
  for (Mission& m : t.missions) m.progress = 0.373f;
  t.missions[0].progress = 0.9144f;
  t.missions[9].progress = t.missions[10].progress = 0.746f;

  t.continues = {
      {"CLOSE_ZADANIE_2", 1, {"ZADANIE_2_SMS"}, {}, {S::Music2, S::Door, S::Ok}},
      {"CLOSE_ZADANIE_3_1", 3, {"ZADANIE_3_2_SMS"}, {"ZADANIE_3_UI"}, {S::Music2, S::Door, S::Ok}},
      {"CLOSE_ZADANIE_4_2", 4, {"ZADANIE_4_2_SMS"}, {}, {S::Music2, S::Door, S::Ok}},
      {"CLOSE_ZADANIE_7_2", 7, {"ZADANIE_7_2_SMS"}, {"ZADANIE_7_UI"}, {S::Music2, S::Ok}},
      {"ACTIVE_ZADANIE_7_2", 7, {"ZADANIE_7_2_SMS", "ZADANIE_7_3_SMS", "ZADANIE_7_UI"}, {"ZADANIE_7_3"}, {S::Ok},
       Title::Keeps},
      {"CLOSE_ZADANIE_8_2", 8, {"ZADANIE_8_2_SMS"}, {}, {S::Music2, S::Door, S::Ok}},
      {"ACTIVE_ZADANIE_9_2", 9, {"ZADANIE_9_2_SMS"}, {"ZADANIE_9_2"}, {S::Door, S::Ok}},
      {"CLOSE_ZADANIE_11_1", 11, {"ZADANIE_11_2_SMS"}, {}, {S::Music2, S::Door, S::Ok}},
  };
  return t;
}
}  // namespace

const StoryTable& second_map() {
  static const StoryTable table = make();
  return table;
}

}  // namespace story
