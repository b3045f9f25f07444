#include "Assets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/SceneBuilder.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderService.h"
#include "platform/render/TextureDesc.h"

namespace {

using nlohmann::json;
using testing::HasSubstr;
using vk::Mesh;
using vk::Vec3;

// Every triangle of a convex shape faces away from its centre.
void expect_outward(const Mesh& m, const char* what) {
  Vec3 c = m.bounds().center;
  for (size_t t = 0; t < m.triangles.size(); t += 3) {
    Vec3 a = m.vertices[m.triangles[t]], b = m.vertices[m.triangles[t + 1]],
         d = m.vertices[m.triangles[t + 2]];
    // The direction of the cross product follows the winding and its length is twice the area, so
    // zero means a degenerate triangle.
    Vec3 n = cross(b - a, d - a);
    // A failed ASSERT returns from this helper only; the calling test carries on with its next
    // shape.
    ASSERT_GT(n.length(), 0) << what << " triangle " << t / 3 << " has no area";
    // The vector from the shape's centre to the triangle's centroid points outwards, so a negative
    // dot product means reversed winding.
    ASSERT_GT(dot(n, (a + b + d) / 3 - c), 0) << what << " triangle " << t / 3 << " faces inwards";
  }
}

TEST(Meshes, BuiltInShapes) {
  struct Case {
    const char* name;
    float radius;
    Vec3 face;  // the facing of a flat shape; zero for solids
  };
  // Radii are half diagonals: the unit box gives sqrt(1+1+1)/2, about 0.866. The cylinder has
  // radius 0.5 and half height 1, so sqrt(0.25+1), about 1.118.
  const Case cases[] = {{"box", std::sqrt(3.0f) / 2, {}},      {"sphere", 0.5f, {}},
                        {"cylinder", std::sqrt(1.25f), {}},    {"capsule", 1, {}},
                        {"plane", std::sqrt(0.5f), {0, 1, 0}}, {"quad", std::sqrt(0.5f), {0, 0, -1}}};
  for (const Case& c : cases) {
    std::optional<Mesh> m = Mesh::primitive(c.name);
    ASSERT_TRUE(m) << c.name;
    EXPECT_EQ(m->normals.size(), m->vertices.size()) << c.name;
    EXPECT_EQ(m->uvs.size(), m->vertices.size()) << c.name;
    EXPECT_NEAR(m->bounds().radius, c.radius, 1e-3f) << c.name;
    EXPECT_NEAR(m->bounds().center.length(), 0, 1e-5f) << c.name;
    for (Vec3 n : m->normals) EXPECT_NEAR(n.length(), 1, 1e-4f) << c.name;
    // A flat shape has its centre in its own plane, so the outward test would give zero there; its
    // winding is compared with the expected facing instead.
    if (c.face == Vec3{}) {
      expect_outward(*m, c.name);
    } else {
      const auto& t = m->triangles;
      for (size_t i = 0; i < t.size(); i += 3)
        EXPECT_GT(
            dot(cross(m->vertices[t[i + 1]] - m->vertices[t[i]], m->vertices[t[i + 2]] - m->vertices[t[i]]),
                c.face),
            0)
            << c.name;
    }
  }
  EXPECT_FALSE(Mesh::primitive("teapot"));
}

TEST(Meshes, CatalogueDescriptions) {
  Mesh crate = Mesh::from_json({{"primitive", "box"}, {"size", {2, 1, 4}}});
  // Half the diagonal of a 2 by 1 by 4 box: sqrt(4+1+16)/2, about 2.29.
  EXPECT_NEAR(crate.bounds().radius, std::sqrt(21.0f) / 2, 1e-4f);
  expect_outward(crate, "stretched box");
  Mesh road = Mesh::from_json({{"primitive", "plane"}, {"size", {4, 100}}});
  EXPECT_NEAR(road.bounds().radius, std::sqrt(4.0f + 2500), 1e-3f);
  // The size is the full extent, not a factor: the plain capsule is already 2 tall, so height 4
  // gives radius 2, where scaling by 4 would give 4.
  Mesh capsule = Mesh::from_json({{"primitive", "capsule"}, {"size", {2, 4, 2}}});
  EXPECT_NEAR(capsule.bounds().radius, 2, 1e-3f);

  Mesh tri = Mesh::from_json({{"vertices", {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}}, {"triangles", {0, 1, 2}}});
  // With no normals in the description they come from the edges: (0,0,1) x (1,0,0) = (0,1,0).
  EXPECT_EQ(tri.normals[0], (Vec3{0, 1, 0})) << "normals from the winding";

  Mesh hills = Mesh::from_json(
      {{"heightfield", {{"size", {10, 10}}, {"samples", {3, 3}}, {"heights", {0, 0, 0, 0, 4, 0, 0, 0, 0}}}}});
  ASSERT_EQ(hills.vertices.size(), 9u);
  // Three samples over 10 units lie 5 apart, so index 4, row 1 and column 1, is at x 5 and z 5.
  // The 2 by 2 cells of two triangles each make the 8 triangles below.
  EXPECT_EQ(hills.vertices[4], (Vec3{5, 4, 5}));
  EXPECT_EQ(hills.triangles.size(), 8u * 3);
  for (size_t i = 0; i < hills.triangles.size(); i += 3) {
    const auto& t = hills.triangles;
    Vec3 n = cross(hills.vertices[t[i + 1]] - hills.vertices[t[i]],
                   hills.vertices[t[i + 2]] - hills.vertices[t[i]]);
    EXPECT_GT(n.y, 0) << "the ground faces up";
  }

  // In order: an index beyond the only vertex, an index count that is not a multiple of three, an
  // unknown shape name, and vertices of the wrong type.
  const json bad[] = {{{"vertices", {{0, 0, 0}}}, {"triangles", {0, 0, 3}}},
                      {{"vertices", {{0, 0, 0}}}, {"triangles", {0, 0}}},
                      {{"primitive", "cone"}},
                      {{"vertices", "none"}, {"triangles", {0, 0, 0}}}};
  for (const json& d : bad) EXPECT_THROW(Mesh::from_json(d), std::invalid_argument) << d.dump();
}

TEST(Textures, Patterns) {
  vk::TextureDesc check;
  check.kind = "checker";
  check.size = 4;
  check.cells = 2;
  // Two cells over 4 texels make each cell 2 texels wide. Texel (2,0) is in cell (1,0), the second
  // colour; (3,3) is in cell (1,1), the first again.
  EXPECT_EQ(check.pixel(0, 0), vk::Color::white());
  EXPECT_EQ(check.pixel(2, 0), vk::Color::black());
  EXPECT_EQ(check.pixel(3, 3), vk::Color::white());
  std::vector<std::uint8_t> px = check.pixels();
  ASSERT_EQ(px.size(), 4u * 4 * 4);
  // Four bytes per texel along the row, so texel (2,0) starts at byte 8; byte 3 is the alpha of
  // texel (0,0).
  EXPECT_EQ(px[2 * 4], 0) << "texel (2, 0) red";
  EXPECT_EQ(px[3], 255) << "opaque";

  vk::TextureDesc stripes = check;
  stripes.kind = "stripes";
  stripes.vertical = true;
  // Vertical stripes change colour with x only: y = 3 stays white at x = 0, while x = 3 is black
  // at y = 0.
  EXPECT_EQ(stripes.pixel(0, 3), vk::Color::white());
  EXPECT_EQ(stripes.pixel(3, 0), vk::Color::black());

  vk::TextureDesc noise;
  noise.kind = "noise";
  noise.size = 32;
  noise.cells = 4;
  vk::TextureDesc other = noise;
  other.seed = 9;
  bool differs = false;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      vk::Color c = noise.pixel(x, y);
      ASSERT_TRUE(c.r >= 0 && c.r <= 1);
      differs = differs || c != other.pixel(x, y);
    }
  EXPECT_TRUE(differs) << "the seed picks the pattern";
  // Equal descriptions must give equal bytes, so noise may depend on the seed and the texel but on
  // no running random state.
  EXPECT_EQ(noise.pixels(), noise.pixels());
}

TEST(RenderCatalogue, AFileTextureIsReadFromTheAssetFolderWhenDrawn) {
  vkt::TempDir dir;
  vkt::write_json(dir / "t.json", {{"textures", {{"GROUND", {{"kind", "file"}, {"file", "textures/G.rgba"}, {"size", 2}}}}}});
  std::filesystem::create_directories(dir / "textures");
  const std::string bytes = {char(10), char(20), char(30), char(255), char(1), char(2), char(3), char(4),
                             char(5),  char(6),  char(7),  char(8),   char(9), char(8), char(7), char(6)};
  std::ofstream(dir / "textures/G.rgba", std::ios::binary) << bytes;
  vkt::TestWorld w({.assets = dir.path()});
  const vk::TextureDesc* t = vk::RenderService::get().texture("GROUND");
  ASSERT_NE(t, nullptr);
  const std::vector<std::uint8_t> px = t->pixels();
  EXPECT_EQ(std::string(px.begin(), px.end()), bytes);
  EXPECT_FLOAT_EQ(t->pixel(0, 0).g, 20 / 255.0f);
  EXPECT_FLOAT_EQ(t->pixel(1, 1).a, 6 / 255.0f);
}

// The interface's shapes: a rounded panel clear beyond its corners, shaded top to bottom inside
// a rim, and icons from shape words where a cut clears what an earlier shape drew.
TEST(Textures, PanelsAndIcons) {
  vk::TextureDesc panel;
  panel.kind = "panel";
  panel.size = 64;
  panel.radius = 0.25f;
  panel.border = 0.05f;
  panel.color = vk::Color::white();
  panel.color2 = {0.5f, 0.5f, 0.5f, 1};
  panel.edge = {1, 0, 0, 1};
  EXPECT_EQ(panel.pixel(0, 0).a, 0) << "past the rounded corner";
  EXPECT_EQ(panel.pixel(1, 63).a, 0);
  EXPECT_GT(panel.pixel(0, 32).a, 0.4f) << "the straight side reaches the edge";
  EXPECT_EQ(panel.pixel(1, 32), panel.edge) << "rim";
  EXPECT_EQ(panel.pixel(7, 7).a, 1) << "inside the corner's arc";
  EXPECT_GT(panel.pixel(32, 56).r, panel.pixel(32, 4).r + 0.3f) << "lighter at the top";
  EXPECT_FLOAT_EQ(panel.pixel(32, 32).g, panel.pixel(32, 32).r) << "inside, no rim colour";
  ASSERT_EQ(panel.problem(), "");

  vk::TextureDesc icon;
  icon.kind = "icon";
  icon.size = 32;
  icon.shapes = "rect 0.25 0.25 0.75 0.75; -circle 0.5 0.5 0.1;line 0 0 1 0 0.1; tri 0.8 0.8 1 0.8 1 1";
  ASSERT_EQ(icon.problem(), "");
  EXPECT_EQ(icon.pixel(10, 10).a, 1) << "in the square";
  EXPECT_EQ(icon.pixel(16, 16).a, 0) << "cut away again";
  EXPECT_EQ(icon.pixel(16, 0).a, 1) << "on the line";
  EXPECT_EQ(icon.pixel(30, 28).a, 1) << "in the triangle";
  EXPECT_EQ(icon.pixel(26, 30).a, 0) << "beside it";
  EXPECT_EQ(icon.pixel(4, 16).a, 0) << "clear outside every shape";
  EXPECT_EQ(icon.pixels(), icon.pixels());
  EXPECT_EQ(icon.pixels()[(10 * 32 + 10) * 4 + 3], 255);

  struct Bad {
    const char* shapes;
    const char* problem;
  } bad[] = {{"", "shapes: an icon needs at least one shape"},
             {"circle 0.5 0.5", "shapes: cannot read \"circle 0.5 0.5\""},
             {"star 1 2 3", "shapes: cannot read \"star 1 2 3\""},
             {"rect 0 0 1 1; line 0 0 1 x 1", "shapes: cannot read \" line 0 0 1 x 1\""}};
  for (const Bad& b : bad) {
    icon.shapes = b.shapes;
    EXPECT_EQ(icon.problem(), b.problem) << b.shapes;
  }
  panel.radius = 0.7f;
  EXPECT_NE(panel.problem(), "");
}

TEST(RenderCatalogue, SharedAssetsComeFromTheCatalogue) {
  vkt::RenderAssets assets;
  vkt::TestWorld w({.assets = assets.path()});
  auto& rs = vk::RenderService::get();
  EXPECT_EQ(rs.material("DAY")->shader, "sky");
  EXPECT_EQ(rs.material("DAY"), rs.material("DAY")) << "one per name";
  EXPECT_EQ(rs.material("NOPE"), nullptr);
  EXPECT_EQ(rs.texture("CHECK")->kind, "checker");
  ASSERT_NE(rs.mesh("RAMP"), nullptr);
  EXPECT_EQ(rs.mesh("RAMP"), rs.mesh("RAMP"));
  EXPECT_EQ(rs.mesh("HILLS")->vertices.size(), 9u);
  // Built-in shapes are found by name too, though the catalogue has no entry for them.
  EXPECT_NE(rs.mesh("sphere"), nullptr);
  EXPECT_EQ(rs.mesh("NOPE"), nullptr);
}

TEST(RenderCatalogue, BadEntriesAreRefusedByName) {
  struct Case {
    json catalogue;
    const char* message;
  };
  const Case cases[] = {
      {{{"materials", {{"ROAD", {{"colour", "#000000"}}}}}}, "materials: \"ROAD\": colour: unknown field"},
      {{{"materials", {{"ROAD", {{"shader", "toon"}}}}}}, "materials: \"ROAD\": shader: expected standard"},
      {{{"materials", {{"ROAD", {{"main_texture", "MISSING"}}}}}}, "unknown textures asset \"MISSING\""},
      {{{"materials", {{"ROAD", {{"glossiness", "shiny"}}}}}}, "glossiness: expected a number"},
      {{{"materials", {{"GROUND", {{"splat_texture", "T"}}}}}, {"textures", {{"T", {{"kind", "solid"}}}}}},
       "materials: \"GROUND\": splat_texture and splat_mask go together"},
      {{{"textures", {{"T", {{"kind", "marble"}}}}}}, "textures: \"T\": kind: expected solid"},
      {{{"textures", {{"T", {{"size", 0}}}}}}, "textures: \"T\": size"},
      {{{"textures", {{"T", {{"kind", "file"}}}}}}, "textures: \"T\": file: expected"},
      {{{"textures", {{"T", {{"kind", "file"}, {"file", "../T.rgba"}}}}}}, "expected a path inside the asset folder"},
      {{{"textures", {{"T", {{"kind", "file"}, {"file", "textures/NONE.rgba"}}}}}}, "cannot be read"},
      {{{"textures", {{"T", {{"kind", "file"}, {"file", "textures/SHORT.rgba"}, {"size", 2}}}}}}, "expected 2 × 2 RGBA"},
  };
  for (const Case& c : cases) {
    vkt::TempDir dir;
    vkt::write_json(dir / "bad.json", c.catalogue);
    std::filesystem::create_directories(dir / "textures");
    std::ofstream(dir / "textures/SHORT.rgba") << "abc";
    vkt::TestWorld w({.assets = dir.path()});
    try {
      vk::RenderService::get();
      ADD_FAILURE() << "accepted " << c.catalogue.dump();
    } catch (const vk::SceneError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
  vkt::TempDir dir;
  vkt::write_json(dir / "bad.json",
                  {{"meshes", {{"WRECK", {{"vertices", {{0, 0, 0}}}, {"triangles", {0, 0, 7}}}}}}});
  vkt::TestWorld w({.assets = dir.path()});
  EXPECT_THROW(vk::RenderService::get().mesh("WRECK"), vk::SceneError);
}

}  // namespace
