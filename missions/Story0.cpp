#include "missions/Story0.h"

#include "missions/ATTENTION_TIMER.h"
#include "state/BILLLBOARDS_state.h"
#include "state/BOOST_BUTTON_state.h"
#include "state/MISSION_MANAGER_state.h"
#include "vehicle/ACCESORIES.h"

namespace story {

namespace {
using G = Korsa::game;
using S = Sound;
constexpr Form N = Form::Next;
constexpr Form L = Form::Last;

float& bill = BILLLBOARDS_state::billboard;
float& attention = ATTENTION_TIMER::attention_timer;

StoryTable make() {
  StoryTable t;
  t.complete = &MISSION_MANAGER_state::ZADANIE_COMPLETE;
  t.key_prefix = "ZADANIE_";
  t.panels = {"ZADANIE_1_SMS", "ZADANIE_2_SMS", "ZADANIE_3_SMS"};
  for (const char* p : {"1_1", "1_2", "1_3", "2_1", "2_2", "2_3", "3_1", "3_2", "3_3", "4_1", "4_2", "4_3", "5_1",
                        "5_2", "5_3", "6_1", "6_2", "6_3", "7_1", "7_2", "8_1", "8_2", "9_1", "9_2", "9_3", "10_1",
                        "10_2", "10_3", "11_1", "11_2", "11_3", "12_1", "12_2", "13_1", "13_2", "13_3", "13_4"}) {
    t.panels.push_back(keep(std::string("ZADANIE_") + p + "SMS"));
  }
  t.groups = {"ZADANIE_1",    "ZADANIE_2",    "ZADANIE_1_1",    "ZADANIE_1_2",  "ZADANIE_2_1",    "ZADANIE_2_2",
              "ZADANIE_2_2_UI", "ZADANIE_3_1", "ZADANIE_3_2",   "ZADANIE_4_1",  "ZADANIE_4_2",    "ZADANIE_4_2_UI",
              "ZADANIE_5_1",  "ZADANIE_5_2",  "ZADANIE_6_1",    "ZADANIE_6_2",  "ZADANIE_6_2_UI", "ZADANIE_7_1",
              "ZADANIE_7_2_UI", "ZADANIE_8_1", "ZADANIE_8_2_UI", "ZADANIE_9_0", "ZADANIE_9_1",    "ZADANIE_9_2_UI",
              "ZADANIE_10_1", "ZADANIE_10_2", "ZADANIE_11_0",   "ZADANIE_11_1", "ZADANIE_11_2_UI", "ZADANIE_12_1",
              "ZADANIE_12_2_UI", "ZADANIE_13_1", "ZADANIE_13_2", "ZADANIE_13_3"};

  t.checks = {{&ACCESORIES3::boxes3, "ZADANIE_12_1", 0.99f, 1e9f, true},
              {&ACCESORIES2_state::boxes3, "ZADANIE_11_1", 0.99f, 1e9f, true},
              {&ACCESORIES1::boxes2, "ZADANIE_9_1", 0.99f, 1e9f, true},
              {&ACCESORIES::boxes, "ZADANIE_7_1", 0.99f, 1e9f, true},
              {&bill, "ZADANIE_6_1", 0.59f, 0.61f, false},
              {&bill, "ZADANIE_6_2", 0.99f, 1e9f, true},
              {&attention, nullptr, 0.95f, 1e9f, true}};
  const Finish music_first{{S::Music1}}, stops_title{{}, true}, boost{{}, false, {&BOOST_BUTTON_state::CHECK_REALTIME, 1}};
  t.missions = {
      {"Неудачное начало", "Bad start", "ZADANIE_1_SMS", "ACTIVE_ZADANIE_1", {"ZADANIE_1"}, "CLOSE_ZADANIE_3",
       {"ZADANIE_3_SMS"}, true, G::achievement_bad_start, {}, false,
       {{"ZADANIE_1", N, {}, {"ZADANIE_2"}, "ZADANIE_2_SMS"}, {"ZADANIE_2", L, {}, {}, "ZADANIE_3_SMS"}}},
      {"Укрытие", "Shelter", "ZADANIE_1_1SMS", "ACTIVE_ZADANIE_1_1", {"ZADANIE_1_1"}, "CLOSE_ZADANIE_1_3",
       {"ZADANIE_1_3SMS"}, true, G::achievement_shelter, {}, true,
       {{"ZADANIE_1_1", N, {}, {"ZADANIE_1_2"}, "ZADANIE_1_2SMS"}, {"ZADANIE_1_2", L, {}, {}, "ZADANIE_1_3SMS"}}},
      {"С ветерком", "With the wind", "ZADANIE_2_1SMS", "ACTIVE_ZADANIE_2_1", {"ZADANIE_2_1"}, "CLOSE_ZADANIE_2_3",
       {"ZADANIE_2_3SMS"}, true, G::achievement_with_the_wind, {}, true,
       {{"ZADANIE_2_1", N, {}, {}, "ZADANIE_2_2SMS"},
        {"ZADANIE_2_2_UI", N, {"ZADANIE_2_2"}, {}, "ZADANIE_2_3SMS", 5}},
       music_first},
      {"Скоростная поездка", "Speed trip", "ZADANIE_3_1SMS", "ACTIVE_ZADANIE_3_1", {"ZADANIE_3_1"},
       "CLOSE_ZADANIE_3_3", {"ZADANIE_3_3SMS"}, true, G::achievement_bad_driving, {}, true,
       {{"ZADANIE_3_1", N, {}, {"ZADANIE_3_2"}, "ZADANIE_3_2SMS"}, {"ZADANIE_3_2", L, {}, {}, "ZADANIE_3_3SMS"}}},
      {"Закись азота", "Nitrous oxide", "ZADANIE_4_1SMS", "ACTIVE_ZADANIE_4_1", {"ZADANIE_4_1"}, "CLOSE_ZADANIE_4_3",
       {"ZADANIE_4_3SMS", "ZADANIE_4_2_UI"}, false, G::achievement_speed_trip, {}, true,
       {{"ZADANIE_4_1", N, {}, {"ZADANIE_4_2"}, "ZADANIE_4_2SMS"}, {"ZADANIE_4_2", L, {}, {}, "ZADANIE_4_3SMS"}}},
      {"Предвыборная компания", "Election campaign", "ZADANIE_5_1SMS", "ACTIVE_ZADANIE_5_1", {"ZADANIE_5_1"},
       "CLOSE_ZADANIE_5_3", {"ZADANIE_5_3SMS"}, false, G::achievement_nitrous_oxide, {}, true,
       {{"ZADANIE_5_1", N, {}, {"ZADANIE_5_2"}, "ZADANIE_5_2SMS"}, {"ZADANIE_5_2", L, {}, {}, "ZADANIE_5_3SMS"}},
       boost},
      {"Сборщик", "Collector", "ZADANIE_6_1SMS", "ACTIVE_ZADANIE_6_1", {"ZADANIE_6_1", "ZADANIE_6_2_UI"},
       "CLOSE_ZADANIE_6_3", {"ZADANIE_6_3SMS", "ZADANIE_6_2_UI"}, false, G::achievement_election_campaign, {}, true,
       {{"ZADANIE_6_1", N, {}, {"ZADANIE_6_2"}, "ZADANIE_6_2SMS"}, {"ZADANIE_6_2", L, {}, {}, "ZADANIE_6_3SMS", 5}}},
      {"Испытание скоростью", "Speed test", "ZADANIE_7_1SMS", "ACTIVE_ZADANIE_7_1", {"ZADANIE_7_1", "ZADANIE_7_2_UI"},
       "CLOSE_ZADANIE_7_2", {"ZADANIE_7_2SMS", "ZADANIE_7_2_UI"}, false, G::achievement_collector,
       {&ACCESORIES::boxes}, true, {{"ZADANIE_7_1", L, {}, {}, "ZADANIE_7_2SMS"}}, stops_title},
      {"Опасный путь", "Dangerous way", "ZADANIE_8_1SMS", "ACTIVE_ZADANIE_8_1", {"ZADANIE_8_1", "ZADANIE_8_2_UI"},
       "CLOSE_ZADANIE_8_2", {"ZADANIE_8_2SMS", "ZADANIE_8_2_UI"}, false, G::achievement_speed_trials, {&attention},
       true, {{"ZADANIE_8_1", L, {}, {}, "ZADANIE_8_2SMS"}}, stops_title},
      {"Скорая помощь", "Ambulance", "ZADANIE_9_1SMS", "ACTIVE_ZADANIE_9_1", {"ZADANIE_9_0"}, "CLOSE_ZADANIE_9_2",
       {"ZADANIE_9_3SMS", "ZADANIE_9_2_UI"}, false, G::achievement_a_dangerous_path, {&attention}, true,
       {{"ZADANIE_9_0", N, {}, {}, "ZADANIE_9_2SMS"}, {"ZADANIE_9_1", L, {}, {}, "ZADANIE_9_3SMS"}}},
      {"Ограбление", "Robbery", "ZADANIE_10_1SMS", "ACTIVE_ZADANIE_10_1", {"ZADANIE_10_1"}, "CLOSE_ZADANIE_10_3",
       {"ZADANIE_10_3SMS"}, true, G::achievement_ambulance, {}, true,
       {{"ZADANIE_10_1", N, {}, {"ZADANIE_10_2"}, "ZADANIE_10_2SMS"}, {"ZADANIE_10_2", L, {}, {}, "ZADANIE_10_3SMS"}}},
      {"Бандитская доля", "Gangster share", "ZADANIE_11_1SMS", "ACTIVE_ZADANIE_11_1", {"ZADANIE_11_0"},
       "CLOSE_ZADANIE_11_3", {"ZADANIE_11_3SMS"}, true, G::achievement_robbery, {}, true,
       {{"ZADANIE_11_0", N, {}, {"ZADANIE_11_2_UI"}, "ZADANIE_11_2SMS"},
        {"ZADANIE_11_1", L, {"ZADANIE_11_2_UI"}, {}, "ZADANIE_11_3SMS", 6}}},
      {"Месть и закон", "Revenge and the law", "ZADANIE_12_1SMS", "ACTIVE_ZADANIE_12_1",
       {"ZADANIE_12_1", "ZADANIE_12_2_UI"}, "CLOSE_ZADANIE_12_2", {"ZADANIE_12_2SMS", "ZADANIE_12_2_UI"}, false,
       G::achievement_gangster_share, {}, true, {{"ZADANIE_12_1", L, {}, {}, "ZADANIE_12_2SMS"}}},
      {"Финал", "Final", "ZADANIE_13_1SMS", "ACTIVE_ZADANIE_13_2", {"ZADANIE_13_1"}, "CLOSE_ZADANIE_13_2",
       {"ZADANIE_13_4SMS", "ZADANIE_13_3"}, true, G::achievement_revenge_and_the_law, {}, true,
       {{"ZADANIE_13_1", N, {}, {"ZADANIE_13_2"}, "ZADANIE_13_2SMS"},
        {"ZADANIE_13_2", N, {}, {"ZADANIE_13_3"}, "ZADANIE_13_3SMS"},
        {"ZADANIE_13_3", L, {}, {}, "ZADANIE_13_4SMS", 7}}},
  };

  t.continues = {
      {"CLOSE_ZADANIE_2", 1, {"ZADANIE_2_SMS"}, {}, {S::Music2, S::Door, S::Ok}, Title::Keeps},
      {"ACTIVE_ZADANIE_2", 1, {"ZADANIE_1_SMS"}, {"ZADANIE_2"}, {S::Ok}},
      {"ACTIVE_ZADANIE_1_2", 2, {"ZADANIE_1_2SMS"}, {"ZADANIE_1_2"}, {S::Music2, S::Door}},
      {"ACTIVE_ZADANIE_2_2", 3, {"ZADANIE_2_2SMS"}, {"ZADANIE_2_2", "ZADANIE_2_2_UI"}, {S::Door, S::Music2}, Title::Stops, true},
      {"ACTIVE_ZADANIE_3_2", 4, {"ZADANIE_3_2SMS"}, {"ZADANIE_3_2"}, {S::Music2, S::Door}},
      {"ACTIVE_ZADANIE_4_2", 5, {"ZADANIE_4_2SMS"}, {"ZADANIE_4_2", "ZADANIE_4_2_UI"}, {S::Music2}},
      {"ACTIVE_ZADANIE_5_2", 6, {"ZADANIE_5_2SMS"}, {"ZADANIE_5_2"}, {S::Music2}},
      {"ACTIVE_ZADANIE_6_2", 7, {"ZADANIE_6_2SMS"}, {"ZADANIE_6_2"}, {S::Music2}},
      {"ACTIVE_ZADANIE_9_2", 10, {"ZADANIE_9_2SMS", "ZADANIE_9_0"}, {"ZADANIE_9_1", "ZADANIE_9_2_UI"}, {S::Music2}},
      {"ACTIVE_ZADANIE_10_2", 11, {"ZADANIE_10_2SMS"}, {"ZADANIE_10_2"}, {S::Music2, S::Door}},
      {"ACTIVE_ZADANIE_11_2", 12, {"ZADANIE_11_0", "ZADANIE_11_2SMS"}, {"ZADANIE_11_1"}, {S::Music2, S::Door}},
      {"ACTIVE_ZADANIE_13_3", 14, {"ZADANIE_13_2SMS"}, {"ZADANIE_13_2"}, {S::Door, S::Music2, S::Ok}, Title::Keeps},
      {"ACTIVE_ZADANIE_13_4", 14, {"ZADANIE_13_2", "ZADANIE_13_3SMS"}, {}, {S::Music2, S::Ok}, Title::Keeps, false, 10},
  };
  for (Mission& m : t.missions) m.progress = 0.373f;
  t.missions[0].progress = 0.9144f;
  return t;
}
}  // namespace

const StoryTable& first_map() {
  static const StoryTable table = make();
  return table;
}

}  // namespace story
