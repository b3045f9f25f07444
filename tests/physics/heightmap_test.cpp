// Height maps stored as files beside the catalogue: read once through the asset database and
// shared by the collider, refused with a message naming the entry when they are wrong.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>

#include "harness/TestWorld.h"
#include "platform/core/AssetDb.h"
#include "platform/core/HeightField.h"
#include "platform/core/SceneBuilder.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"

namespace {

using nlohmann::json;

// 5 x 3 samples, x fastest, as 16-bit values.
const std::vector<std::uint16_t> kSamples = {0, 100, 65535, 300, 400, 500, 600, 700, 800, 900,
                                             32768, 1100, 1200, 1300, 65535};

void write_r16(const std::filesystem::path& file, const std::vector<std::uint16_t>& v) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  for (std::uint16_t s : v) out.put(char(s & 0xff)).put(char(s >> 8));
}

// A grey PNG of the given depth; 8-bit keeps each sample's high byte.
void write_png(const std::filesystem::path& file, int w, int h, const std::vector<std::uint16_t>& v, int depth,
               int color = PNG_COLOR_TYPE_GRAY) {
  std::filesystem::create_directories(file.parent_path());
  std::FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_TRUE(f);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), depth, color, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  int channels = color == PNG_COLOR_TYPE_RGB ? 3 : 1;
  std::vector<unsigned char> row;
  for (int j = 0; j < h; ++j) {
    row.clear();
    for (int i = 0; i < w; ++i)
      for (int c = 0; c < channels; ++c) {
        std::uint16_t s = v[size_t(j * w + i)];
        if (depth == 16) row.push_back((unsigned char)(s >> 8));
        row.push_back((unsigned char)(depth == 16 ? s & 0xff : s >> 8));
      }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

json desc(const std::string& file, json samples = nullptr) {
  json d = {{"size", {40, 20}}, {"file", file}, {"range", {-10, 10}}};
  if (!samples.is_null()) d["samples"] = samples;
  return d;
}

TEST(HeightMap, R16AndGreyPngMapTheirSamplesOntoTheRange) {
  vkt::TempDir dir;
  write_r16(dir / "terrain/a.r16", kSamples);
  write_png(dir / "terrain/b.png", 5, 3, kSamples, 16);
  write_png(dir / "terrain/c.png", 5, 3, kSamples, 8);
  for (const char* file : {"terrain/a.r16", "terrain/b.png"}) {
    vk::HeightField f = vk::HeightField::from_json(desc(file, {5, 3}), dir.path());
    ASSERT_EQ(f.samples_x(), 5) << file;
    ASSERT_EQ(f.samples_z(), 3) << file;
    EXPECT_FLOAT_EQ(f.at(0, 0), -10) << file;
    EXPECT_FLOAT_EQ(f.at(2, 0), 10) << file;                        // the largest value is the top
    EXPECT_NEAR(f.at(0, 2), 0, 1e-3) << file;                       // rows run along +z
    EXPECT_NEAR(f.at(1, 0), -10 + 20 * 100 / 65535.0, 1e-4) << file;  // x fastest
    EXPECT_FLOAT_EQ(f.size().x, 40) << file;
  }
  // An 8-bit image spans the same range with 255 steps; its size gives the samples.
  vk::HeightField eight = vk::HeightField::from_json(desc("terrain/c.png"), dir.path());
  EXPECT_EQ(eight.samples_x(), 5);
  EXPECT_FLOAT_EQ(eight.at(2, 0), 10);
  EXPECT_NEAR(eight.at(0, 2), 128 / 255.0 * 20 - 10, 1e-4);
  // A raw file without "samples" is a square.
  write_r16(dir / "sq.r16", {0, 1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(vk::HeightField::from_json(desc("sq.r16"), dir.path()).samples_z(), 3);
}

TEST(HeightMap, BadFilesAndPathsAreRefusedWithTheReason) {
  vkt::TempDir dir;
  write_r16(dir / "terrain/a.r16", kSamples);
  write_png(dir / "terrain/rgb.png", 5, 3, kSamples, 8, PNG_COLOR_TYPE_RGB);
  std::ofstream(dir / "odd.r16") << "abc";
  std::ofstream(dir / "junk.png") << "not an image";
  std::filesystem::path outside = dir / "terrain/a.r16";
  struct Case {
    json description;
    const char* reason;
  } cases[] = {
      {desc(outside.string(), {5, 3}), "inside the asset folder"},
      {desc("terrain/../terrain/a.r16", {5, 3}), "inside the asset folder"},
      {desc("terrain/a.r16", {4, 4}), "does not hold 4 x 4"},
      {desc("terrain/a.r16"), "not a square"},
      {desc("terrain/missing.r16", {5, 3}), "cannot be read"},
      {desc("terrain/a.raw", {5, 3}), ".r16 or .png"},
      {desc("odd.r16"), "odd number of bytes"},
      {desc("junk.png"), "not a readable PNG"},
      {desc("terrain/rgb.png"), "grey image"},
      {json{{"size", {40, 20}}, {"file", "terrain/a.r16"}, {"samples", {5, 3}}}, "range"},
  };
  for (const Case& c : cases) {
    try {
      vk::HeightField::from_json(c.description, dir.path());
      ADD_FAILURE() << "accepted " << c.description.dump();
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(HeightMap, SceneTerrainReadsItsFileOnceThroughTheAssetsAndCollidesOnIt) {
  vkt::TempDir dir;
  std::vector<std::uint16_t> waves;
  for (int j = 0; j < 33; ++j)
    for (int i = 0; i < 33; ++i) waves.push_back(std::uint16_t(32768 + 20000 * std::sin(i * 0.3) * std::cos(j * 0.2)));
  write_r16(dir / "terrain/hills.r16", waves);
  std::ofstream(dir / "ground.json")
      << json{{"meshes",
               {{"HILLS", {{"heightfield", {{"size", {64, 64}}, {"file", "terrain/hills.r16"}, {"range", {5, 25}}}}}},
                {"BROKEN", {{"heightfield", {{"size", {64, 64}}, {"file", "terrain/none.r16"}, {"range", {0, 1}}}}}}}}}
             .dump();
  vkt::TestWorld w({.assets = dir.path()});
  vk::Engine& e = w.engine();
  json scene = {{"objects",
                 {{{"name", "Land"},
                   {"position", {100, 0, 200}},
                   {"components", {{{"type", "TerrainCollider"}, {"fields", {{"terrain", "HILLS"}}}}}}}}}};
  vk::SceneBuilder builder(e.assets(), &e);
  e.adopt(builder.build_scene(scene, "test"));
  auto* land = e.find("Land")->get_component<vk::TerrainCollider>();
  ASSERT_TRUE(land->height_field());
  EXPECT_EQ(land->height_field(), e.assets().height_field("HILLS").get());  // one copy for everyone
  for (vk::Vec3 p : {vk::Vec3{110.3f, 0, 210.7f}, vk::Vec3{150.9f, 0, 243.1f}}) {
    vk::RaycastHit hit;
    ASSERT_TRUE(vk::Physics::raycast({p.x, 80, p.z}, {0, -1, 0}, &hit));
    EXPECT_NEAR(hit.point.y, land->sample_height(p), 1e-3);
    EXPECT_GT(hit.point.y, 5 - 1e-3);
    EXPECT_LT(hit.point.y, 25 + 1e-3);
  }
  try {
    e.assets().height_field("BROKEN");
    ADD_FAILURE() << "a missing height map was accepted";
  } catch (const vk::SceneError& err) {
    EXPECT_NE(std::string(err.what()).find("\"BROKEN\""), std::string::npos) << err.what();
  }
}

}  // namespace
