#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Assets.h"
#include "VisibilityProbe.h"
#include "platform/core/Log.h"
#include "platform/core/SceneBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/InstancedRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Quality.h"
#include "platform/render/RenderService.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Device.h"

namespace {

using testing::HasSubstr;
using vk::Vec3;

struct Render : testing::Test {
  // Member order matters: w is initialised from assets.path(), and e refers to the engine inside
  // w. Destruction runs the other way, so the world goes before its asset directory.
  vkt::RenderAssets assets;
  vkt::TestWorld w{{.assets = assets.path()}};
  vk::Engine& e = w.engine();

  vk::Camera* camera(const char* name, const char* tag = "MainCamera", Vec3 at = {}) {
    vk::GameObject* o = e.create_object(name);
    o->tag = tag;
    o->transform().set_position(at);
    // The camera is added last, so its tag and position are already in place when the component
    // comes to life.
    return o->add_component<vk::Camera>();
  }
  vk::MeshRenderer* renderer(const char* name, const char* mesh, const char* material = "") {
    vk::GameObject* o = e.create_object(name);
    auto* r = o->add_component<vk::MeshRenderer>();
    r->set_mesh(mesh);
    // An empty material name leaves the renderer without a shared material, so shared_material()
    // is then null.
    r->set_material(material);
    return r;
  }
};

TEST_F(Render, MainCameraIsTheFirstShownOneTaggedSo) {
  EXPECT_EQ(vk::Camera::main(), nullptr);
  camera("Minimap", "Untagged");
  EXPECT_EQ(vk::Camera::main(), nullptr);
  vk::Camera* off = camera("Off");
  off->set_enabled(false);
  vk::Camera* hidden = camera("Hidden");
  hidden->game_object().set_active(false);
  vk::Camera* main = camera("Main");
  // Off and Hidden carry the tag and were made earlier, but a disabled camera and one on an
  // inactive object do not count.
  EXPECT_EQ(vk::Camera::main(), main);
  hidden->game_object().set_active(true);
  // Hidden was created before Main but shown again after it. The order is that of being shown, not
  // of creation, so the main camera does not jump when an older one returns.
  EXPECT_EQ(vk::Camera::main(), main) << "the one shown first wins";
  main->set_enabled(false);
  EXPECT_EQ(vk::Camera::main(), hidden);
}

TEST_F(Render, OwnMaterialLeavesTheSharedOneAlone) {
  vk::MeshRenderer* a = renderer("CarA", "box", "PAINT");
  vk::MeshRenderer* b = renderer("CarB", "box", "PAINT");
  vk::MeshRenderer* c = renderer("CarC", "box", "PAINT");
  std::shared_ptr<vk::Material> shared = vk::RenderService::get().material("PAINT");
  ASSERT_EQ(a->shared_material(), shared.get());
  EXPECT_EQ(shared->main_texture.name, "RED_TEX");

  // The first call to material() gives this renderer its own copy; later calls return that same
  // copy, so the two edits add up.
  a->material().color = {1, 0, 0, 1};
  a->material().texture_offset = {0.5f, 0};
  EXPECT_EQ(a->material().name, "PAINT (Instance)");
  EXPECT_EQ(a->shared_material(), &a->material()) << "it draws with its own copy now";
  EXPECT_EQ(b->shared_material()->color, vk::Color::white());
  EXPECT_EQ(shared->texture_offset, (vk::Vec2{0, 0}));

  // A change of the shared material reaches every renderer still sharing it.
  b->shared_material()->color = {0, 0, 1, 1};
  EXPECT_EQ(c->shared_material()->color, (vk::Color{0, 0, 1, 1}));
  EXPECT_EQ(a->material().color, (vk::Color{1, 0, 0, 1}));

  // Setting a material by name drops the private copy, so CarA picks up the shared one, blue by
  // now, and its red is gone.
  a->set_material("PAINT");
  EXPECT_FALSE(a->has_own_material());
  EXPECT_EQ(a->shared_material()->color, (vk::Color{0, 0, 1, 1}));
  vk::MeshRenderer* bare = renderer("Bare", "box");
  EXPECT_EQ(bare->shared_material(), nullptr);
  // Even with no material assigned, material() has something to return: an own copy of a default.
  EXPECT_EQ(bare->material().name, "Default (Instance)");
}

TEST_F(Render, EditableMeshIsACopyWithAVersion) {
  vk::MeshRenderer* a = renderer("Body", "box");
  vk::MeshRenderer* b = renderer("Other", "box");
  unsigned v0 = a->mesh_version();
  EXPECT_EQ(a->mesh_data(), b->mesh_data()) << "shared until edited";
  // From here the renderer holds its own mesh. Vertex writes go straight into it, so mesh_edited()
  // must follow to announce them.
  vk::Mesh& dent = a->editable_mesh();
  dent.vertices[0] = dent.vertices[0] * 0.5f;
  a->mesh_edited();
  EXPECT_GT(a->mesh_version(), v0);
  EXPECT_NE(a->mesh_data()->vertices[0], b->mesh_data()->vertices[0]);
  unsigned v1 = a->mesh_version();
  a->reset_mesh();
  // Going back to the shared mesh raises the version again rather than restoring the old number,
  // so whoever compares versions notices the change.
  EXPECT_GT(a->mesh_version(), v1);
  EXPECT_EQ(a->mesh_data(), b->mesh_data());
}

TEST_F(Render, UnknownMeshWarnsAndDrawsNothing) {
  std::string warned;
  vk::log::set_warning_sink([&](std::string_view l) { warned = l; });
  vk::MeshRenderer* r = renderer("Odd", "teapot");
  // The sink captures the local string by reference, so it is removed before that string goes out
  // of scope.
  vk::log::set_warning_sink({});
  EXPECT_THAT(warned, HasSubstr("Odd: MeshRenderer: no mesh \"teapot\""));
  EXPECT_FALSE(r->world_bounds());
}

// A renderer that counts how often its bounds are asked for.
class CountingRenderer : public vk::Renderer {
  VK_COMPONENT(CountingRenderer)
  mutable int asked = 0;
  std::optional<vk::Sphere> world_bounds() const override {
    ++asked;
    return vk::Sphere{transform().position(), 1};
  }
};

TEST_F(Render, FramesTestNoRendererUntilSomethingListens) {
  camera("Main");
  auto* r = e.create_object("Thing")->add_component<CountingRenderer>();
  r->transform().set_position({0, 0, 20});
  w.frames(3);
  EXPECT_EQ(r->asked, 0) << "nothing listens for on_became_visible";
  EXPECT_TRUE(r->is_visible()) << "worked out when asked";
  r->transform().set_position({0, 0, -20});
  EXPECT_FALSE(r->is_visible()) << "behind the camera";

  auto* probe = r->game_object().add_component<vkt::VisibilityProbe>();
  w.frames(1);
  r->transform().set_position({0, 0, 20});
  const int asked = r->asked;
  w.frames(1);
  EXPECT_GT(r->asked, asked) << "a listener: every frame tests";
  EXPECT_EQ(probe->frames.size(), 1u);
}

TEST_F(Render, BecameVisibleFiresOnceOnEnteringTheView) {
  camera("Main");  // at the origin, looking along +z
  vk::MeshRenderer* r = renderer("Cow", "box");
  auto* probe = r->game_object().add_component<vkt::VisibilityProbe>();
  vk::Transform& t = r->transform();
  t.set_position({0, 0, -20});  // behind the camera
  w.frames(3);
  EXPECT_TRUE(probe->frames.empty());

  t.set_position({0, 0, 20});
  w.frames(5);
  ASSERT_EQ(probe->frames.size(), 1u);
  // Three frames ran behind the camera, so the first one in view is number 4. The remaining four
  // frames in view add no entries.
  EXPECT_EQ(probe->frames[0], 4) << "on the frame it came into view";
  EXPECT_TRUE(r->is_visible());

  struct Case {
    const char* where;
    Vec3 at;
    bool seen;
  };
  // 60° vertical field on a 16:9 screen: about ±45.8° across at 20 m that is ±20.5 m.
  const Case cases[] = {{"left edge, overlapping", {-21, 0, 20}, true},
                        {"left, outside", {-23, 0, 20}, false},
                        {"above", {0, 13, 20}, false},
                        {"beyond far", {0, 0, 1001}, false},
                        {"before near", {0, 0, -1}, false}};
  for (const Case& c : cases) {
    t.set_position(c.at);
    w.frames(1);
    EXPECT_EQ(r->is_visible(), c.seen) << c.where;
  }
  // The last case left the box out of view, so the move back in front of the camera counts as
  // entering.
  size_t before = probe->frames.size();
  t.set_position({0, 0, 20});
  w.frames(1);
  EXPECT_EQ(probe->frames.size(), before + 1) << "leaving and coming back fires again";

  // Hidden and shown again in view: fires again; a layer the camera does not draw: never.
  r->game_object().set_active(false);
  w.frames(1);
  r->game_object().set_active(true);
  w.frames(1);
  EXPECT_EQ(probe->frames.size(), before + 2);
  // The mask has one bit per layer: this clears bit 8 and keeps the others, and the object then
  // moves to layer 8.
  vk::Camera::main()->culling_mask = ~(1 << 8);
  r->game_object().layer = 8;
  // Going out of view and back would fire on a drawn layer, so an unchanged count shows that the
  // mask decided.
  t.set_position({0, 0, -20});
  w.frames(1);
  t.set_position({0, 0, 20});
  w.frames(2);
  EXPECT_EQ(probe->frames.size(), before + 2);
}

TEST_F(Render, DrawDistanceCountsToTheNearestPointOfTheBounds) {
  camera("Main");
  vk::MeshRenderer* r = renderer("Barn", "box");  // bounds radius √3/2
  r->game_object().transform().set_local_scale({20, 20, 20});
  r->max_draw_distance = 100;
  const struct {
    float z;
    bool seen;
  } cases[] = {{50, true}, {115, true}, {119, false}, {300, false}};
  for (auto c : cases) {
    r->transform().set_position({0, 0, c.z});
    w.frames(1);
    EXPECT_EQ(r->is_visible(), c.seen) << c.z;
  }
  r->max_draw_distance = 0;  // no limit
  w.frames(1);
  EXPECT_TRUE(r->is_visible());
}

TEST_F(Render, InstancedCopiesFollowTheirObjectAndAreCulledOneByOne) {
  vk::Camera* cam = camera("Main");
  std::vector<std::unique_ptr<vk::GameObject>> built;
  built.push_back(std::make_unique<vk::GameObject>("Trees"));
  vk::GameObject* o = built.front().get();
  auto* r = o->add_component<vk::InstancedRenderer>();
  r->mesh = "box";
  r->material_asset.name = "PAINT";
  r->max_draw_distance = 60;
  e.adopt(std::move(built));
  EXPECT_FALSE(r->world_bounds()) << "no copies, nothing to draw";
  r->set_instances({vk::Mat4::trs({0, 0, 10}, {}, Vec3::one()), vk::Mat4::trs({0, 0, 80}, {}, Vec3::one()),
                    vk::Mat4::trs({-100, 0, 10}, {}, Vec3::one())});
  ASSERT_EQ(r->shared_material(), vk::RenderService::get().material("PAINT").get());
  std::vector<int> seen;
  vk::Frustum view = cam->frustum();
  r->visible_instances(view, {}, seen);
  EXPECT_EQ(seen, std::vector<int>{0}) << "the second is too far, the third outside the view";
  w.frames(1);
  EXPECT_TRUE(r->is_visible());

  o->transform().set_position({0, 0, -30});  // the second comes within reach, the first behind
  EXPECT_EQ(r->instances()[1].translation(), (Vec3{0, 0, 50}));
  r->visible_instances(view, {}, seen);
  EXPECT_EQ(seen, std::vector<int>{1});
  std::optional<vk::Sphere> b = r->world_bounds();
  ASSERT_TRUE(b);
  for (const vk::Mat4& m : r->instances()) EXPECT_LE(vk::distance(m.translation(), b->center), b->radius);
  o->transform().set_position({0, 0, 200});
  w.frames(1);
  EXPECT_FALSE(r->is_visible());
}

TEST_F(Render, SpritesAreSeenToo) {
  camera("Main");
  vk::GameObject* o = e.create_object("Flare");
  o->transform().set_position({0, 0, 10});
  o->add_component<vk::SpriteRenderer>();
  // The probe sits beside the sprite on the same object and hears of its visibility just as it
  // does with a mesh.
  auto* probe = o->add_component<vkt::VisibilityProbe>();
  w.frames(1);
  EXPECT_EQ(probe->frames.size(), 1u);
}

TEST_F(Render, CameraRaysAndScreenPointsAgree) {
  // A fixed screen size makes (960, 540) the exact centre, which the last check relies on.
  w.device().set_screen_size(1920, 1080);
  vk::Camera* cam = camera("Main", "MainCamera", {1, 2, 3});
  cam->transform().set_euler_angles({10, 30, 0});
  for (vk::Vec2 px : {vk::Vec2{960, 540}, vk::Vec2{0, 0}, vk::Vec2{1700, 200}}) {
    vk::Ray ray = cam->screen_point_to_ray(px);
    // Round trip: a point 50 units along the pixel's ray must project back onto that pixel, with a
    // positive z as it lies ahead. The moved and turned camera makes both directions use its
    // transform.
    Vec3 s = cam->world_to_screen_point(ray.at(50));
    EXPECT_NEAR(s.x, px.x, 1e-2f);
    EXPECT_NEAR(s.y, px.y, 1e-2f);
    EXPECT_GT(s.z, 0);
  }
  vk::Ray centre = cam->screen_point_to_ray({960, 540});
  EXPECT_NEAR(dot(centre.direction, cam->transform().forward()), 1, 1e-5f);
}

TEST_F(Render, SceneSettingsResetWithTheSceneQualityStays) {
  auto& look = vk::RenderSettings::get();
  look.fog = true;
  look.fog_end = 50;
  look.skybox.name = "DAY";
  auto& q = vk::Quality::get();
  q.set_level(7);
  // Levels are clamped to 0..2: 7 becomes 2 and -1 becomes 0.
  EXPECT_EQ(q.level(), 2);
  q.set_level(-1);
  EXPECT_EQ(q.level(), 0);
  q.set_resolution(1440, 810, true);
  // Loads the fixture's empty scene 0. The look reference taken earlier is read again afterwards,
  // so the settings object is reset in place, while level and resolution survive.
  e.load_scene_now(0);
  EXPECT_FALSE(look.fog);
  EXPECT_EQ(look.fog_end, 300);
  EXPECT_TRUE(look.skybox.empty());
  EXPECT_EQ(q.level(), 0);
  EXPECT_EQ(q.resolution(), (vk::Resolution{1440, 810, true}));
}

TEST_F(Render, ParticlesPlayOnAwakeAndStopWhenHidden) {
  vk::GameObject* o = e.create_object("Spray");
  auto* p = o->add_component<vk::ParticleSystem>();
  // Adding the component to an active object starts it at once; no frame has to run first.
  EXPECT_TRUE(p->is_playing());
  p->pause();
  EXPECT_FALSE(p->is_playing());
  EXPECT_TRUE(p->is_paused());
  p->play();
  EXPECT_TRUE(p->is_playing());
  o->set_active(false);
  EXPECT_FALSE(p->is_playing());
  p->play();
  EXPECT_FALSE(p->is_playing()) << "a hidden system does not start";
  p->play_on_awake = false;
  // With play_on_awake cleared beforehand, showing the object leaves the system stopped, and the
  // play() refused while hidden is not made up for.
  o->set_active(true);
  EXPECT_FALSE(p->is_playing());
}

}  // namespace
