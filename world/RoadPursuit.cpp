#include "world/RoadPursuit.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "state/LOCATION_MANAGER_state.h"
#include "velkor/ids.h"

VK_REGISTER(RoadPursuit);

void RoadPursuit::fields(vk::FieldVisitor& v) {
  v("driver", driver);
  v("target", target);
  v("quarry", quarry);
  v("lookahead", lookahead);
  v("replan_every", replan_every);
  v("grip", grip);
  v("top_speed", top_speed);
  v("hold_at", hold_at);
}

const vk::RoadGraph* RoadPursuit::graph() {
  static std::map<std::pair<std::string, int>, std::unique_ptr<vk::RoadGraph>> cache;
  const auto key = std::make_pair((vk::engine().asset_dir() / "world" / "graph.json").string(),
                                  LOCATION_MANAGER_state::CURRENT_MAP);
  auto it = cache.find(key);
  if (it == cache.end()) {
    std::unique_ptr<vk::RoadGraph> g;
    try {
      g = std::make_unique<vk::RoadGraph>(vk::RoadGraph::load(key.first, key.second));
    } catch (const std::exception& e) {
      vk::log::warn(std::string("road graph: ") + e.what());  // drives straight at the quarry
    }
    it = cache.emplace(key, std::move(g)).first;
  }
  return it->second.get();
}

vk::GameObject* RoadPursuit::chased() {
  if (!quarry) quarry = engine().find_with_tag(tags::kPlayer);
  return quarry.get();
}

void RoadPursuit::plan(vk::Vec3 from, vk::Vec3 to) {
  route_.clear();
  along_ = 0;
  if (const vk::RoadGraph* g = graph()) route_ = g->route(from, to);
  route_.push_back(to);
}

// The point `metres` along the route past the route point nearest the car.
vk::Vec3 RoadPursuit::ahead(vk::Vec3 from, float metres) {
  auto flat = [](vk::Vec3 a, vk::Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); };
  const size_t window = std::min(route_.size(), along_ + 12);
  for (size_t i = along_ + 1; i < window; ++i)
    if (flat(route_[i], from) < flat(route_[along_], from)) along_ = i;
  float left = metres;
  vk::Vec3 at = route_[along_];
  for (size_t i = along_ + 1; i < route_.size(); ++i) {
    const float seg = vk::distance(at, route_[i]);
    if (seg >= left) return at + (route_[i] - at) * (left / seg);
    left -= seg;
    at = route_[i];
  }
  return at;
}

// The speed the sharpest bend of the next `metres` allows. The route is taken in chords of at
// least 8 m, so the short hops between roads at a junction count as no bend.
float RoadPursuit::bend_speed(float metres) const {
  constexpr float kChord = 8;
  std::vector<vk::Vec3> pts{route_[along_]};
  float run = 0;
  // The last point is the quarry itself, off the centre line: not a bend of the road.
  for (size_t i = along_ + 1; i + 1 < route_.size() && run < metres; ++i)
    if (std::hypot(route_[i].x - pts.back().x, route_[i].z - pts.back().z) >= kChord) {
      run += vk::distance(route_[i], pts.back());
      pts.push_back(route_[i]);
    }
  float best = top_speed / 3.6f;
  run = 0;
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    const vk::Vec3 a = pts[i] - pts[i - 1], b = pts[i + 1] - pts[i];
    const float la = std::hypot(a.x, a.z), lb = std::hypot(b.x, b.z);
    run += la;
    const float turn = std::fabs(std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z));
    if (turn < 0.02f) continue;
    const float radius = 0.5f * (la + lb) / turn;
    // Braking from here to the bend at about 6 m/s² still counts.
    best = std::min(best, std::sqrt(grip * radius + 2 * 6 * std::max(0.0f, run - 10)));
  }
  return best;
}

void RoadPursuit::on_create() {
  if (!driver) driver = get_component<RovakAICarController3>();
}

// The driver backs off after a second below 5 km/h; starting the engine and pulling away from
// rest take longer than that. Only a car that has not made 2 m in 2 s is stuck. A car held on
// its handbrake (a mission message on screen, a bandit car told to wait) is not stuck at all, and
// the reverse gear the gearbox puts in for brakes at rest is taken out once it is let go.
void RoadPursuit::keep_from_backing_off(RovakAICarController3& d, vk::Vec3 here) {
  const float now = vk::Time::time();
  RovakCarControllerV2* car = d.carController.get();
  if (car && car->handbrakeInput > 0.1f) {
    held_ = true;
    driving_ = false;
    d.resetTime = 0;
    return;
  }
  if (held_ && car) car->reverseGear = false;
  held_ = false;
  if (!driving_ || vk::distance(here, mark_) > 2) {
    driving_ = true;
    mark_ = here;
    mark_time_ = now;
  }
  const bool reversing = d.carController && d.carController->reverseGear;
  if (now - mark_time_ < 2 && !reversing) d.resetTime = 0;
}

void RoadPursuit::on_update() {
  RovakAICarController3* d = driver.get();
  vk::GameObject* q = chased();
  if (!d || !d->enabled() || !q || !target) {
    driving_ = false;
    return;
  }
  const vk::Vec3 here = transform().position(), there = q->transform().position();
  keep_from_backing_off(*d, here);
  if (route_.empty() || vk::Time::frame_count() % replan_every == 0) plan(here, there);
  route_.back() = there;
  const float gap = vk::distance(here, there);
  target->transform().set_position(gap < lookahead + 4 ? there : ahead(here, lookahead));

  const float speed = d->carController ? d->carController->speed : 0;
  auto* quarry_body = q->get_component<vk::Rigidbody>();
  const float quarry_speed = quarry_body ? quarry_body->velocity().length() : 0;
  // Beside a slow quarry: stand braked, and do not take standing for being stuck. Once standing,
  // a little roll does not set it off again.
  standing_ = quarry_speed < 3 && gap < (standing_ ? hold_at + kStandSlack : hold_at);
  if (standing_) {
    d->inBrakeZone = true;
    d->maximumSpeedInBrakeZone = 0;
    d->resetTime = 0;
    d->limitSpeed = true;
    d->maximumSpeed = 1;
    // On the handbrake, pedals off: the brake pedal at rest would put the gearbox in reverse and
    // the driver would back away. The driver's next step writes its pedals again.
    if (RovakCarControllerV2* car = d->carController.get()) {
      car->reverseGear = false;
      car->gasInput = car->brakeInput = 0;
      car->handbrakeInput = 1;
    }
    return;
  }
  float allowed = bend_speed(60);
  if (gap < 30) allowed = std::min(allowed, quarry_speed + gap / 6);  // close up: not much faster than the quarry
  const float kmh = std::max(allowed * 3.6f, 15.0f);
  d->inBrakeZone = speed > kmh + 5;
  d->maximumSpeedInBrakeZone = d->inBrakeZone ? kmh : 0;
  d->limitSpeed = true;
  d->maximumSpeed = kmh;
}
