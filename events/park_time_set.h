#pragma once
// The level thresholds of each event scene: park_time_set (parking), race_set_time
// (championship), drift_set_time (drift, also the level's time limit), drag_set_time (drag) and
// RALLY_SET_TIME (rally). When created each publishes the chosen level's three place thresholds
// in the scene flags; one named "1", "2" or "3" also shows that threshold on its own text (the
// target board of the results screen). A scene may hold several: they all publish the same.
#include "events/EventLevels.h"
#include "platform/core/Component.h"

class LevelThresholds : public vk::Component {
 public:
  int PARKOVKA_1_TIME = 0, PARKOVKA_2_TIME = 0, PARKOVKA_3_TIME = 0;  // as authored, until a level is chosen

  void fields(vk::FieldVisitor& v) override {
    v("PARKOVKA_1_TIME", PARKOVKA_1_TIME);
    v("PARKOVKA_2_TIME", PARKOVKA_2_TIME);
    v("PARKOVKA_3_TIME", PARKOVKA_3_TIME);
  }
  void on_create() override;

 protected:
  explicit LevelThresholds(events::Event e) : event_(e) {}

 private:
  events::Event event_;
};

class park_time_set : public LevelThresholds {
  VK_COMPONENT(park_time_set)
  park_time_set() : LevelThresholds(events::Event::Parking) {}
};

class race_set_time : public LevelThresholds {
  VK_COMPONENT(race_set_time)
  race_set_time() : LevelThresholds(events::Event::Championship) {}
};

class drift_set_time : public LevelThresholds {
  VK_COMPONENT(drift_set_time)
  drift_set_time() : LevelThresholds(events::Event::Drift) {}
};

class drag_set_time : public LevelThresholds {
  VK_COMPONENT(drag_set_time)
  drag_set_time() : LevelThresholds(events::Event::Drag) {}
};

class RALLY_SET_TIME : public LevelThresholds {
  VK_COMPONENT(RALLY_SET_TIME)
  RALLY_SET_TIME() : LevelThresholds(events::Event::Rally) {}
};
