/*
 * Counts a gate once for the player's car; the two subclasses differ only in the static that
 * flash() refers to.
 */
#include "events/checkpoint.h"

#include "events/OneShot.h"
#include "events/RACING_MODE.h"
#include "events/checkpoint_control.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

VK_REGISTER(checkpoint);
VK_REGISTER(checkpoint_rally);

void CheckpointGate::on_trigger_enter(vk::Collider& other) {
  // enter() runs before taken_ is tested, so the presence record also sees entries into a used
  // gate.
  if (!car_.enter(other) || taken_) return;
  taken_ = true;
  events::play_at_camera(FIND);
  checkpoint_control::CURRENT_CHECKPOINT += 1;
  flash() = 0.5f;
  engine().destroy(&game_object());
}

float& checkpoint::flash() { return RACING_MODE::ALPHA2; }
float& checkpoint_rally::flash() { return RALLY_MODE::ALPHA2; }
