#pragma once
// The asset catalogue: named descriptions of clips, materials, textures, meshes, sprites, fonts and
// physics materials from assets/*.json, the prefab files of assets/prefabs/ and the mesh files of
// assets/meshes/ (one mesh each, named after the file, read when first asked for).
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/Reflect.h"

namespace vk {

class HeightField;

class AssetDb {
 public:
  AssetDb() = default;
  // Reads every catalogue file; a bad file throws SceneError naming it.
  explicit AssetDb(const std::filesystem::path& asset_dir);

  bool has(AssetKind kind, std::string_view name) const;
  // The description of a named asset, or null.
  const nlohmann::json* find(AssetKind kind, std::string_view name) const;
  const std::map<std::string, nlohmann::json, std::less<>>& section(AssetKind kind) const;
  // Adds or replaces an entry (tests, generated assets).
  void add(AssetKind kind, std::string name, nlohmann::json description);
  // "assets/vehicle.json: clips: \"HORN\"": where an entry was read, to start its messages.
  std::string where(AssetKind kind, std::string_view name) const;

  // The parsed prefab document, read once; throws SceneError when missing or malformed.
  const nlohmann::json& prefab(std::string_view name) const;
  std::filesystem::path prefab_file(std::string_view name) const;

  // The height field of a "meshes" entry {"heightfield": {...}}, read once (files too) and shared
  // by the terrain, its collider and its mesh. Throws SceneError naming the entry when it is
  // missing, not a height field or bad.
  std::shared_ptr<const HeightField> height_field(std::string_view name) const;
  const std::filesystem::path& dir() const { return dir_; }

  // A settings file of assets/config/ by its name ("links" for config/links.json). Every one is
  // read with the catalogues, so a malformed file stops the start like a bad catalogue; a missing
  // one throws SceneError naming it.
  const nlohmann::json& config(std::string_view name) const;

 private:
  nlohmann::json* entry(AssetKind kind, std::string_view name) const;  // without reading a lazy mesh

  std::filesystem::path dir_;
  mutable std::map<AssetKind, std::map<std::string, nlohmann::json, std::less<>>> sections_;
  std::map<std::string, nlohmann::json, std::less<>> configs_;
  std::map<AssetKind, std::map<std::string, std::string, std::less<>>> files_;
  mutable std::map<std::string, nlohmann::json, std::less<>> prefabs_;
  mutable std::map<std::string, std::shared_ptr<const HeightField>, std::less<>> height_fields_;
};

}  // namespace vk
