// The sign-in badge and the touch-controls redraw, on their frame multiples.
#include <gtest/gtest.h>

#include "events/check_status.h"
#include "events/control_check.h"
#include "harness/TestWorld.h"
#include "platform/core/Time.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace {

// Runs frames until the frame number is the next multiple of n, so that frame's rule has run.
void to_multiple(vkt::TestWorld& w, long n) {
  do w.frames(1);
  while (vk::Time::frame_count() % n != 0);
}

TEST(Badges, SignInBadgeFollowsTheServiceEvery150Frames) {
  vkt::TestWorld w{{.real_assets = false}};
  vk::GameObject* o = w.engine().create_object("STATUS");
  auto* img = o->add_component<vk::Image>();
  o->add_component<check_status>();
  EXPECT_EQ(img->color, vk::Color::clear());
  w.games().sign_in();
  to_multiple(w, 150);
  EXPECT_EQ(img->color, vk::Color::white());
}

TEST(Badges, ControlsCanvasComesBackWhenTheGameRuns) {
  vkt::TestWorld w{{.real_assets = false}};
  vk::GameObject* o = w.engine().create_object("CONTROLS");
  auto* canvas = o->add_component<vk::Canvas>();
  auto* check = o->add_component<control_check>();
  vk::Time::set_time_scale(0);
  to_multiple(w, 60);
  EXPECT_EQ(check->hh, 1);
  EXPECT_TRUE(canvas->enabled());
  canvas->set_enabled(false);
  vk::Time::set_time_scale(1);
  to_multiple(w, 60);
  EXPECT_TRUE(canvas->enabled());
  EXPECT_EQ(check->hh, 0);
}

}  // namespace
