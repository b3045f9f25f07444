#pragma once
// Stop zones of the story missions, built like the parking spot: the player car inside (halted,
// for all but finish_check6) completes the current stage or counts a pick-up.
//   finish_check1  first map's stage done; the stage's "COG" props are cleared away
//   finish_check3  a quarter of the ACCESORIES2 bar; plays SND, shows OBJ and removes itself
//   finish_check5  stage done on the map in use (second or winter map)
//   finish_check6  as finish_check5, without the stop
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class MissionStopZone : public vk::Component {
 public:
  void on_trigger_stay(vk::Collider& other) override;

 protected:
  explicit MissionStopZone(bool needs_stop) : needs_stop_(needs_stop) {}
  virtual void reached() = 0;

 private:
  bool needs_stop_;
};

class finish_check1 : public MissionStopZone {
  VK_COMPONENT(finish_check1)
  finish_check1() : MissionStopZone(true) {}

 protected:
  void reached() override;
};

class finish_check3 : public MissionStopZone {
  VK_COMPONENT(finish_check3)
  vk::ClipRef SND;
  vk::Ref<vk::GameObject> OBJ;

  finish_check3() : MissionStopZone(true) {}
  void fields(vk::FieldVisitor& v) override {
    v("SND", SND);
    v("OBJ", OBJ);
  }

 protected:
  void reached() override;

 private:
  bool used_ = false;  // the zone stays until the end of the frame: count it once
};

// The map in use picks whose stage flag a finish_check5/6 raises.
class MapStageStop : public MissionStopZone {
 protected:
  using MissionStopZone::MissionStopZone;
  void reached() override;
};

class finish_check5 : public MapStageStop {
  VK_COMPONENT(finish_check5)
  finish_check5() : MapStageStop(true) {}
};

class finish_check6 : public MapStageStop {
  VK_COMPONENT(finish_check6)
  finish_check6() : MapStageStop(false) {}
};
