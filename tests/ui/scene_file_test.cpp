#include <gtest/gtest.h>

#include <fstream>

#include "UiProbe.h"
#include "harness/TestWorld.h"
#include "platform/services/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

namespace {

using nlohmann::json;

// The unnamed stream closes at the end of its statement, so the file is complete on return.
// Folders that already exist are no error.
void write(const std::filesystem::path& p, const json& j) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p) << j.dump(1);
}

// With both anchors and the pivot at zero, the corner is a plain offset from the parent's corner,
// which keeps the click points easy to work out.
json rect(std::initializer_list<float> corner, std::initializer_list<float> size) {
  return {{"type", "RectTransform"},
          {"fields",
           {{"anchor_min", {0, 0}},
            {"anchor_max", {0, 0}},
            {"pivot", {0, 0}},
            {"anchored_position", corner},
            {"size_delta", size}}}};
}

// The JSON library turns a brace list into an object when every item is a pair starting with a
// string, and into an array otherwise. json::array says outright that a list is an array, which
// matters for lists of one item.
json menu_scene() {
  json label = {{"name", "Label"},
                {"components",
                 {rect({0, 0}, {200, 60}),
                  {{"type", "Text"},
                   {"fields",
                    {{"text", "Русский"},
                     {"font_size", 28},
                     {"alignment", 4},
                     {"font", "SANS"},
                     {"color", "#FFCC00"}}}}}}};
  json play = {
      {"name", "PLAY"},
      {"components",
       {rect({100, 100}, {200, 60}),
        {{"type", "Image"}, {"fields", {{"sprite", "BUTTON"}, {"fill_method", 1}, {"fill_amount", 0.5}}}},
        {{"type", "Button"},
         {"fields",
          {{"interactable", true},
           {"on_click",
            json::array({{{"target", "Manager"}, {"component", "UiProbe"}, {"handler", "HIT"}}})}}}}}},
      {"children", json::array({label})}};
  // Its binding is marked dynamic, so the handler receives the slider's new value; PLAY's binding
  // has no such mark.
  json volume = {{"name", "MASTER_VOLUME"},
                 {"components",
                  {rect({100, 300}, {200, 20}),
                   {{"type", "Image"}},
                   {{"type", "Slider"},
                    {"fields",
                     {{"min_value", 0},
                      {"max_value", 1},
                      {"value", 0.7},
                      {"on_value_changed", json::array({{{"target", "Manager"},
                                                         {"component", "UiProbe"},
                                                         {"handler", "VALUE"},
                                                         {"dynamic", true}}})}}}}}}};
  // The caption is a path from the dropdown's own object to its child.
  json keychain = {
      {"name", "RUS_"},
      {"components",
       {rect({400, 300}, {200, 40}),
        {{"type", "Image"}},
        {{"type", "Dropdown"},
         {"fields", {{"options", {"нет", "звезда"}}, {"value", 1}, {"caption", "./Caption"}}}}}},
      {"children",
       json::array({{{"name", "Caption"}, {"components", {rect({0, 0}, {200, 40}), {{"type", "Text"}}}}}})}};
  json ui = {{"name", "UI"},
             {"components",
              {{{"type", "Canvas"},
                {"fields", {{"reference_resolution", {1280, 720}}, {"match_width_or_height", 1}}}}}},
             {"children", json::array({play, volume, keychain})}};
  json manager = {{"name", "Manager"}, {"components", json::array({{{"type", "UiProbe"}}})}};
  return {{"objects", json::array({manager, ui})}};
}

TEST(UiSceneFile, FieldsComeFromTheFile) {
  vkt::TempDir dir;
  write(dir / "assets" / "ui.json",
        {{"sprites", {{"BUTTON", json::object()}}}, {"fonts", {{"SANS", json::object()}}}});
  write(dir / "assets" / "scenes" / "0_menu.json", menu_scene());
  vkt::TestWorld w({.assets = dir / "assets"});
  w.engine().load_scene_now(0);
  w.device().set_screen_size(1920, 1080);  // match height: 1.5 pixels per unit

  auto* text = w.object("UI/PLAY/Label")->get_component<vk::Text>();
  EXPECT_EQ(text->text, "Русский");
  EXPECT_EQ(text->font_size, 28);
  EXPECT_EQ(text->alignment, vk::TextAnchor::MiddleCenter);
  EXPECT_EQ(text->font.name, "SANS");
  EXPECT_EQ(text->color, (vk::Color{1, 0.8f, 0, 1}));
  auto* image = w.object("UI/PLAY")->get_component<vk::Image>();
  EXPECT_EQ(image->sprite.name, "BUTTON");
  EXPECT_EQ(image->fill_method, vk::FillMethod::Horizontal);
  EXPECT_EQ(image->fill_amount, 0.5f);
  auto* slider = w.object("UI/MASTER_VOLUME")->get_component<vk::Slider>();
  EXPECT_FLOAT_EQ(slider->value, 0.7f);
  auto* dropdown = w.object("UI/RUS_")->get_component<vk::Dropdown>();
  EXPECT_EQ(dropdown->caption->text, "звезда");

  auto& ui = vk::UiService::get();
  auto* probe = w.object("Manager")->get_component<vkt::UiProbe>();
  EXPECT_EQ(ui.click({250, 210}), w.object("UI/PLAY")) << "the label's rectangle, scaled";
  EXPECT_EQ(probe->hits, 1);
  slider->set_value(0.125f);
  EXPECT_EQ(probe->values, (std::vector<float>{0.125f}));
}

}  // namespace
