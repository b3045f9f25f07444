#include "scene/LAYER_.h"

#include "platform/core/Registry.h"

VK_REGISTER(LAYER_);

void LAYER_::on_start() { game_object().layer = 1; }
