#pragma once
// Scenery that crosses the maps and starts again: a plane, a helicopter, a drifting balloon; and a
// slowly turning piece (sam2). bird circles where it is.
#include "platform/core/Component.h"

// Moves along a world axis at a fixed speed and jumps back to start_pos past a limit.
class LoopingMover : public vk::Component {
 public:
  vk::Vec3 start_pos;
  void on_late_update() override;

 protected:
  virtual vk::Vec3 velocity() const = 0;  // m/s, world
  virtual bool past_end() const = 0;
};

class sam : public LoopingMover {
  VK_COMPONENT(sam)
  bool SNOW_ = false;  // the winter map: the limit is on its local x
  void fields(vk::FieldVisitor& v) override {
    v("start_pos", start_pos);
    v("SNOW_", SNOW_);
  }
  void on_start() override { start_pos = transform().position(); }

 protected:
  vk::Vec3 velocity() const override { return {22, 0, 0}; }
  bool past_end() const override {
    return SNOW_ ? transform().local_position().x > 3670 : transform().position().x > 2100;
  }
};

class sam1 : public LoopingMover {
  VK_COMPONENT(sam1)
  bool SNOW_ = false;
  void fields(vk::FieldVisitor& v) override {
    v("start_pos", start_pos);
    v("SNOW_", SNOW_);
  }
  void on_start() override { start_pos = transform().position(); }

 protected:
  vk::Vec3 velocity() const override { return {0, 0, -22}; }
  bool past_end() const override { return transform().position().z < (SNOW_ ? 2454 : 1); }
};

// start_pos is set in the scene.
class sam3 : public LoopingMover {
  VK_COMPONENT(sam3)
  void fields(vk::FieldVisitor& v) override { v("start_pos", start_pos); }

 protected:
  vk::Vec3 velocity() const override { return {1, 0, 0}; }
  bool past_end() const override { return transform().position().x > 3700; }
};

class sam2 : public vk::Component {
  VK_COMPONENT(sam2)
  static constexpr float kDegreesPerFrame = 0.2f;
  void on_update() override { transform().rotate({0, kDegreesPerFrame, 0}); }
};

class bird : public vk::Component {
  VK_COMPONENT(bird)
  static constexpr float kTurn = 6;   // degrees per second
  static constexpr float kSpeed = 5;  // m/s
  void on_late_update() override;
};
