#include "world/MOVE_TRAFFIC.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

VK_REGISTER(MOVE_TRAFFIC);

void MOVE_TRAFFIC::on_update() { transform().translate(transform().forward() * (kSpeed * vk::Time::delta()), true); }
