#pragma once
// Breakable props of the story missions. Each reacts once to the player car entering its trigger
// (latch h); the ones that fall get a rigid body of 20 kg at that moment.
//   DESTROY_1      above 10 km/h: falls loose and is thrown; a traffic car knocks it loose unthrown
//   DESTROY_2      above 10 km/h: falls loose, thrown, and settles after 80 s
//   DESTROY_3      any speed: a billboard; removes OBJ, counts towards billboard and boxes, falls
//   DESTROY_4/5/6  any speed: a pick-up for boxes, boxes2 or ACCESORIES3's boxes3; removed
//   DESTROY_LIGHT  above 10 km/h: a lamp; its light goes out, it falls, thrown, and settles
//   DESTROY_CPW    above 10 km/h: an animal; it plays its death, falls silent and stops triggering
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace vk {
class Rigidbody;
}

// The falling half the props share.
class LooseProp : public vk::Component {
 public:
  int h = 0;  // 0 armed, 1 spent

 protected:
  // Only the player car entering, armed, above `min_kmh` (below 0: any speed).
  bool struck(vk::Collider& other, float min_kmh) const;
  vk::Rigidbody& make_loose(bool extrapolate, float first_up = 0);
  static void push(vk::Rigidbody& body);
  void release_later(vk::Rigidbody& body);

 private:
  vk::Routine release(vk::Rigidbody* body);
};

class DESTROY_1 : public LooseProp {
  VK_COMPONENT(DESTROY_1)
  void fields(vk::FieldVisitor& v) override { v("h", h); }
  void on_trigger_enter(vk::Collider& other) override;
  void on_collision(const vk::Collision& c) override;
};

class DESTROY_2 : public LooseProp {
  VK_COMPONENT(DESTROY_2)
  void fields(vk::FieldVisitor& v) override { v("h", h); }
  void on_trigger_enter(vk::Collider& other) override;
};

class DESTROY_3 : public LooseProp {
  VK_COMPONENT(DESTROY_3)
  vk::Ref<vk::GameObject> OBJ;
  void fields(vk::FieldVisitor& v) override {
    v("OBJ", OBJ);
    v("h", h);
  }
  void on_trigger_enter(vk::Collider& other) override;
};

class DESTROY_LIGHT : public LooseProp {
  VK_COMPONENT(DESTROY_LIGHT)
  vk::Ref<vk::GameObject> LIGHT;
  void fields(vk::FieldVisitor& v) override {
    v("LIGHT", LIGHT);
    v("h", h);
  }
  void on_trigger_enter(vk::Collider& other) override;
};

class DESTROY_CPW : public LooseProp {
  VK_COMPONENT(DESTROY_CPW)
  std::string DEATH;  // the animation clip played when struck
  vk::ClipRef SND;
  void fields(vk::FieldVisitor& v) override {
    v("DEATH", DEATH);
    v("SND", SND);
    v("h", h);
  }
  void on_trigger_enter(vk::Collider& other) override;
};

// Pick-ups that count and vanish.
class PickUpProp : public LooseProp {
 public:
  vk::Ref<vk::GameObject> OBJ;  // set in the scene, unused
  vk::ClipRef SND;
  void fields(vk::FieldVisitor& v) override {
    v("OBJ", OBJ);
    v("SND", SND);
    v("h", h);
  }
  void on_trigger_enter(vk::Collider& other) override;

 protected:
  virtual float& counter() = 0;
};

class DESTROY_4 : public PickUpProp {
  VK_COMPONENT(DESTROY_4)
 protected:
  float& counter() override;
};

class DESTROY_5 : public PickUpProp {
  VK_COMPONENT(DESTROY_5)
 protected:
  float& counter() override;
};

class DESTROY_6 : public PickUpProp {
  VK_COMPONENT(DESTROY_6)
 protected:
  float& counter() override;
};
