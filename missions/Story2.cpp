#include "missions/Story2.h"

#include "state/MINIGAME_ZONE_state.h"
#include "state/MISSION_MANAGER3_state.h"
#include "vehicle/ACCESORIES.h"

namespace story {

namespace {
using G = Korsa::game;
using S = Sound;
constexpr Form P = Form::Panel;
constexpr Form Lt = Form::Light;
constexpr float kUnbounded = 1e9f;
constexpr float kCovertAlert = 20;

float& boxes = ACCESORIES::boxes;
int& drift = MINIGAME_ZONE_state::DRIFT_MISSION_ACCES;
int& rally = MINIGAME_ZONE_state::RALLY_MISSION_ACCES;

StoryTable make() {
  StoryTable t;
  t.complete = &MISSION_MANAGER3_state::ZADANIE_COMPLETE;
  t.key_prefix = "__ZADANIE_";
  t.in_order = false;
  t.free_runs_hold_timer = true;
  t.molotov = true;
  const int messages[] = {3, 5, 4, 4, 3, 4, 4, 5, 6, 6, 4};  // panels of each mission, numbered from 1
  for (int m = 1; m <= 11; ++m)
    for (int k = 1; k <= messages[m - 1]; ++k)
      t.panels.push_back(keep("ZADANIE" + std::to_string(m) + "_" + std::to_string(k) + "_SMS"));
  t.groups = {"ZADANIE_1",   "ZADANIE_2",    "ZADANIE2_1",   "ZADANIE2_2",   "ZADANIE2_3",  "ZADANIE2_4",
              "ZADANIE_2_UI", "ZADANIE3_1",  "ZADANIE3_2",   "ZADANIE3_3",   "ZADANIE4_1",  "ZADANIE4_2",
              "ZADANIE4_3",  "ZADANIE5_1",   "ZADANIE5_2",   "ZADANIE_5_UI", "ZADANIE6_1",  "ZADANIE6_2",
              "ZADANIE6_3",  "ZADANIE7_1",   "ZADANIE7_2",   "ZADANIE7_3",   "ZADANIE8_1",  "ZADANIE8_2",
              "ZADANIE8_3",  "ZADANIE9_1",   "ZADANIE9_2",   "ZADANIE9_3",   "ZADANIE9_4",  "ZADANIE9_5",
              "ZADANIE10_1", "ZADANIE10_2",  "ZADANIE10_3",  "ZADANIE10_4",  "ZADANIE11_1", "ZADANIE11_2",
              "ZADANIE11_3"};

  t.checks = {{&boxes, "ZADANIE2_2", 0.99f, kUnbounded, true},
              {&boxes, "ZADANIE5_2", 0.99f, kUnbounded, true},
              {&boxes, "ZADANIE8_3", 0.99f, kUnbounded, true}};

  const Sounds done = {S::Complete, S::Music1};
  const Sounds done_sms = {S::Complete, S::Music1, S::Sms};
  const Sounds start = {S::Music2, S::Sms};
  const Sounds sms = {S::Sms};
  const Sounds bomb = {S::Sms, S::Molotov};
  t.missions = {
      {"Новые друзья", "New Friends", "ZADANIE1_1_SMS", "ACTIVE_ZADANIE_1", {"ZADANIE_1"}, "CLOSE_ZADANIE_3",
       {"ZADANIE1_3_SMS"}, true, G::achievement_new_friends, {}, false,
       {{"ZADANIE_1", P, {}, {"ZADANIE_2"}, "ZADANIE1_2_SMS", 0, {S::Music2}},
        {"ZADANIE_2", Lt, {}, {}, "ZADANIE1_3_SMS", 0, done}}},
      {"В поисках", "In search", "ZADANIE2_1_SMS", "ACTIVE_ZADANIE_2_1", {"ZADANIE2_1"}, "CLOSE_ZADANIE2_5",
       {"ZADANIE2_5_SMS"}, true, G::achievement_in_search, {}, false,
       {{"ZADANIE2_1", P, {}, {}, "ZADANIE2_2_SMS", 0, start, {&boxes}},
        {"ZADANIE2_2", P, {"ZADANIE_2_UI"}, {}, "ZADANIE2_3_SMS", 0, sms},
        {"ZADANIE2_3", Lt, {}, {}, "ZADANIE2_4_SMS", 0, sms},
        {"ZADANIE2_4", Lt, {}, {}, "ZADANIE2_5_SMS", 0, done_sms}}},
      {"Неприятная встреча", "Unpleasant meeting", "ZADANIE3_1_SMS", "ACTIVE_ZADANIE3_1", {"ZADANIE3_1"},
       "CLOSE_ZADANIE3_4", {"ZADANIE3_4_SMS"}, true, G::achievement_unpleasant_meeting, {}, false,
       {{"ZADANIE3_1", P, {}, {}, "ZADANIE3_2_SMS", 0, start},
        {"ZADANIE3_2", P, {}, {"ZADANIE3_3"}, "ZADANIE3_3_SMS", 0, sms},
        {"ZADANIE3_3", Lt, {}, {}, "ZADANIE3_4_SMS", 0, done}}},
      {"Местный экстрим", "Local extreme", "ZADANIE4_1_SMS", "ACTIVE_ZADANIE4_1", {"ZADANIE4_1"}, "CLOSE_ZADANIE4_4",
       {"ZADANIE4_4_SMS"}, true, G::achievement_local_extreme, {}, false,
       {{"ZADANIE4_1", P, {}, {}, "ZADANIE4_2_SMS", 0, start},
        {nullptr, P, {"ZADANIE4_2"}, {"ZADANIE4_3"}, "ZADANIE4_3_SMS", 0, sms, {}, &drift},
        {"ZADANIE4_3", Lt, {}, {}, "ZADANIE4_4_SMS", 0, done}},
       {{}, false, {&drift, 0}}},
      {"Опасная работа", "Danger job", "ZADANIE5_1_SMS", "ACTIVE_ZADANIE5_1", {"ZADANIE5_1"}, "CLOSE_ZADANIE5_3",
       {"ZADANIE5_3_SMS", "ZADANIE_5_UI"}, true, G::achievement_dangerous_job, {}, false,
       {{"ZADANIE5_1", P, {}, {}, "ZADANIE5_2_SMS", 0, start, {&boxes}},
        {"ZADANIE5_2", Lt, {"ZADANIE_5_UI"}, {}, "ZADANIE5_3_SMS", 0, done}}},
      {"План Б", "Plan B", "ZADANIE6_1_SMS", "ACTIVE_ZADANI6_1", {"ZADANIE6_1"}, "CLOSE_ZADANIE6_4",
       {"ZADANIE6_4_SMS"}, true, G::achievement_plan_b, {}, false,
       {{"ZADANIE6_1", P, {}, {}, "ZADANIE6_2_SMS", 0, start},
        {"ZADANIE6_2", Lt, {}, {}, "ZADANIE6_3_SMS"},
        {"ZADANIE6_3", Lt, {}, {}, "ZADANIE6_4_SMS", 0, done}}},
      {"Зимний марафон", "Winter marathon", "ZADANIE7_1_SMS", "ACTIVE_ZADANIE7_1", {"ZADANIE7_1"}, "CLOSE_ZADANIE7_4",
       {"ZADANIE7_4_SMS"}, true, G::achievement_winter_marathon, {}, false,
       {{"ZADANIE7_1", P, {}, {}, "ZADANIE7_2_SMS", 0, start},
        {nullptr, P, {"ZADANIE7_2"}, {"ZADANIE7_3"}, "ZADANIE7_3_SMS", 0, sms, {}, &rally},
        {"ZADANIE7_3", Lt, {}, {}, "ZADANIE7_4_SMS", 0, done}},
       {{}, false, {&rally, 0}}},
      {"Тайная операция", "Covert operation", "ZADANIE8_1_SMS", "ACTIVE_ZADANIE8_1", {"ZADANIE8_1"},
       "CLOSE_ZADANIE8_5", {"ZADANIE8_5_SMS"}, false, G::achievement_covert_operation, {}, false,
       {{"ZADANIE8_1", P, {}, {}, "ZADANIE8_2_SMS", 0, start},
        {"ZADANIE8_2", P, {}, {}, "ZADANIE8_4_SMS", 0, start},
        {"ZADANIE8_3", P, {"ZADANIE_5_UI"}, {}, "ZADANIE8_5_SMS", 0, done_sms}},
       {{}, false, {}, false, kCovertAlert}},
      {"Гори, гори ясно!", "Burn, burn clearly!", "ZADANIE9_1_SMS", "ACTIVE_ZADANIE9_1", {"ZADANIE9_1"},
       "CLOSE_ZADANIE9_6", {"ZADANIE9_6_SMS"}, false, G::achievement_burn_burn_clear, {}, false,
       {{"ZADANIE9_1", P, {}, {}, "ZADANIE9_2_SMS", 0, start},
        {"ZADANIE9_2", P, {}, {}, "ZADANIE9_3_SMS", 0, sms},
        {"ZADANIE9_3", P, {}, {"ZADANIE9_4"}, "ZADANIE9_4_SMS", 0, bomb},
        {"ZADANIE9_4", P, {}, {"ZADANIE9_5"}, "ZADANIE9_5_SMS", 0, bomb},
        {"ZADANIE9_5", P, {"ZADANIE_5_UI"}, {}, "ZADANIE9_6_SMS", 0, done_sms}},
       {{}, false, {}, true}},
      {"Последняя надежда", "Last hope", "ZADANIE10_1_SMS", "ACTIVE_ZADANIE10_1", {"ZADANIE10_1"},
       "CLOSE_ZADANIE10_6", {"ZADANIE10_6_SMS"}, false, G::achievement_last_hope, {}, false,
       {{"ZADANIE10_1", P, {}, {}, "ZADANIE10_2_SMS", 0, start},
        {"ZADANIE10_2", P, {}, {}, "ZADANIE10_3_SMS", 0, sms},
        {"ZADANIE10_3", P, {}, {}, "ZADANIE10_4_SMS", 0, sms},
        {"ZADANIE10_4", P, {}, {}, "ZADANIE10_5_SMS", 0, sms, {}, nullptr, true}},
       {done}},
      {"Финал", "The final", "ZADANIE11_1_SMS", "ACTIVE_ZADANIE11_1", {"ZADANIE11_1"}, "CLOSE_ZADANIE11_4",
       {"ZADANIE11_4_SMS"}, true, G::achievement_final, {}, false,
       {{"ZADANIE11_1", P, {}, {"ZADANIE11_2"}, "ZADANIE11_2_SMS", 0, {S::Music2}},
        {"ZADANIE11_2", Lt, {}, {}, "ZADANIE11_3_SMS"},
        {"ZADANIE11_3", Lt, {}, {}, "ZADANIE11_4_SMS", 0, done}}},
  };
  for (Mission& m : t.missions) m.progress = 0.9144f;

  constexpr Title K = Title::Keeps;
  constexpr Title T = Title::Stops;
  t.continues = {
      {"CLOSE_ZADANIE_2", 1, {"ZADANIE1_2_SMS"}, {"ZADANIE_2"}, {S::Music2, S::Door, S::Ok}},
      {"CLOSE_ZADANIE_2_2", 2, {"ZADANIE2_2_SMS"}, {"ZADANIE2_2", "ZADANIE_2_UI"}, {S::Music2, S::Ok}, T, false, 0,
       {&boxes}},
      {"CLOSE_ZADANIE_2_3", 2, {"ZADANIE2_3_SMS"}, {"ZADANIE2_3"}, {S::Ok}, K},
      {"CLOSE_ZADANIE_2_4", 2, {"ZADANIE2_4_SMS"}, {"ZADANIE2_4"}, {S::Door, S::Ok}, K},
      {"CLOSE_ZADANIE3_2", 3, {"ZADANIE3_2_SMS"}, {"ZADANIE3_2"}, {S::Music2, S::Door, S::Ok}},
      {"CLOSE_ZADANIE3_3", 3, {"ZADANIE3_3_SMS"}, {}, {S::Door, S::Ok}, K},
      {"CLOSE_ZADANIE4_2", 4, {"ZADANIE4_2_SMS"}, {}, {S::Door, S::Ok}, T, false, 0, {}, {&drift, 1}},
      {"CLOSE_ZADANIE4_3", 4, {"ZADANIE4_3_SMS"}, {}, {S::Ok}, K},
      {"CLOSE_ZADANIE5_2", 5, {"ZADANIE5_2_SMS"}, {"ZADANIE5_2", "ZADANIE_5_UI"}, {S::Door, S::Ok, S::Music2}},
      {"CLOSE_ZADANIE6_2", 6, {"ZADANIE6_2_SMS"}, {"ZADANIE6_2"}, {S::Door, S::Ok, S::Music2}},
      {"CLOSE_ZADANIE6_3", 6, {"ZADANIE6_3_SMS"}, {"ZADANIE6_3"}, {S::Door, S::Ok}, K},
      {"CLOSE_ZADANIE7_2", 7, {"ZADANIE7_2_SMS"}, {}, {S::Door, S::Ok}, T, false, 0, {}, {&rally, 1}},
      {"CLOSE_ZADANIE7_3", 7, {"ZADANIE7_3_SMS"}, {}, {S::Ok}, K},
      {"CLOSE_ZADANIE8_2", 8, {"ZADANIE8_2_SMS"}, {"ZADANIE8_3_SMS"}, {S::Ok}, T, false, 0, {}, {}, true},
      {"CLOSE_ZADANIE8_3", 8, {"ZADANIE8_3_SMS"}, {"ZADANIE8_2"}, {S::Ok}, K},
      {"CLOSE_ZADANIE8_4", 8, {"ZADANIE8_4_SMS"}, {"ZADANIE_5_UI", "ZADANIE8_3"}, {S::Ok}, K},
      {"CLOSE_ZADANIE9_2", 9, {"ZADANIE9_2_SMS"}, {"ZADANIE9_2"}, {S::Ok}},
      {"CLOSE_ZADANIE9_3", 9, {"ZADANIE9_3_SMS"}, {"ZADANIE9_3"}, {S::Ok}, K},
      {"CLOSE_ZADANIE9_4", 9, {"ZADANIE9_4_SMS"}, {}, {S::Ok}, K},
      {"CLOSE_ZADANIE9_5", 9, {"ZADANIE9_5_SMS"}, {}, {S::Ok}, K},
      {"CLOSE_ZADANIE10_2", 10, {"ZADANIE10_2_SMS"}, {"ZADANIE10_2"}, {S::Ok}},
      {"CLOSE_ZADANIE10_3", 10, {"ZADANIE10_3_SMS"}, {"ZADANIE10_3"}, {S::Ok}, K},
      {"CLOSE_ZADANIE10_4", 10, {"ZADANIE10_4_SMS"}, {"ZADANIE10_4"}, {S::Ok}, K},
      {"CLOSE_ZADANIE10_5", 10, {"ZADANIE10_5_SMS", "ZADANIE10_4"}, {"ZADANIE10_6_SMS"}, {S::Ok}, K},
      {"CLOSE_ZADANIE11_2", 11, {"ZADANIE11_2_SMS"}, {"ZADANIE11_2"}, {S::Music2, S::Door, S::Ok}},
      {"CLOSE_ZADANIE11_3", 11, {"ZADANIE11_3_SMS"}, {"ZADANIE11_3"}, {S::Door, S::Ok}, Title::HidesLine},
  };
  return t;
}
}  // namespace

const StoryTable& winter_map() {
  static const StoryTable table = make();
  return table;
}

}  // namespace story
