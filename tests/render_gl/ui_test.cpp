// What the UI draws and where, and clicks through the window's own event path.
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "GlFixture.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiService.h"

namespace vkt {
namespace {

using nlohmann::json;

// Stands in for game logic: the scene's button names this component and its handler, and the test
// reads the count. The count is static, so it outlives scene loads and has to be zeroed before
// each case.
class ClickCounter : public vk::Component {
  VK_COMPONENT(ClickCounter)
  static inline int CLICKS = 0;
  static void statics(vk::FieldVisitor& v) { v("CLICKS", CLICKS); }
  // The string is the name that on_click bindings in the scene use; the two must agree.
  static void handlers(vk::Handlers<ClickCounter>& h) { h("CLICK", &ClickCounter::CLICK); }
  void CLICK() { ++CLICKS; }
};
// Registration lets the scene document create the component from its type name.
VK_REGISTER(ClickCounter);

// Both colours repeat the numbers written in button_scene() and must change together with them.
constexpr vk::Color kBackground{0.1f, 0.2f, 0.3f, 1};
constexpr vk::Color kButton{0.9f, 0.1f, 0.1f, 1};

// The label uses this with anchors (0, 0) to (1, 1) and no offset or extra size, so it spans the
// whole button.
json rect(json min, json max, json pos, json size) {
  return {{"type", "RectTransform"},
          {"fields",
           {{"anchor_min", min}, {"anchor_max", max}, {"anchored_position", pos}, {"size_delta", size}}}};
}

// A camera clearing to the background and, on a 640 × 360 canvas (scaled ×2 on the 1280 × 720
// window), a red button 100 × 30 units whose bottom-left corner sits at (50, 40) units.
json button_scene(const std::string& label) {
  // Written out because rect() sets no pivot. With anchors and pivot at zero the position is the
  // bottom-left corner: (50, 40) × 2 is pixel (100, 80), and 100 × 30 units reach to (300, 140).
  json button_rect = {{"type", "RectTransform"},
                      {"fields",
                       {{"anchor_min", {0, 0}},
                        {"anchor_max", {0, 0}},
                        {"pivot", {0, 0}},
                        {"anchored_position", {50, 40}},
                        {"size_delta", {100, 30}}}}};
  // Objects are tied together by name: the button's binding looks for "Logic". The label is no
  // raycast target, so a click on the letters in the middle is left to the button.
  return {{"objects",
           {{{"name", "Cam"},
             {"tag", "MainCamera"},
             {"components",
              {{{"type", "Camera"}, {"fields", {{"clear_flags", 1}, {"background", {0.1, 0.2, 0.3, 1}}}}}}}},
            {{"name", "Logic"}, {"components", {{{"type", "ClickCounter"}}}}},
            {{"name", "UI"},
             {"components", {{{"type", "Canvas"}, {"fields", {{"reference_resolution", {640, 360}}}}}}},
             {"children",
              {{{"name", "OK"},
                {"components",
                 {button_rect,
                  {{"type", "Image"}, {"fields", {{"color", {0.9, 0.1, 0.1, 1}}}}},
                  {{"type", "Button"},
                   {"fields",
                    {{"on_click",
                      {{{"target", "Logic"}, {"component", "ClickCounter"}, {"handler", "CLICK"}}}}}}}}},
                {"children",
                 {{{"name", "Label"},
                   {"components",
                    {rect({0, 0}, {1, 1}, {0, 0}, {0, 0}),
                     {{"type", "Text"},
                      {"fields",
                       {{"text", label},
                        {"font_size", 14},
                        {"alignment", 4},
                        {"color", {1, 1, 1, 1}},
                        {"raycast_target", false}}}}}}}}}}}}}}}};
}

// Neither flat colour passes: the button has green and blue of about 26, and the background's
// highest channel is about 77. What remains is the white text, with the brighter part of its
// smoothed edges.
bool whitish(const Pixel& p) { return p.r > 180 && p.g > 180 && p.b > 180; }

TEST_F(GlFixture, ButtonAndLabelDrawWhereTheLayoutPutsThem) {
  load(button_scene("OK"));
  Frame f = frame();
  // Canvas units × 2: the button covers pixels [100, 300) × [80, 140).
  EXPECT_TRUE(f.at(103, 83).near(kButton)) << f.at(103, 83);
  // The probes lie 3 or 4 pixels to either side of the edges, so a small shift or a wrong scale
  // fails while edge smoothing does not.
  EXPECT_TRUE(f.at(296, 136).near(kButton)) << f.at(296, 136);
  EXPECT_TRUE(f.at(96, 110).near(kBackground)) << f.at(96, 110);
  EXPECT_TRUE(f.at(200, 144).near(kBackground)) << f.at(200, 144);
  EXPECT_TRUE(f.at(640, 360).near(kBackground)) << f.at(640, 360);
  // The label's pixels lie in the middle of the button and nowhere else.
  int inside = f.count(170, 95, 230, 125, whitish);
  EXPECT_GT(inside, 40);
  // The count over the whole frame equals the count in the middle box, so no text pixel can lie
  // outside it.
  EXPECT_EQ(f.count(0, 0, f.width, f.height, whitish), inside);
}

// A slider with a track draws a thin bar across the middle of its rectangle and still takes a
// finger anywhere in the rectangle.
TEST_F(GlFixture, ASliderDrawsItsTrackThinAndTakesTouchesAcrossItsHeight) {
  json scene = button_scene("");
  json& comps = scene["objects"][2]["children"][0]["components"];
  comps[2] = {{"type", "Slider"}, {"fields", {{"track", 10}, {"value", 0.5}}}};
  load(scene);
  auto* slider = world().object("UI/OK")->get_component<vk::Slider>();
  Frame f = frame();
  // Pixels [100, 300) × [80, 140); the bar 20 px high about y = 110, the knob at x = 200.
  EXPECT_TRUE(f.at(110, 130).near(kBackground)) << "above the bar " << f.at(110, 130);
  EXPECT_TRUE(f.at(250, 88).near(kBackground)) << "below the bar " << f.at(250, 88);
  EXPECT_FALSE(f.at(130, 110).near(kBackground)) << "the filled bar " << f.at(130, 110);
  EXPECT_TRUE(f.at(280, 110).near(kButton)) << "the track beyond the fill " << f.at(280, 110);
  vk::UiService::get().click({250, 135});
  EXPECT_NEAR(slider->value, 0.75f, 0.02f) << "a finger at the rectangle's top edge";
  // The knob (24 px about x = 250) is white; with a round picture its corners show the bar.
  Frame square = frame();
  EXPECT_TRUE(square.at(250, 110).near(vk::Color::white())) << square.at(250, 110);
  EXPECT_TRUE(square.at(239, 99).near(vk::Color::white())) << square.at(239, 99);
  slider->knob.name = "UI_ROUND";
  Frame round = frame();
  EXPECT_TRUE(round.at(250, 110).near(vk::Color::white(), 80)) << round.at(250, 110);
  EXPECT_FALSE(round.at(239, 99).near(vk::Color::white(), 60)) << "the knob's corner " << round.at(239, 99);
}

TEST_F(GlFixture, GreyedButtonDrawsDimmer) {
  load(button_scene("OK"));
  world().object("UI/OK")->get_component<vk::Button>()->interactable = false;
  // The full red of 0.9 would read about 230; the point is near the corner, away from the label.
  Pixel p = frame().at(103, 83);
  EXPECT_LT(p.r, 200);
  EXPECT_GT(p.r, 100);
}

// Quads of one texture are drawn together across the screen, but never before something they
// lie under: a button laid over another one's label hides that label.
TEST_F(GlFixture, ButtonsBatchAcrossTheScreenYetKeepTheirOrderWhereTheyOverlap) {
  json scene = button_scene("MMMMMMMM");
  json& ui = scene["objects"][2]["children"];
  ui[0]["components"][1]["fields"]["sprite"] = "UI_BUTTON";
  // Four more rounded buttons in a row above it, each with a label.
  for (int i = 0; i < 4; ++i) {
    json b = ui[0];
    b["name"] = "ROW" + std::to_string(i);
    b["components"][0]["fields"]["anchored_position"] = {20 + 120 * i, 250};
    b["children"][0]["components"][1]["fields"]["text"] = "GO";
    ui.push_back(b);
  }
  // A blue one over the right half of the first button, its label included.
  json cover = ui[0];
  cover["name"] = "COVER";
  cover["components"][0]["fields"]["anchored_position"] = {100, 40};
  cover["components"][1]["fields"]["color"] = {0.1, 0.1, 0.9, 1};
  cover["children"][0]["components"][1]["fields"]["text"] = "";
  ui.push_back(cover);
  load(scene);
  Frame f = frame();
  // The first button's pixels are [100, 300) × [80, 140): its label shows left of the cover and
  // not under it.
  EXPECT_GT(f.count(150, 95, 200, 125, whitish), 40);
  EXPECT_EQ(f.count(204, 84, 396, 136, whitish), 0);
  Pixel blue = f.at(250, 110);
  EXPECT_GT(blue.b, blue.r + 80) << blue;
  // Six sprites and five labels: far fewer calls than the eleven texture changes in drawing order.
  EXPECT_LE(renderer().draw_calls(), 6);
}

// The house button sprite stretches by its middle: its corners stay round and as big on a wide
// button as on a narrow one, and a label's shadow falls beside its letters.
TEST_F(GlFixture, RoundedButtonsKeepTheirCornersAtAnyWidth) {
  load(button_scene("OK"));
  auto* ok = world().object("UI/OK");
  ok->get_component<vk::Image>()->sprite.name = "UI_BUTTON";
  auto* label = world().object("UI/OK/Label")->get_component<vk::Text>();
  label->shadow = vk::Color::black();
  auto first_lit = [](const Frame& f, int y) {
    for (int x = 100; x < 400; ++x)
      if (!f.at(x, y).near(kBackground)) return x;
    return -1;
  };
  Frame narrow = frame();
  EXPECT_TRUE(narrow.at(100, 80).near(kBackground)) << "corner " << narrow.at(100, 80);
  Pixel middle = narrow.at(150, 110);
  EXPECT_GT(middle.r, middle.g + 80) << "the button's colour " << middle;
  int cut = first_lit(narrow, 81);
  EXPECT_GT(cut, 104) << "a round corner, not a square one";
  EXPECT_LT(cut, 130);
  EXPECT_EQ(first_lit(narrow, 110), 100) << "the straight side";
  auto dark = [](const Pixel& p) { return p.r < 40 && p.g < 40 && p.b < 40; };
  EXPECT_GT(narrow.count(170, 90, 240, 130, dark), 10) << "the label's shadow";

  ok->get_component<vk::RectTransform>()->size_delta = {300, 30};
  Frame wide = frame();
  EXPECT_EQ(first_lit(wide, 81), cut) << "the corner keeps its size";
  EXPECT_TRUE(wide.at(699, 80).near(kBackground)) << "far corner " << wide.at(699, 80);
}

TEST_F(GlFixture, RussianTextDrawsCyrillicGlyphs) {
  // No scene is loaded yet: renderer() creates the world and itself on demand, and the later
  // load() calls reuse them.
  for (char32_t c : vk::gl::decode_utf8("Свободная езда Ёё Щщ Ъъ"))
    EXPECT_TRUE(renderer().font().covers(c)) << int(c);
  // A code point the font lacks draws its missing-glyph box; Cyrillic letters must not.
  ASSERT_FALSE(renderer().font().covers(0xE000));
  auto label_pixels = [&](const std::string& text) {
    load(button_scene(text));
    Frame f = frame();
    // One flag per pixel of the button, 200 × 60 = 12000, in a fixed order, so two masks can be
    // compared directly.
    std::vector<bool> mask;
    for (int y = 80; y < 140; ++y)
      for (int x = 100; x < 300; ++x) mask.push_back(whitish(f.at(x, y)));
    return mask;
  };
  // The picture of two missing-glyph boxes is the baseline that real letters must differ from.
  std::vector<bool> boxes = label_pixels("\uE000\uE000");
  std::vector<bool> zhe = label_pixels("ЖЖ"), ya = label_pixels("ЯЯ");
  EXPECT_NE(zhe, boxes);
  EXPECT_NE(ya, boxes);
  EXPECT_NE(zhe, ya);
  // A label that drew nothing would also differ from the boxes, so a minimum of lit pixels is
  // required as well.
  EXPECT_GT(std::count(zhe.begin(), zhe.end(), true), 40);
}

TEST_F(GlFixture, EveryRussianTextOfTheMenuHasItsGlyphs) {
  std::ifstream in(source_dir() / "assets" / "scenes" / "0_menu.json");
  // Stops here if the file can't be opened, since parsing a failed stream would throw.
  ASSERT_TRUE(in);
  json doc = json::parse(in);
  int checked = 0;
  // A std::function because the lambda calls itself; it visits objects and arrays at any depth and
  // checks each string stored under "RUS".
  std::function<void(const json&)> walk = [&](const json& j) {
    if (j.is_object()) {
      if (j.contains("RUS") && j["RUS"].is_string()) {
        for (char32_t c : vk::gl::decode_utf8(j["RUS"].get<std::string>())) {
          // Spaces, line breaks and other control characters need no glyph.
          if (c <= 0x20) continue;
          EXPECT_TRUE(renderer().font().covers(c)) << "U+" << std::hex << int(c);
        }
        ++checked;
      }
      for (auto& [k, v] : j.items()) walk(v);
    } else if (j.is_array()) {
      for (auto& v : j) walk(v);
    }
  };
  walk(doc);
  // Guards against an empty pass: if the key were renamed, no string would be checked and the loop
  // would succeed.
  EXPECT_GT(checked, 10);
}

TEST_F(GlFixture, ClickOnTheButtonCallsItsHandlerAndBesideItDoesNot) {
  struct Case {
    int x, y;
    int clicks;
  } cases[] = {{200, 110, 1}, {103, 83, 1}, {96, 110, 0}, {200, 145, 0}, {640, 360, 0}};
  for (const Case& c : cases) {
    load(button_scene("OK"));
    ClickCounter::CLICKS = 0;
    // Draws one frame before the click, so the new scene has been run and laid out when the events
    // arrive.
    frame();
    // Both events wait in SDL's queue until the next frame() pumps them, so press and release
    // arrive together. The frame after that leaves room for the click to be handled, and would
    // show a handler called twice.
    push_mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
    push_mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
    frame();
    frame();
    EXPECT_EQ(ClickCounter::CLICKS, c.clicks) << "click at " << c.x << ", " << c.y;
  }
}

TEST_F(GlFixture, MenuSceneDrawsItsButtonsAndLabels) {
  world().engine().load_scene_now(0);
  Frame f;
  for (int i = 0; i < 30; ++i) f = frame();
  // The first shown button with an opaque image nothing covers, and its label.
  vk::Button* button = nullptr;
  for (vk::Button* b : world().engine().find_components<vk::Button>()) {
    auto* img = b->game_object().get_component<vk::Image>();
    auto* label = b->game_object().get_component_in_children<vk::Text>();
    vk::Rect r = b->game_object().get_component<vk::RectTransform>()->screen_rect();
    if (!img || img->color.a < 0.5f || !label || label->text.empty()) continue;
    if (vk::UiService::pointer_target(vk::UiService::get().hit_test(r.center())) != &b->game_object())
      continue;
    if (vk::UiService::pointer_target(vk::UiService::get().hit_test({r.min.x + 3, r.center().y})) !=
        &b->game_object())
      continue;
    button = b;
    break;
  }
  ASSERT_NE(button, nullptr) << "no uncovered button in the menu";
  auto* img = button->game_object().get_component<vk::Image>();
  auto* label = button->game_object().get_component_in_children<vk::Text>();
  vk::Rect r = button->game_object().get_component<vk::RectTransform>()->screen_rect();
  // The image lies over what is beside the button, its rim in its colour blended by its alpha;
  // the rounded corner shows what is behind.
  int mid = int(r.center().y);
  Pixel rim = f.at(int(r.min.x) + 1, mid), beside = f.at(int(r.min.x) - 4, mid);
  vk::Color behind{beside.r / 255.0f, beside.g / 255.0f, beside.b / 255.0f, 1};
  EXPECT_TRUE(rim.near(vk::lerp(behind, img->color, img->color.a), 24))
      << button->game_object().path() << rim << " beside " << beside;
  Pixel corner = f.at(int(r.min.x) + 1, int(r.min.y) + 1), outside = f.at(int(r.min.x) - 2, int(r.min.y) + 1);
  EXPECT_TRUE(corner.near({outside.r / 255.0f, outside.g / 255.0f, outside.b / 255.0f, 1}, 24))
      << "corner " << corner << " beside " << outside;
  vk::Rect lr = label->game_object().get_component<vk::RectTransform>()->screen_rect();
  auto like_text = [&](const Pixel& p) { return p.near(label->color, 40); };
  int x0 = std::max(0, int(std::max(lr.min.x, r.min.x))),
      x1 = std::min(f.width, int(std::min(lr.max.x, r.max.x)));
  int y0 = std::max(0, int(std::max(lr.min.y, r.min.y))),
      y1 = std::min(f.height, int(std::min(lr.max.y, r.max.y)));
  EXPECT_GT(f.count(x0, y0, x1, y1, like_text), 20) << label->text;
  // Not a blank frame: many colours.
  std::set<int> colours;
  for (int y = 0; y < f.height; y += 7)
    for (int x = 0; x < f.width; x += 7) {
      Pixel p = f.at(x, y);
      colours.insert(p.r << 16 | p.g << 8 | p.b);
    }
  EXPECT_GT(colours.size(), 20u);
}

}  // namespace
}  // namespace vkt
