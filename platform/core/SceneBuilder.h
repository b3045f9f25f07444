#pragma once
// Turns scene and prefab documents into objects: parse, check, then build. Nothing reaches the
// engine until the whole document is good; any data error throws SceneError with the file, the
// object path and the field.
//
// Object references in fields are paths: "A/B" from the document's root (a scene's root objects,
// or a prefab's root object), "./A" or "../A" from the component's object, "/A/B" from the scene
// root even inside a prefab. null leaves the field empty.
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace vk {

class AssetDb;
class Engine;

class SceneError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct StubOverride {
  nlohmann::json desc;  // {"": {"components": {...}}}
  std::string file;     // the scene file, for messages
};

class SceneBuilder {
 public:
  // engine may be null (checking a file alone); it resolves "/" paths into the live scene.
  SceneBuilder(const AssetDb& assets, const Engine* engine);
  ~SceneBuilder();

  // A scene document {"objects": [...]}. Returns every built object, parents before children.
  std::vector<std::unique_ptr<GameObject>> build_scene(const nlohmann::json& doc, const std::string& file);
  // One instance of a prefab. The root is the first object returned.
  std::vector<std::unique_ptr<GameObject>> build_prefab(std::string_view name);
  // One object tree shaped like a prefab document (a prefab edited in memory); file names it in
  // messages. The root is the first object returned.
  std::vector<std::unique_ptr<GameObject>> build_tree(const nlohmann::json& doc, const std::string& file);
  // The contents of a stub (the engine's object, left unbuilt by an earlier load): its prefab's
  // components go on it, and the objects made below it are returned, parents first.
  // A reference that no longer finds its object leaves the field empty, as it would read had the
  // object been built at load and the target removed since.
  std::vector<std::unique_ptr<GameObject>> build_stub(GameObject& root, const PrefabStub& stub);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Reads a JSON file; a missing or malformed file throws SceneError naming it.
nlohmann::json read_json_file(const std::filesystem::path& file);

}  // namespace vk
