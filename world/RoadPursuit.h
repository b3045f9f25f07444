#pragma once
// Leads a chase driver along the roads: every few frames it plans a route on the map's road graph
// from its car to the quarry, keeps the driver's waypoint object a little way ahead on that route
// (so the driver never aims across houses or rivers) and sets the speed the driver may carry into
// the bends ahead and up to the quarry.
#include <vector>

#include "events/RovakAICarController3.h"
#include "platform/core/Component.h"
#include "platform/nav/RoadGraph.h"

class RoadPursuit : public vk::Component {
  VK_COMPONENT(RoadPursuit)
  vk::Ref<RovakAICarController3> driver;  // on the same car when not set
  vk::Ref<vk::GameObject> target;  // the waypoint the driver aims at
  vk::Ref<vk::GameObject> quarry;  // null: the player car
  float lookahead = 16;            // m along the route
  int replan_every = 30;           // frames
  float grip = 5;                  // m/s² of sideways acceleration it allows in bends
  float top_speed = 130;           // km/h
  float hold_at = 10;              // m: this close to a slow quarry it stands

  static constexpr float kStandSlack = 2.5f;  // m it may roll off a standing quarry and still stand

  void fields(vk::FieldVisitor& v) override;
  void on_create() override;
  void on_update() override;

  // The road graph of the current map of the running assets, read once.
  static const vk::RoadGraph* graph();
  const std::vector<vk::Vec3>& route() const { return route_; }

 private:
  vk::GameObject* chased();
  void plan(vk::Vec3 from, vk::Vec3 to);
  vk::Vec3 ahead(vk::Vec3 from, float metres);
  float bend_speed(float metres) const;  // m/s
  void keep_from_backing_off(RovakAICarController3& d, vk::Vec3 here);
  std::vector<vk::Vec3> route_;
  size_t along_ = 0;  // the route point the car has reached
  bool driving_ = false;
  bool held_ = false;      // held on its handbrake last frame
  bool standing_ = false;  // beside a slow quarry
  vk::Vec3 mark_;  // where the car was at mark_time_ (s): its progress
  float mark_time_ = 0;
};
