#pragma once
// Free-ride props whose presence or look follows the settings, the weather or the story.
//   CRWOS          birds: only with animals on and sunny weather
//   fire_control   fires: gone in rain and fog
//   TIMER_KILLER   OBJK only outside the free drift
//   COLLIDER_CHECK a traffic car entering clears OBJ away
//   BURB_MAZAFAKA, BURB_MAZAFAKA1  the burnt look once the winter map's ninth mission is done
//   screeam_timer  a scream now and then
#include "platform/core/Component.h"

class CRWOS : public vk::Component {
  VK_COMPONENT(CRWOS)
  void on_create() override;
};

class fire_control : public vk::Component {
  VK_COMPONENT(fire_control)
  void on_start() override;
};

class TIMER_KILLER : public vk::Component {
  VK_COMPONENT(TIMER_KILLER)
  vk::Ref<vk::GameObject> OBJK;
  void fields(vk::FieldVisitor& v) override { v("OBJK", OBJK); }
  void on_create() override;
};

class COLLIDER_CHECK : public vk::Component {
  VK_COMPONENT(COLLIDER_CHECK)
  vk::Ref<vk::GameObject> OBJ;
  void fields(vk::FieldVisitor& v) override { v("OBJ", OBJ); }
  void on_trigger_enter(vk::Collider& other) override;
};

class BurntLook : public vk::Component {
 public:
  vk::MaterialRef NORM, BURB;
  void fields(vk::FieldVisitor& v) override {
    v("NORM", NORM);
    v("BURB", BURB);
  }
  void on_start() override;
  void BURN();
};

class BURB_MAZAFAKA : public BurntLook {
  VK_COMPONENT(BURB_MAZAFAKA)
};

class BURB_MAZAFAKA1 : public BurntLook {
  VK_COMPONENT(BURB_MAZAFAKA1)
};

class screeam_timer : public vk::Component {
  VK_COMPONENT(screeam_timer)
  vk::ClipRef scram;
  float timer = 0;
  void fields(vk::FieldVisitor& v) override {
    v("scram", scram);
    v("timer", timer);
  }
  void on_start() override;
  void on_late_update() override;
};
