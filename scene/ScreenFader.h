#pragma once
// A black full-screen overlay that fades a scene in from black (or out to it). The renderer draws
// colorTexture over the whole screen tinted with overlay_color(), in front of the interface. When
// created it also applies the frame-pacing setting of the profile.
#include "platform/core/Component.h"

enum class FadeState { In, Out, Stop, InEnd, OutEnd };  // In gets darker, Out clearer

class ScreenFader : public vk::Component {
  VK_COMPONENT(ScreenFader)
  static constexpr int kInterfaceDepth = -2;  // in front of the normal interface

  vk::TextureRef colorTexture;  // 1x1 black, set when created
  vk::Color fadeColor = vk::Color::black();
  // Opacity before clamping: above 1 holds full black, below 0 holds clear before switching off.
  float fadeBalance = 0;
  FadeState fadeState = FadeState::Out;
  float fadeSpeed = 1;     // opacity per second; made 1.5 times faster when created
  float fromInDelay = 0;   // extra opacity above 1: a hold of fromInDelay / fadeSpeed s at black
  float fromOutDelay = 0;  // extra range below 0: a hold before the fader switches itself off
  float FPS = 0;           // the frame-pacing setting read from the profile

  void fields(vk::FieldVisitor& v) override;
  void on_create() override;
  void on_late_update() override;

  // The tint to draw with: fadeColor with its opacity clamped to 0..1.
  vk::Color overlay_color() const;
};
