/*
 * Tests how the profile's colour, style and graphics settings reach the car body, the quality
 * level and the camera effects. The settings are written before the scene loads, because start-up
 * is what applies them. One test asks the paint table directly, the others read the finished
 * scene.
 */
#include "SceneFixture.h"
#include "menu/MENU_MANAGER.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderService.h"
#include "profile/Prefs.h"

namespace {

using vkt::SceneFixture;

// Names the texture on the body's own material, or "(unchanged)" while the body still uses the
// shared one.
std::string painted(vkt::TestWorld& w) {
  auto* body = w.object("CAR")->get_component<vk::MeshRenderer>();
  return body->has_own_material() ? body->material().main_texture.name : "(unchanged)";
}

TEST_F(SceneFixture, PaintAndStyleTables) {
  struct Case {
    int color, style;
    const char* texture;
  };
  // Style 0 takes the texture from the colour, so 9 and 11 both give red. In the other rows the
  // style decides: colour 3 with style 1 gives the black lines. Valid colours end at 11 and styles
  // at 26, and a value outside gives null.
  const Case cases[] = {{0, 0, "WHITE_TEX"}, {9, 0, "RED_TEX"},     {10, 0, "YELLOW_TEX"},
                        {11, 0, "RED_TEX"},  {3, 1, "BLACK_LINES"}, {0, 14, "FREESTYLE"},
                        {5, 26, "WINTER_8"}, {12, 0, nullptr},      {-1, 0, nullptr},
                        {0, 27, nullptr},    {0, -1, nullptr}};
  load(3);
  for (const Case& c : cases) {
    const vk::TextureRef* t = gm().paint_texture(c.color, c.style);
    EXPECT_EQ(t ? t->name : "(none)", c.texture ? c.texture : "(none)") << c.color << "/" << c.style;
  }
}

TEST_F(SceneFixture, TheCarIsPaintedFromTheProfileBeforeTheFirstFrame) {
  prefs::set_int("COLOR", 11);
  prefs::set_int("STYLE", 0);
  load(3);
  w->frames(1);
  EXPECT_EQ(MENU_MANAGER::CAR_COLOR, 11);
  EXPECT_EQ(MENU_MANAGER::STYLES_, 0);
  EXPECT_EQ(painted(*w), "RED_TEX");
  auto* body = w->object("CAR")->get_component<vk::MeshRenderer>();
  // The paint goes into the gloss slot too, so both slots must change together.
  EXPECT_EQ(body->material().spec_gloss_texture.name, "RED_TEX");
  EXPECT_EQ(vk::RenderService::get().material("WHEEL")->main_texture.name, "NORM_WHEEL")
      << "the shared material keeps its texture: only this body is painted";

  restart();
  prefs::set_int("COLOR", 2);
  prefs::set_int("STYLE", 27);
  load(3);
  w->frames(1);
  EXPECT_EQ(painted(*w), "(unchanged)") << "a style outside the table leaves the material alone";
}

TEST_F(SceneFixture, GraphicsSettingsFromTheProfile) {
  struct Case {
    int texture, bloom, blur;
    int level;  // quality level after the start-up
    bool bloom_on, blur_on;
  };
  // Quality starts at the best level (2), bloom on and motion blur off as the prefab has them.
  const Case cases[] = {{1, 0, 1, 0, false, true},
                        {2, 1, 0, 1, true, false},
                        {3, 1, 1, 2, true, true},
                        {0, 2, 2, 2, true, false}};
  // TEXTURE 1 to 3 selects level 0 to 2. Values outside a setting's range change nothing: the last
  // row keeps level 2, bloom on and blur off.
  for (const Case& c : cases) {
    restart();
    prefs::set_int("TEXTURE", c.texture);
    prefs::set_int("BLOOM", c.bloom);
    prefs::set_int("MOTION_BLUR", c.blur);
    // Comes after the restart and before the load, so a TEXTURE of 0 has a known level to keep.
    vk::Quality::get().set_level(2);
    load(2);
    EXPECT_EQ(vk::Quality::get().level(), c.level) << "TEXTURE " << c.texture;
    EXPECT_EQ(vk::Camera::main()->get_component<vk::Bloom>()->enabled(), c.bloom_on) << "BLOOM " << c.bloom;
    EXPECT_EQ(gm().PC2->enabled(), c.blur_on) << "MOTION_BLUR " << c.blur;
  }
}

}  // namespace
