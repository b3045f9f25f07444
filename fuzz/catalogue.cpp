// A catalogue file through the asset database and everything that reads its entries: clips,
// materials, textures, meshes as drawn and as colliders, height fields and physics materials.
#include "FuzzInput.h"
#include "platform/audio/AudioService.h"
#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshData.h"
#include "platform/render/RenderService.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path dir = fuzz::scratch_dir() / "assets";
  fuzz::write_file(dir / "catalogue.json", fuzz::text(data, size));
  try {
    vk::Engine engine(dir);
    vk::AudioService::get();
    vk::RenderService& render = vk::RenderService::get();
    const vk::AssetDb& assets = engine.assets();
    for (const auto& [name, desc] : assets.section(vk::AssetKind::Mesh)) {
      render.mesh(name);
      try {
        vk::MeshData::from_json(desc);
      } catch (const std::invalid_argument&) {
      }
      try {
        assets.height_field(name);
      } catch (const vk::SceneError&) {
      }
    }
    for (const auto& [name, desc] : assets.section(vk::AssetKind::PhysicsMaterial)) vk::PhysicsMaterial::find(name);
  } catch (const vk::SceneError&) {
  }
  return 0;
}
