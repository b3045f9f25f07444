#pragma once
// A free drift or rally zone of the winter map. Its class-wide flags say which run is requested or
// in progress; traffic, police and the car controller read them too.
#include "platform/core/Component.h"
#include "state/MINIGAME_ZONE_state.h"

class MINIGAME_ZONE : public vk::Component, public MINIGAME_ZONE_state {
  VK_COMPONENT(MINIGAME_ZONE)
};
