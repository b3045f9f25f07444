#pragma once
// The trackside view: while tracking, the main camera stands at one of the points (this object's
// children) and turns to follow the player, zooming so that the car keeps about the same size on
// screen. It moves on to another point once that one is clearly nearer the player, so two points
// at about the same distance do not make the view flicker between them.
#include "platform/core/Component.h"

class RovakMainFixedCam : public vk::Component {
  VK_COMPONENT(RovakMainFixedCam)
  vk::Ref<vk::GameObject> mainCamera, player;
  bool canTrackNow = false;
  float switchMargin = 10;  // m: how much nearer another point must be to take over
  float frameWidth = 14;    // m of the scene across the view at the player's distance
  float minimumFOV = 12, maximumFOV = 60;
  float lookHeight = 0.8f;  // aims this far above the player's origin
  void fields(vk::FieldVisitor& v) override {
    v("mainCamera", mainCamera);
    v("player", player);
    v("canTrackNow", canTrackNow);
    v("switchMargin", switchMargin);
    v("frameWidth", frameWidth);
    v("minimumFOV", minimumFOV);
    v("maximumFOV", maximumFOV);
    v("lookHeight", lookHeight);
  }
  void on_late_update() override;

  // The point the camera stands at; null before the first tracked frame.
  vk::GameObject* current_point() const { return current_.get(); }

 private:
  vk::GameObject* choose_point(vk::Vec3 target);
  vk::Ref<vk::GameObject> current_;
};
