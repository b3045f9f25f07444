/*
 * Fetches the scene look held by the current engine.
 */
#include "platform/render/RenderSettings.h"

namespace vk {

RenderSettings& RenderSettings::get() { return Engine::current().service<RenderSettings>(); }

}  // namespace vk
