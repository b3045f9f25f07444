#include "state/GAME_MANAGER_state.h"

void GAME_MANAGER_state::statics(vk::FieldVisitor& v) {
  v("DRIFT_MODE", DRIFT_MODE);
  v("DRIFT_FREE", DRIFT_FREE);
  v("RACING_MODE", RACING_MODE);
  v("PARKOVKA_MODE", PARKOVKA_MODE);
  v("PARKOVKA_LEVEL_ID", PARKOVKA_LEVEL_ID);
  v("PARKOVKA_LEVEL_ID2", PARKOVKA_LEVEL_ID2);
  v("PARKOVKA_MESTO_ID", PARKOVKA_MESTO_ID);
  v("PARKOVKA_1_TIME_", PARKOVKA_1_TIME_);
  v("PARKOVKA_2_TIME_", PARKOVKA_2_TIME_);
  v("PARKOVKA_3_TIME_", PARKOVKA_3_TIME_);
  v("PARKOVKA_FINISH", PARKOVKA_FINISH);
  v("PARKOVKA_FALIED", PARKOVKA_FALIED);
  v("RACING_FINISH", RACING_FINISH);
  v("RALLY_FINISH", RALLY_FINISH);
  v("DRIFT_FINISH", DRIFT_FINISH);
  v("DRIFT_FALIED", DRIFT_FALIED);
  v("start__race_timer", start__race_timer);
  v("CAR_LEVEL_", CAR_LEVEL_);
  v("FOTO_modes", FOTO_modes);
  v("grazz_alpha", grazz_alpha);
  v("grazz_alpha2", grazz_alpha2);
  v("grazz_alpha3", grazz_alpha3);
  v("SNOW_FX_", SNOW_FX_);
  v("SUMMER_FX_", SUMMER_FX_);
  v("RALLY_ID_", RALLY_ID_);
  v("RALLY_CHECKPOINT", RALLY_CHECKPOINT);
  v("RALLY_LAP", RALLY_LAP);
  v("TRAFFIC_TIMER", TRAFFIC_TIMER);
  v("CHASE", CHASE);
  v("POLICE_LOAD", POLICE_LOAD);
  v("RR", RR);
  v("PZ", PZ);
}
