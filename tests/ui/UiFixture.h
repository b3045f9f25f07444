#pragma once
// A canvas of the reference size 1280 × 720 on a screen of the same size, and helpers that place
// rectangles by their bottom-left corner in canvas units.
#include <gtest/gtest.h>

#include "UiProbe.h"
#include "harness/TestWorld.h"
#include "platform/services/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace vkt {

struct UiFixture : testing::Test {
  TestWorld w{{.real_assets = false}};
  vk::Engine& e = w.engine();
  vk::GameObject* root = e.create_object("UI");
  vk::Canvas* canvas = root->add_component<vk::Canvas>();
  vk::UiService& ui = vk::UiService::get();

  // A rectangle anchored at the parent's bottom-left corner.
  vk::RectTransform* place(vk::GameObject* o, vk::Vec2 corner, vk::Vec2 size) {
    auto* rt = o->add_component<vk::RectTransform>();
    rt->anchor_min = rt->anchor_max = rt->pivot = {0, 0};
    rt->anchored_position = corner;
    rt->size_delta = size;
    return rt;
  }
  vk::GameObject* image(const char* name, vk::GameObject* parent, vk::Vec2 corner, vk::Vec2 size) {
    vk::GameObject* o = e.create_object(name, parent ? parent : root);
    place(o, corner, size);
    o->add_component<vk::Image>();
    return o;
  }
  static vk::HandlerBinding bind(vk::GameObject* target, const char* handler, bool dynamic = false) {
    return vk::HandlerBinding{vk::Ref<vk::GameObject>(target), "UiProbe", handler, {}, dynamic};
  }
};

}  // namespace vkt
