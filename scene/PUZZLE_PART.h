#pragma once
// One of the thirty pieces of the puzzle picture: its image (and what is drawn below it) shown
// when its piece was found, blank otherwise. Each found piece counts itself into PZ as the picture opens.
#include "platform/core/Component.h"

class PUZZLE_PART : public vk::Component {
  VK_COMPONENT(PUZZLE_PART)
  int ID = 0;  // the piece it shows

  void fields(vk::FieldVisitor& v) override { v("ID", ID); }
  void on_enable() override;
};
