#include "platform/core/PrefabPool.h"

namespace vk {

PrefabPool& PrefabPool::get() { return Engine::current().service<PrefabPool>(); }

GameObject* PrefabPool::take(std::string_view prefab, Vec3 position, Quat rotation, GameObject* parent) {
  auto it = kept_.find(prefab);
  while (it != kept_.end() && !it->second.empty()) {
    GameObject* o = it->second.back().get();
    it->second.pop_back();
    if (!o || o->removal_pending()) continue;  // removed while kept
    o->set_parent(parent, false);
    o->transform().set_position_and_rotation(position, rotation);
    o->set_active(true);
    return o;
  }
  GameObject* o = engine().instantiate(prefab, position, rotation, parent);
  made_[o] = {Ref<GameObject>(o), std::string(prefab)};
  return o;
}

void PrefabPool::give_back(GameObject* o) {
  if (!o || o->removal_pending()) return;
  auto it = made_.find(o);
  if (it == made_.end() || it->second.object.get() != o) {
    engine().destroy(o);
    return;
  }
  o->set_active(false);
  o->set_parent(nullptr, false);  // outlives whatever it was under
  std::vector<Ref<GameObject>>& list = kept_[it->second.prefab];
  for (const Ref<GameObject>& k : list)
    if (k.get() == o) return;  // given back twice
  list.emplace_back(o);
}

void PrefabPool::warm(std::string_view prefab, int count) {
  std::vector<GameObject*> made;
  for (int i = 0; i < count; ++i) made.push_back(take(prefab, {}, Quat::identity()));
  for (GameObject* o : made) give_back(o);
}

size_t PrefabPool::kept(std::string_view prefab) const {
  auto it = kept_.find(prefab);
  if (it == kept_.end()) return 0;
  size_t n = 0;
  for (const Ref<GameObject>& o : it->second) n += o.get() && !o->removal_pending();
  return n;
}

void PrefabPool::scene_unloaded() {
  kept_.clear();
  made_.clear();
}

}  // namespace vk
