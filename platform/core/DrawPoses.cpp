#include "platform/core/DrawPoses.h"

namespace vk {

DrawPoses& DrawPoses::get() { return Engine::current().service<DrawPoses>(); }

void DrawPoses::set(const GameObject& o, const Mat4& drawn) {
  corrections_[&o] = drawn * o.transform().local_to_world().affine_inverse();
}

Mat4 DrawPoses::world(const Transform& t) const {
  if (!corrections_.empty())
    for (const GameObject* o = &t.game_object(); o; o = o->parent())
      if (auto it = corrections_.find(o); it != corrections_.end()) return it->second * t.local_to_world();
  return t.local_to_world();
}

}  // namespace vk
