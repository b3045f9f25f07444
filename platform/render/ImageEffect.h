#pragma once
// Base of the full-screen effects on a camera's object (Vignette, Bloom, MotionBlur, Vintage).
// An effect applies while its component is enabled and shown; the GL backend runs a camera's
// effects in component order.
#include "platform/core/Component.h"

namespace vk {

class ImageEffect : public Component {};

}  // namespace vk
