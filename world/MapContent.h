#pragma once
// Content of one map of the free-ride world that lives outside the map's own parts (the animals
// group the scene manager switches): it stays only when its map is the one in play.
#include "platform/core/Component.h"

class MapContent : public vk::Component {
  VK_COMPONENT(MapContent)
  int map = 0;

  void fields(vk::FieldVisitor& v) override { v("map", map); }
  void on_create() override;
};
