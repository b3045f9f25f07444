#pragma once
// Distance culling on coarse frame intervals, so far animals cost nothing. ANIMAL_CONTROL freezes
// a walker (its walking, animation and collider) beyond 160 m; the others show or hide one object.
#include "platform/core/Component.h"

class ANIMAL_CONTROL : public vk::Component {
  VK_COMPONENT(ANIMAL_CONTROL)
  float distances = 0;

  static constexpr int kEvery = 200;  // frames
  static constexpr float kReach = 160;

  void fields(vk::FieldVisitor& v) override { v("distances", distances); }
  void on_create() override;
  void on_late_update() override;
};

// Shows OBJ when the camera is within Reach metres of it, checked every Every frames; Hidden: OBJ
// starts hidden.
template <int Every, int Reach, bool Hidden>
class ObjectCulling : public vk::Component {
 public:
  vk::Ref<vk::GameObject> OBJ;
  float distances = 0;

  static constexpr int kEvery = Every;
  static constexpr float kReach = float(Reach);

  void fields(vk::FieldVisitor& v) override {
    v("OBJ", OBJ);
    v("distances", distances);
  }
  void on_create() override {
    if (Hidden && OBJ) OBJ->set_active(false);
  }
  void on_late_update() override;
};

class ANIMAL_CONTROL2 : public ObjectCulling<90, 200, false> {
  VK_COMPONENT(ANIMAL_CONTROL2)
};
class ANIMAL_CONTROL3 : public ObjectCulling<40, 220, true> {
  VK_COMPONENT(ANIMAL_CONTROL3)
};
class ANIMAL_CONTROL4 : public ObjectCulling<500, 270, true> {
  VK_COMPONENT(ANIMAL_CONTROL4)
};
