/*
 * Loads scene 0 and expects its MENU object two frames later.
 */
#include <gtest/gtest.h>

#include "harness/TestWorld.h"

TEST(MenuScene, Loads) {
  vkt::TestWorld w;
  w.engine().load_scene_now(0);
  w.frames(2);
  EXPECT_NE(w.object("MENU"), nullptr);
}
