/*
 * Places images on a canvas, sends pointer events at fixed points and checks which object is hit,
 * which one hears the press and release, and what the service remembers in between. A press is
 * tied to a pointer id, and its release goes back to the object that took the press. Most tests
 * call the service directly, so results show at once; the one that goes through the input class
 * needs a frame before anything arrives.
 */
#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace {

using vkt::UiFixture;
using vkt::UiProbe;

TEST_F(UiFixture, HitTestFindsTheTopMostShownTarget) {
  vk::GameObject* back = image("Back", nullptr, {0, 0}, {400, 400});
  vk::GameObject* front = image("Front", nullptr, {100, 100}, {100, 100});  // a later sibling
  // Spans 150..170 on both axes, so the point {160, 160} lies in all three images at once.
  vk::GameObject* child = image("Child", back, {150, 150}, {20, 20});       // under Front
  EXPECT_EQ(ui.hit_test({50, 50}), back);
  EXPECT_EQ(ui.hit_test({160, 160}), front) << "a later sibling draws over the earlier one's children";
  EXPECT_EQ(ui.hit_test({500, 500}), nullptr);

  // From here each step takes the current winner out in a different way: inactive object, image
  // that is no raycast target, disabled image.
  front->set_active(false);
  EXPECT_EQ(ui.hit_test({160, 160}), child) << "a child draws over its parent";
  child->get_component<vk::Image>()->raycast_target = false;
  EXPECT_EQ(ui.hit_test({160, 160}), back);
  back->get_component<vk::Image>()->set_enabled(false);
  EXPECT_EQ(ui.hit_test({160, 160}), nullptr);

  // A canvas of a higher sort order lies on top, whatever the creation order.
  vk::GameObject* top = e.create_object("Overlay");
  top->add_component<vk::Canvas>()->sort_order = 1;
  vk::GameObject* cover = image("Cover", top, {0, 0}, {50, 50});
  // At 2 against 1 the fixture's canvas wins and Late is hit; at 0 against 1 the overlay wins and
  // Cover is hit.
  canvas->sort_order = 2;
  vk::GameObject* late = image("Late", nullptr, {0, 0}, {50, 50});
  EXPECT_EQ(ui.hit_test({10, 10}), late);
  canvas->sort_order = 0;
  EXPECT_EQ(ui.hit_test({10, 10}), cover);
}

TEST_F(UiFixture, PointerUpGoesWhereThePointerWentDown) {
  vk::GameObject* pad = image("Gas", nullptr, {0, 0}, {100, 100});
  auto* probe = pad->add_component<UiProbe>();
  vk::GameObject* icon = image("Icon", pad, {25, 25}, {50, 50});  // display only: bubbles to Gas
  // The return value is the object that took the press, not the icon that was hit.
  EXPECT_EQ(ui.pointer_down({50, 50}, 4), pad);
  EXPECT_EQ(probe->downs, 1);
  ASSERT_NE(ui.pointer_on(*pad), nullptr);
  EXPECT_EQ(ui.pointer_on(*pad)->hit, icon);
  EXPECT_EQ(ui.pointer_on(*icon)->id, 4);
  ui.pointer_move({55, 50}, 4);
  EXPECT_FALSE(ui.pointer(4)->dragging);
  ui.pointer_move({300, 300}, 4);
  EXPECT_TRUE(ui.pointer(4)->dragging);
  // The delta spans both moves: 300 - 50 on each axis. Counted from the last move alone, x would
  // be 245.
  EXPECT_EQ(ui.pointer(4)->delta, (vk::Vec2{250, 250}));
  EXPECT_EQ(ui.pointer_up({300, 300}, 4), nullptr) << "released off the pad: no click";
  EXPECT_EQ(probe->ups, 1) << "but the pad hears the release";
  EXPECT_EQ(ui.pointer_on(*pad), nullptr);

  // Two fingers on two pads at once.
  vk::GameObject* brake = image("Brake", nullptr, {200, 0}, {100, 100});
  auto* brake_probe = brake->add_component<UiProbe>();
  ui.pointer_down({50, 50}, 0);
  ui.pointer_down({250, 50}, 1);
  ui.pointer_up({250, 50}, 1);
  // The counts carry over from the first half, so one release still means pad's second press is
  // held.
  EXPECT_EQ(probe->downs, 2);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_EQ(brake_probe->ups, 1);
  EXPECT_NE(ui.pointer_on(*pad), nullptr);
}

TEST_F(UiFixture, PressesOnDisplayOnlyObjectsReachNoOne) {
  vk::GameObject* panel = image("Panel", nullptr, {0, 0}, {400, 400});
  EXPECT_EQ(ui.pointer_down({10, 10}), nullptr);
  EXPECT_NE(ui.pointer_on(*panel), nullptr) << "the press is still known for drags";
  auto* probe = root->add_component<UiProbe>();
  ui.pointer_up({10, 10});
  EXPECT_EQ(probe->ups, 0) << "events stop below the canvas object";
}

TEST_F(UiFixture, MouseAndTouchesFromInputAreDeliveredAtFrameStart) {
  vk::GameObject* horn = image("Horn", nullptr, {0, 0}, {100, 100});
  auto* probe = horn->add_component<UiProbe>();
  auto* button = horn->add_component<vk::Button>();
  button->on_click = {bind(horn, "HIT")};
  vk::Input& in = vk::Input::get();

  in.set_mouse_position({50, 50});
  // Press and release fall in one frame, and both must be delivered, with the click.
  in.tap_key(vk::Input::kMouseButton);
  w.frames(1);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_EQ(probe->hits, 1);

  in.touch_began(7, {20, 20});
  w.frames(1);
  EXPECT_EQ(probe->downs, 2);
  EXPECT_NE(ui.pointer(7), nullptr);
  in.touch_moved(7, {30, 20});
  w.frames(1);
  EXPECT_EQ(ui.pointer(7)->position, (vk::Vec2{30, 20}));
  // The finger is still over the horn at {30, 20}, so only the cancel keeps this release from
  // clicking.
  in.touch_canceled(7);
  w.frames(1);
  EXPECT_EQ(probe->ups, 2);
  EXPECT_EQ(probe->hits, 1) << "a cancelled touch is no click";
}

TEST_F(UiFixture, PressOnAnObjectWhateverCoversIt) {
  vk::GameObject* pad = image("Pad", nullptr, {0, 0}, {100, 100});
  auto* probe = pad->add_component<UiProbe>();
  image("Cover", nullptr, {0, 0}, {100, 100});
  // Pressing an object skips the hit test, which Cover would win, and puts the pointer at the
  // object's centre.
  EXPECT_EQ(ui.pointer_down(*pad), pad);
  EXPECT_EQ(ui.pointer(0)->position, (vk::Vec2{50, 50}));
  ui.pointer_up();
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
}

}  // namespace
