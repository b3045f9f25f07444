#pragma once
// The finish line of a championship (race_finish) or rally (rally_finish) level. It does nothing
// until every checkpoint of the level has been passed; then the car inside finishes the run once.
#include "platform/core/Component.h"

class RaceFinishLine : public vk::Component {
 public:
  vk::ClipRef FIND;

  void fields(vk::FieldVisitor& v) override { v("FIND", FIND); }
  void on_trigger_stay(vk::Collider& other) override;

 protected:
  virtual int& finish() = 0;  // the family's outcome flag
};

class race_finish : public RaceFinishLine {
  VK_COMPONENT(race_finish)

 protected:
  int& finish() override;
};

class rally_finish : public RaceFinishLine {
  VK_COMPONENT(rally_finish)

 protected:
  int& finish() override;
};
