#pragma once
// The level start of the championship scene (RACING_MODE) and the rally scene (RALLY_MODE): shows
// the chosen level, puts the player car on its start marker and fades the green checkpoint flash.
// The two differ only in when the flash fades and how it ends.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class RaceLevelStart : public vk::Component {
 public:
  vk::Ref<vk::GameObject> PLAYER_CAR;
  std::vector<vk::Ref<vk::GameObject>> POSITIONS;  // one start marker per level
  std::vector<vk::Ref<vk::GameObject>> LEVELS;     // one level object per level, authored hidden
  vk::Ref<vk::Image> FX;                           // the checkpoint flash

  void fields(vk::FieldVisitor& v) override {
    v("PLAYER_CAR", PLAYER_CAR);
    v("POSITIONS", POSITIONS);
    v("LEVELS", LEVELS);
    v("FX", FX);
  }
  void on_create() override;

 protected:
  // snap: end the fade once the alpha is below 0.1.
  void fade(bool snap);
  virtual float& alpha() = 0;  // the family's ALPHA2
};

class RACING_MODE : public RaceLevelStart {
  VK_COMPONENT(RACING_MODE)
  static inline float ALPHA2 = 0;  // alpha of the checkpoint flash; a checkpoint raises it
  static void statics(vk::FieldVisitor& v) { v("ALPHA2", ALPHA2); }
  void on_update() override { fade(true); }

 protected:
  float& alpha() override { return ALPHA2; }
};

class RALLY_MODE : public RaceLevelStart {
  VK_COMPONENT(RALLY_MODE)
  static inline float ALPHA2 = 0;
  static void statics(vk::FieldVisitor& v) { v("ALPHA2", ALPHA2); }
  void on_late_update() override { fade(false); }

 protected:
  float& alpha() override { return ALPHA2; }
};
