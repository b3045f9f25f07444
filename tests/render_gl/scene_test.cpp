// What the 3D view draws: fog and the far plane as the weather and settings set them, lit
// meshes, sky.
#include <fstream>
#include <nlohmann/json.hpp>

#include "GlFixture.h"
#include "platform/core/AssetDb.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"

namespace vkt {
namespace {

using nlohmann::json;

constexpr vk::Color kSky{0.2f, 0.4f, 0.9f, 1};
constexpr vk::Color kFog{0.8f, 0.3f, 0.6f, 1};

// A camera 2 m above a plain 4 km ground, looking level along +z; the horizon is the middle row.
json ground_scene(float far_clip) {
  return {
      {"objects",
       {{{"name", "Cam"},
         {"tag", "MainCamera"},
         {"position", {0, 2, 0}},
         {"components",
          {{{"type", "Camera"},
            {"fields",
             {{"clear_flags", 1}, {"background", {0.2, 0.4, 0.9, 1}}, {"far", far_clip}, {"fov", 60}}}}}}},
        {{"name", "Sun"},
         {"rotation", {50, 0, 0}},
         {"components", {{{"type", "Light"}, {"fields", {{"type", 0}}}}}}},
        {{"name", "Ground"},
         {"scale", {4000, 1, 4000}},
         {"components",
          {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "plane"}, {"material", "DISKI"}}}}}}}}}};
}

void set_fog(bool on) {
  vk::RenderSettings& look = vk::RenderSettings::get();
  look.fog = on;
  look.fog_mode = vk::FogMode::Linear;
  look.fog_color = kFog;
  look.fog_start = 10;
  look.fog_end = 100;
}

TEST_F(GlFixture, FogFillsTheFarDistanceWithItsColour) {
  load(ground_scene(1000));
  set_fog(true);
  Frame f = frame();
  int mid = f.height / 2;
  // 6 rows under the horizon the ground is about 200 m away: all fog.
  EXPECT_TRUE(f.at(640, mid - 6).near(kFog, 3)) << f.at(640, mid - 6);
  EXPECT_TRUE(f.at(100, mid - 6).near(kFog, 3)) << f.at(100, mid - 6);
  // The ground at the camera's feet is barely fogged; above the horizon is the clear colour.
  Pixel near = f.at(640, 5);
  EXPECT_FALSE(near.near(kFog, 40)) << near;
  EXPECT_TRUE(f.at(640, mid + 20).near(kSky, 3)) << f.at(640, mid + 20);
}

TEST_F(GlFixture, ExponentialFogsFollowTheirDensityNotTheLinearRange) {
  // A linear range this far out would leave the whole view clear.
  const vk::FogMode modes[] = {vk::FogMode::Exponential, vk::FogMode::ExponentialSquared};
  for (vk::FogMode mode : modes) {
    load(ground_scene(1000));
    set_fog(true);
    vk::RenderSettings& look = vk::RenderSettings::get();
    look.fog_mode = mode;
    look.fog_start = look.fog_end = 5000;
    look.fog_density = mode == vk::FogMode::Exponential ? 0.05f : 0.02f;
    Frame f = frame();
    // About 200 m away: exp(-10) or exp(-16), all fog; at the camera's feet (4 m) mostly clear.
    EXPECT_TRUE(f.at(640, f.height / 2 - 6).near(kFog, 3)) << int(mode) << ": " << f.at(640, f.height / 2 - 6);
    EXPECT_FALSE(f.at(640, 5).near(kFog, 40)) << int(mode) << ": " << f.at(640, 5);
  }
}

TEST_F(GlFixture, GroundBeyondTheFarPlaneIsNotDrawn) {
  struct Case {
    float far_clip;
    bool fog;
    vk::Color far_colour;
  } cases[] = {{1000, true, kFog}, {150, true, kSky}, {150, false, kSky}};
  for (const Case& c : cases) {
    load(ground_scene(c.far_clip));
    set_fog(c.fog);
    Frame f = frame();
    EXPECT_TRUE(f.at(640, f.height / 2 - 6).near(c.far_colour, 3))
        << "far " << c.far_clip << " fog " << c.fog << ": " << f.at(640, f.height / 2 - 6);
  }
}

TEST_F(GlFixture, WithoutFogTheDistantGroundKeepsItsOwnColour) {
  load(ground_scene(1000));
  set_fog(false);
  Frame f = frame();
  Pixel far = f.at(640, f.height / 2 - 6), near = f.at(640, 5);
  EXPECT_FALSE(far.near(kFog, 40)) << far;
  EXPECT_FALSE(far.near(kSky, 40)) << far;
  EXPECT_LE(std::abs(far.r - near.r), 12) << far << near;
}

// A flat 40 m square cut into 2.5 m cells, uvs 0..1 across it, facing up (as the ground is cut).
json ground_grid() {
  constexpr int n = 17;
  json verts = json::array(), uvs = json::array(), tris = json::array();
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      verts.push_back({-20 + 40.0 * i / (n - 1), 0, -20 + 40.0 * j / (n - 1)});
      uvs.push_back({double(i) / (n - 1), double(j) / (n - 1)});
    }
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) {
      const int a = j * n + i, b = a + 1, c = a + n, d = c + 1;
      for (int k : {a, c, b, b, c, d}) tris.push_back(k);
    }
  return {{"vertices", verts}, {"uvs", uvs}, {"triangles", tris}};
}

// Ground splat: where the mask's alpha is clear the main texture shows, where it is full the second
// layer, and the mask's rgb tints whatever shows (0.5 leaves it).
TEST_F(GlFixture, TheSplatMaskChoosesTheGroundLayerAndItsTint) {
  struct Case {
    const char* tint;
    vk::Color second;
  } cases[] = {{"#808080", {0.1f, 0.2f, 0.8f, 1}}, {"#404040", {0.05f, 0.1f, 0.4f, 1}}};
  for (const Case& c : cases) {
    TempDir assets;
    const std::string tint = c.tint;
    std::ofstream(assets / "splat.json") << json(
               {{"textures",
                 {{"RED", {{"kind", "solid"}, {"color", "#cc1a1a"}}},
                  {"BLUE", {{"kind", "solid"}, {"color", "#1a33cc"}}},
                  // Left half clear and neutral, right half full and tinted.
                  {"MASK", {{"kind", "stripes"}, {"cells", 2}, {"vertical", true}, {"color", "#80808000"},
                            {"color2", tint + "ff"}}}}},
                {"materials",
                 {{"GROUND",
                   {{"shader", "unlit"}, {"main_texture", "RED"}, {"splat_texture", "BLUE"}, {"splat_mask", "MASK"}}}}},
                {"meshes", {{"GRID", ground_grid()}}}})
                                            .dump();
    world_.reset();
    renderer_.reset();
    use_assets(assets.path());
    // Straight down on a 40 m plane that fills the view.
    load({{"objects",
           {{{"name", "Cam"},
             {"tag", "MainCamera"},
             {"position", {0, 20, 0}},
             {"rotation", {90, 0, 0}},
             {"components", {{{"type", "Camera"}, {"fields", {{"clear_flags", 1}, {"fov", 60}}}}}}},
            {{"name", "Ground"},
             {"components",
              {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "GRID"}, {"material", "GROUND"}}}}}}}}}});
    Frame f = frame();
    Pixel left = f.at(320, 360), right = f.at(960, 360);
    const vk::Color red{0.8f, 0.1f, 0.1f, 1};
    // Which screen side the texture's left lands on is the plane's uv layout's business.
    const bool plain_left = left.near(red, 8);
    EXPECT_TRUE(plain_left ? right.near(c.second, 8) : left.near(c.second, 8) && right.near(red, 8))
        << c.tint << ": " << left << " " << right;
  }
}

TEST_F(GlFixture, ScatteredCopiesAreDrawnUpToTheirDrawDistance) {
  // Red posts 1 m wide: one 10 m ahead on the left, one 10 m ahead on the right, one 300 m ahead
  // beyond the 100 m draw distance.
  world().engine().assets().add(
      vk::AssetKind::Prefab, "TEST_POST",
      {{"components",
        {{{"type", "MeshRenderer"}, {"fields", {{"mesh", "box"}, {"material", "CAR_LIGHT_RED"}}}}}}});
  json scene = ground_scene(1000);
  scene["objects"].push_back({{"name", "Posts"},
                              {"components",
                               {{{"type", "Scatter"},
                                 {"fields",
                                  {{"prefab", "TEST_POST"},
                                   {"points", {-3, 2, 10, 0, 1, 3, 2, 10, 0, 1, 0, 2, 300, 0, 20}},
                                   {"max_draw_distance", 100}}}}}}});
  load(scene);
  set_fog(false);
  Frame f = frame();
  const vk::Color red{1, 0.125f, 0.125f, 1};
  int mid = f.height / 2;
  // 10 m ahead at 60° a metre spans about 62 px: the posts' centres sit ±187 px from the middle.
  EXPECT_TRUE(f.at(640 - 187, mid).near(red)) << f.at(640 - 187, mid);
  EXPECT_TRUE(f.at(640 + 187, mid).near(red)) << f.at(640 + 187, mid);
  EXPECT_FALSE(f.at(640, mid).near(red, 40)) << "the far post is beyond its draw distance: " << f.at(640, mid);
}

// Smoke piled up before the camera, half of it behind a red wall 8 m ahead, over the blue sky.
json smoke_scene(bool smoke) {
  json scene = ground_scene(1000);
  scene["objects"].erase(2);  // no ground: the smoke lies over the clear colour
  scene["objects"].push_back({{"name", "Wall"},
                              {"position", {1.7, 2, 8}},
                              {"scale", {3, 6, 0.2}},
                              {"components",
                               {{{"type", "MeshRenderer"},
                                 {"fields", {{"mesh", "box"}, {"material", "CAR_LIGHT_RED"}}}}}}});
  if (smoke)
    scene["objects"].push_back({{"name", "Smoke"},
                                {"position", {0, 2, 10}},
                                {"components",
                                 {{{"type", "ParticleSystem"},
                                   {"fields",
                                    {{"emission_rate", 60},
                                     {"start_speed", 0},
                                     {"start_size", 6},
                                     {"start_lifetime", 10},
                                     {"start_color", {1, 1, 1, 0.1}}}}}}}});
  return scene;
}

TEST_F(GlFixture, PiledUpSmokeLooksTheSameAtHalfSizeAndStaysBehindWhatIsBeforeIt) {
  // At the render scale of a driving scene, piled-up puffs in the half-size layer against the
  // same puffs drawn at the view's size.
  auto picture = [&](bool smoke, bool half_size) {
    load(smoke_scene(smoke));
    vk::Quality& q = world().engine().service<vk::Quality>();
    q.render_scale = 0.75f;
    q.half_size_smoke = half_size;
    for (int i = 0; i < 20; ++i) frame();
    return frame();
  };
  Frame clear = picture(false, true), half = picture(true, true), full = picture(true, false);
  int mid = clear.height / 2;
  const int left = 640 - 100, wall = 640 + 150;
  ASSERT_TRUE(clear.at(left, mid).near(kSky, 3)) << clear.at(left, mid);
  // About twenty puffs of a tenth each: nearly white where they pile up, as drawn in the window.
  Pixel smoke = half.at(left, mid);
  EXPECT_GT(smoke.b, 200) << smoke;
  EXPECT_GT(smoke.r, 150) << smoke;
  for (int y : {mid - 60, mid, mid + 60}) {
    Pixel h = half.at(left, y), f = full.at(left, y);
    EXPECT_LE(std::abs(h.r - f.r) + std::abs(h.g - f.g) + std::abs(h.b - f.b), 12) << y << ": " << h << f;
  }
  // The wall stands before the smoke, which does not show over it.
  Pixel w0 = clear.at(wall, mid), w1 = half.at(wall, mid);
  EXPECT_LE(std::abs(w0.r - w1.r) + std::abs(w0.g - w1.g) + std::abs(w0.b - w1.b), 6) << w0 << w1;
}

TEST_F(GlFixture, BelowTheBestQualityTexturesReadOneMipLevelAndTheChoiceReachesTexturesAlreadyMade) {
  // A fine black and white checker far across the ground, where its mip levels blend; the sun
  // left out so only the texture differs.
  json scene = ground_scene(1000);
  scene["objects"].erase(1);
  scene["objects"][1]["components"][0]["fields"]["material"] = "FR_FINISH";
  load(scene);
  set_fog(false);
  std::shared_ptr<vk::Material> checker = vk::RenderService::get().material("FR_FINISH");
  ASSERT_TRUE(checker);
  checker->texture_scale = {2000, 2000};
  vk::Quality& q = world().engine().service<vk::Quality>();
  auto at = [&](int level) {
    q.set_level(level);
    return frame();
  };
  Frame low = at(0), best = at(2), low_again = at(0);
  int mid = low.height / 2, differ = 0, same = 0;
  for (int x = 0; x < low.width; x += 4)
    for (int y = mid - 80; y < mid - 4; y += 4) {
      Pixel a = low.at(x, y), b = best.at(x, y), c = low_again.at(x, y);
      differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 3;
      same += a.r == c.r && a.g == c.g && a.b == c.b;
    }
  int samples = (low.width / 4) * 19;
  EXPECT_GT(differ, samples / 20) << "trilinear at the best quality, nearest level below";
  EXPECT_EQ(same, samples) << "back to the low quality, the grass made at the best reads as before";
}

}  // namespace
}  // namespace vkt
