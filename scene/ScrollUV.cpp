#include "scene/ScrollUV.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

VK_REGISTER(ScrollUV);

void ScrollUV::on_update() {
  if (COMP) COMP->material().texture_offset.y += 0.4f * vk::Time::delta();
}
