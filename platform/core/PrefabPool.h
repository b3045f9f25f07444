#pragma once
// Reuses instances of prefabs that are made and removed often (traffic cars, pickups, effects):
// give_back hides an instance and keeps it; take shows a kept one again at the new place, or
// makes a new one when none is kept. A reused instance runs on_enable again, not on_create: what
// it changed on itself (a body's velocity, a played effect) its taker sets afresh. Kept
// instances belong to the scene and go with it.
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"

namespace vk {

class PrefabPool : public Service {
 public:
  static PrefabPool& get();  // the live engine's

  GameObject* take(std::string_view prefab, Vec3 position, Quat rotation, GameObject* parent = nullptr);
  // Hides the instance and keeps it for its prefab; an object the pool did not make is destroyed.
  void give_back(GameObject* instance);
  // Makes instances ahead, hidden, so the first takes cost nothing.
  void warm(std::string_view prefab, int count);
  // Instances kept for the prefab, ready to take.
  size_t kept(std::string_view prefab) const;

  void scene_unloaded() override;

 private:
  struct Made {
    Ref<GameObject> object;
    std::string prefab;
  };
  std::map<std::string, std::vector<Ref<GameObject>>, std::less<>> kept_;
  std::unordered_map<const GameObject*, Made> made_;
};

}  // namespace vk
