/*
 * Passes a component's enabled flag and routine calls on to the engine, which runs the hooks.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"

namespace vk {

Component::~Component() { lifetime_.end(); }

void Component::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Engine* e = object_ ? object_->engine() : nullptr;
  // Here only the flag changes; create_and_enable() and activate() read it later.
  if (!e || !created_ || !object_->active_in_hierarchy()) return;
  if (on)
    e->enable(*this);
  else
    e->disable(*this);
}

RoutineHandle Component::start_routine(Routine routine) { return engine().start_routine(*this, std::move(routine)); }

void Component::stop_all_routines() { engine().stop_routines_of(*this); }

}  // namespace vk
