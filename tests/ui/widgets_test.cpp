#include "UiFixture.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace {

using vkt::UiFixture;
using vkt::UiProbe;

// The probe is created from sink, so sink must stay declared first: members are initialised in
// order of declaration.
struct Widgets : UiFixture {
  vk::GameObject* sink = e.create_object("Sink");
  UiProbe* probe = sink->add_component<UiProbe>();
};

TEST_F(Widgets, ButtonClicksOnlyWhenInteractableAndShown) {
  struct Case {
    const char* what;
    bool interactable, enabled, shown;
    // Clicks that should go through; each one runs two bindings, hence the doubled count below.
    int hits;
  };
  const Case cases[] = {{"usable", true, true, true, 1},
                        {"not interactable", false, true, true, 0},
                        {"disabled", true, false, true, 0},
                        {"hidden", true, true, false, 0}};
  for (const Case& c : cases) {
    vk::GameObject* o = image(c.what, nullptr, {0, 0}, {100, 100});
    auto* b = o->add_component<vk::Button>();
    b->on_click = {bind(sink, "HIT"), bind(sink, "HIT")};
    b->interactable = c.interactable;
    b->set_enabled(c.enabled);
    o->set_active(c.shown);
    // The probe outlives the cases, so its count starts again for each.
    probe->hits = 0;
    EXPECT_EQ(b->click(), c.hits > 0) << c.what;
    EXPECT_EQ(probe->hits, 2 * c.hits) << c.what << ": both bindings, in order";
    e.destroy(o);
    w.frames(1);
  }
}

TEST_F(Widgets, ClickOnALabelReachesItsButton) {
  vk::GameObject* o = image("Ok", nullptr, {100, 100}, {200, 80});
  o->add_component<vk::Button>()->on_click = {bind(sink, "HIT")};
  vk::GameObject* label = e.create_object("Label", o);
  // On screen the label covers x 110..290 and y 110..170, so {150, 130} hits the label and the
  // click passes up to the button.
  place(label, {10, 10}, {180, 60});
  label->add_component<vk::Text>()->text = "OK";
  EXPECT_EQ(ui.hit_test({150, 130}), label);
  EXPECT_EQ(ui.click({150, 130}), o);
  EXPECT_EQ(probe->hits, 1);
  EXPECT_EQ(ui.click({50, 50}), nullptr) << "beside the button";
  EXPECT_EQ(probe->hits, 1);
}

TEST_F(Widgets, SliderTellsItsBindingsTheNewValue) {
  vk::GameObject* o = image("Volume", nullptr, {100, 100}, {200, 20});
  auto* s = o->add_component<vk::Slider>();
  s->on_value_changed = {bind(sink, "VALUE", true)};
  s->set_value(0.125f);
  s->set_value(0.125f);  // unchanged: no call
  s->set_value(7);       // clamped to max
  s->set_value_without_notify(0.5f);
  // Four calls leave two entries: the repeated value and the silent set add none, and 7 arrives as
  // 1.
  EXPECT_EQ(probe->values, (std::vector<float>{0.125f, 1.0f}));
  EXPECT_EQ(s->value, 0.5f);

  // Dragging along the rectangle; a whole-number slider hands an int handler the rounded value.
  s->min_value = 0;
  s->max_value = 10;
  s->whole_numbers = true;
  s->on_value_changed = {bind(sink, "INDEX", true), bind(sink, "VALUE", true)};
  // (150 - 100) / 200 = 0.25 of the range 0..10, which is 2.5 before rounding.
  ui.pointer_down({150, 110});
  EXPECT_EQ(s->value, 3) << "a quarter of the way, 2.5 rounds to 3";
  ui.pointer_move({280, 110});
  ui.pointer_up({280, 110});
  EXPECT_EQ(s->value, 9);
  // The move to 0.9 of the width gives 9; the release at the same point changes nothing and adds
  // no entry.
  EXPECT_EQ(probe->indices, (std::vector<int>{3, 9}));
  EXPECT_EQ(probe->values.back(), 9);

  s->interactable = false;
  // This point would map to 0.5, so a slider that still listened would leave 9.
  ui.pointer_down({110, 110});
  ui.pointer_up({110, 110});
  EXPECT_EQ(s->value, 9) << "a greyed slider does not move";
}

TEST_F(Widgets, DropdownChoosesARowOfItsList) {
  vk::GameObject* o = image("Keychain", nullptr, {100, 500}, {200, 40});
  vk::GameObject* caption = image("Caption", o, {0, 0}, {200, 40});
  auto* d = o->add_component<vk::Dropdown>();
  d->options = {"none", "star", "skull"};
  d->caption = caption->add_component<vk::Text>();
  d->on_value_changed = {bind(sink, "INDEX", true)};
  // The clamped index 2 is also reported, which is the first entry in the list checked further
  // down.
  d->set_value(9);
  EXPECT_EQ(d->value, 2) << "clamped to the last option";
  EXPECT_EQ(d->caption->text, "skull");

  EXPECT_EQ(ui.click({150, 520}), o);
  ASSERT_TRUE(d->expanded());
  // Rows of 40 units below the control: row 1 spans y 420..460.
  EXPECT_EQ(d->item_at({150, 440}), 1);
  ui.pointer_down({150, 440});
  ui.pointer_up({150, 440});
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(d->value, 1);
  EXPECT_EQ(d->caption->text, "star");
  EXPECT_EQ(probe->indices, (std::vector<int>{2, 1}));

  ui.click({150, 520});
  // Nothing lies under this point, so the click returns null, and the choice stays as it was.
  EXPECT_EQ(ui.click({900, 100}), nullptr) << "a press beside the open list only closes it";
  EXPECT_FALSE(d->expanded());
  EXPECT_EQ(d->value, 1);
}

// A hidden child of a vertical stack takes no room: the one above drops into its place and
// climbs back when it shows again. Pivots count: a centred child stands on its bottom edge too.
TEST_F(Widgets, AVerticalStackClosesTheGapOfAHiddenChild) {
  vk::GameObject* stack = image("Stack", nullptr, {500, 0}, {300, 400});
  auto* group = stack->add_component<vk::VerticalLayoutGroup>();
  group->padding = 8;
  group->spacing = 4;
  vk::GameObject* gauges = image("Gauges", stack, {0, 0}, {290, 140});
  vk::GameObject* readout = image("Readout", stack, {0, 0}, {230, 52});
  readout->get_component<vk::RectTransform>()->pivot = {0.5f, 0.5f};
  auto bottom = [&](vk::GameObject* o) { return o->get_component<vk::RectTransform>()->screen_rect().min.y; };
  w.frames(1);
  EXPECT_FLOAT_EQ(bottom(gauges), 8);
  EXPECT_FLOAT_EQ(bottom(readout), 8 + 140 + 4);
  gauges->set_active(false);
  w.frames(1);
  EXPECT_FLOAT_EQ(bottom(readout), 8);
  gauges->set_active(true);
  w.frames(1);
  EXPECT_FLOAT_EQ(bottom(readout), 152);
}

}  // namespace
