#pragma once
// Where to draw objects whose rigid bodies are drawn between physics steps. The transform holds
// the pose of the last step; a body that interpolates is drawn at a pose a fraction of a step
// behind (or, extrapolating, ahead), and everything under it moves with it. Physics fills this at
// the end of each frame; the painter draws with world(). Game rules never read it.
#include <unordered_map>

#include "platform/core/Engine.h"

namespace vk {

class DrawPoses : public Service {
 public:
  static DrawPoses& get();  // the live engine's

  void clear() { corrections_.clear(); }
  // The object (a body's) and its subtree are drawn at drawn instead of its transform's pose.
  void set(const GameObject& object, const Mat4& drawn);
  // The matrix to draw a transform with.
  Mat4 world(const Transform& t) const;
  bool empty() const { return corrections_.empty(); }

 private:
  std::unordered_map<const GameObject*, Mat4> corrections_;  // drawn × inverse(step pose)
};

}  // namespace vk
