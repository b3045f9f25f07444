#pragma once
// The tunnel between the first and the second map: driving the player car into the trigger saves
// the other map as the one to load and reloads the free-ride world. load_map stands in map 0 and
// leads to map 1, free_map the other way. A trigger of the map not in use does nothing.
#include "platform/core/Component.h"

class MapTunnel : public vk::Component {
 public:
  vk::Ref<vk::GameObject> UI, LOADING, GAME;

  void fields(vk::FieldVisitor& v) override {
    v("UI", UI);
    v("LOADING", LOADING);
    v("GAME", GAME);
  }
  void on_trigger_enter(vk::Collider& other) override;

 protected:
  MapTunnel(int from, int to) : from_(from), to_(to) {}

 private:
  int from_, to_;
};

class load_map : public MapTunnel {
  VK_COMPONENT(load_map)
  load_map() : MapTunnel(0, 1) {}
};

class free_map : public MapTunnel {
  VK_COMPONENT(free_map)
  free_map() : MapTunnel(1, 0) {}
};
