#include "scene/line.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

VK_REGISTER(line);

void line::on_late_update() {
  gg += vk::Time::delta();
  if (auto* r = get_component<vk::MeshRenderer>()) r->material().texture_offset = {gg, 0};
}
