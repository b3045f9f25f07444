#include "events/EventLevels.h"

#include "state/Texts.h"
#include "velkor/event_levels.h"

namespace events {
namespace {

struct Row {
  Thresholds parking, championship;
  int drift_limit;
  Thresholds drift, drag, rally;
};

// From assets/config/event_levels.json, exactly as designed, odd entries included: championship 30
// gives third place up to 1340 s and rally 17 has a third-place time below its second.
constexpr std::array<Row, profile::kLevels> kTable{{VELKOR_EVENT_LEVEL_ROWS}};
static_assert(kVelkorEventLevels == profile::kLevels);

const Row* row(int level) { return level >= 1 && level <= profile::kLevels ? &kTable[level - 1] : nullptr; }

}  // namespace

std::optional<Thresholds> thresholds(Event e, int level) {
  const Row* r = row(level);
  if (!r) return std::nullopt;
  switch (e) {
    case Event::Parking:
      return r->parking;
    case Event::Championship:
      return r->championship;
    case Event::Drift:
      return r->drift;
    case Event::Drag:
      return r->drag;
    case Event::Rally:
      return r->rally;
  }
  return std::nullopt;
}

int drift_time_limit(int level) {
  const Row* r = row(level);
  return r ? r->drift_limit : 0;
}

std::string clock_text(float seconds) {
  return texts::get("clock_seconds", {std::to_string(static_cast<int>(seconds))});
}

}  // namespace events
