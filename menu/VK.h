#pragma once
// A share button with its own link, title, description and image, set in the scene.
#include <string>

#include "platform/core/Component.h"

class VK : public vk::Component {
  VK_COMPONENT(VK)
  std::string ApplicationLink, Title, Description, ImageUrl;

  void fields(vk::FieldVisitor& v) override {
    v("ApplicationLink", ApplicationLink);
    v("Title", Title);
    v("Description", Description);
    v("ImageUrl", ImageUrl);
  }
  static void handlers(vk::Handlers<VK>& h) { h("VK_", &VK::VK_); }
  void VK_();
  std::string share_address() const;
};
