#pragma once
// Flags a driving scene's start-up returns to idle. Each system registers the reset of its own
// flags next to them, so the scene manager does not need to know every system that has some.
namespace state {

using Reset = void (*)();

// Adds a reset; returns true so it can initialise a registration variable.
bool on_scene_start(Reset reset);
// Runs every registered reset, in registration order.
void scene_start();

}  // namespace state

// In the owner's source file, next to VK_REGISTER: T::scene_start runs at every driving scene's start.
#define VK_SCENE_START_RESET(T) \
  [[maybe_unused]] static const bool vk_scene_start_##T = ::state::on_scene_start(&T::scene_start)
