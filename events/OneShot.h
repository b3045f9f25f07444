#pragma once
// One-shot sounds of the menu and the events play at the main camera, where the listener is,
// not at the object that asks for them.
#include "platform/core/Reflect.h"

namespace events {

void play_at_camera(const vk::ClipRef& clip);

}  // namespace events
