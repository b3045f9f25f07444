#pragma once
// A model made in the art pipeline (tools/art): a glTF binary file (assets/models/<name>.glb)
// of named parts, each with one mesh and one material, and the images its materials use.
//
// A mesh renderer draws a part by the mesh name "<model>#<part>" (velkor#WHEEL_FL). Parts carry
// only an offset from their parent: the scripts apply every rotation, and a part that turns in
// the game has its origin at its pivot. glTF is right-handed; everything is mirrored in z into
// the game's left-handed frame (the nose of a car modelled towards glTF's −z points to +z here).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/TextureDesc.h"

namespace vk {

struct ModelPart {
  std::string name;
  std::string parent;  // empty at the top
  Vec3 offset;         // from the parent, metres
  Mesh mesh;           // in the part's own frame; empty for a part that only groups others
  std::string material;
};

struct Model {
  std::vector<ModelPart> parts;
  std::vector<Material> materials;  // named as in the file; textures named <model>#<image>
  std::vector<TextureDesc> textures;

  const ModelPart* part(std::string_view name) const;
  const Material* material(std::string_view name) const;

  // Reads a .glb; throws std::runtime_error naming the file and what is wrong.
  static Model load(const std::filesystem::path& file);
};

// "velkor#BODY" → {"velkor", "BODY"}; nullopt for a name without '#'.
std::optional<std::pair<std::string_view, std::string_view>> split_part_name(std::string_view mesh);

}  // namespace vk
