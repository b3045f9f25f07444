#include "platform/core/AssetDb.h"

#include <fstream>
#include <sstream>

#include "platform/core/HeightField.h"
#include "platform/core/JsonText.h"
#include "platform/core/SceneBuilder.h"

namespace vk {
namespace {
// Kinds a catalogue file may hold. Prefabs are left out because they come one per file from their
// own directory.
constexpr AssetKind kCatalogueKinds[] = {AssetKind::Clip,   AssetKind::Material, AssetKind::Texture,
                                         AssetKind::Mesh,   AssetKind::Sprite,   AssetKind::Font,
                                         AssetKind::PhysicsMaterial};
}

nlohmann::json read_json_file(const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) throw SceneError(file.string() + ": is a folder, not a file");
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) throw SceneError(file.string() + ": cannot be read");
  JsonError error;
  const std::string whole = text.str();  // a copy: the browser build's libc++ has no view()
  std::optional<nlohmann::json> doc = parse_json(whole, kMaxJsonDepth, error);
  if (!doc) throw SceneError(file.string() + ": " + error.message);
  return std::move(*doc);
}

AssetDb::AssetDb(const std::filesystem::path& dir) : dir_(dir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".json") files.push_back(it->path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    nlohmann::json doc = read_json_file(f);
    std::error_code rel;
    std::string shown = fs::relative(f, dir.parent_path(), rel).string();
    if (rel || shown.empty()) shown = f.string();
    if (!doc.is_object()) throw SceneError(f.string() + ": expected an object of asset sections");
    for (auto& [section, entries] : doc.items()) {
      const AssetKind* kind = nullptr;
      for (const AssetKind& k : kCatalogueKinds)
        if (section == asset_section(k)) kind = &k;
      if (!kind) throw SceneError(f.string() + ": unknown asset section \"" + section + "\"");
      if (!entries.is_object()) throw SceneError(f.string() + ": " + section + ": expected an object of named assets");
      for (auto& [name, desc] : entries.items()) {
        if (has(*kind, name)) throw SceneError(f.string() + ": " + section + ": \"" + name + "\" is defined twice");
        sections_[*kind][name] = desc;
        files_[*kind][name] = shown;
      }
    }
  }
  for (auto it = fs::directory_iterator(dir / "config", ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".json") configs_[it->path().stem().string()] = read_json_file(it->path());
  for (auto it = fs::directory_iterator(dir / "prefabs", ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".json") sections_[AssetKind::Prefab][it->path().stem().string()] = nullptr;
  // Big generated meshes (the world's roads and terrains) have a file each and are read on first use.
  for (auto it = fs::directory_iterator(dir / "meshes", ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    const std::string name = it->path().stem().string();
    if (has(AssetKind::Mesh, name)) throw SceneError(it->path().string() + ": mesh \"" + name + "\" is defined twice");
    sections_[AssetKind::Mesh][name] = nullptr;
  }
}

const nlohmann::json& AssetDb::config(std::string_view name) const {
  auto it = configs_.find(name);
  if (it == configs_.end())
    throw SceneError((dir_ / "config" / (std::string(name) + ".json")).string() + ": missing");
  return it->second;
}

bool AssetDb::has(AssetKind kind, std::string_view name) const { return entry(kind, name) != nullptr; }

nlohmann::json* AssetDb::entry(AssetKind kind, std::string_view name) const {
  auto s = sections_.find(kind);
  if (s == sections_.end()) return nullptr;
  auto it = s->second.find(name);
  return it == s->second.end() ? nullptr : &it->second;
}

const nlohmann::json* AssetDb::find(AssetKind kind, std::string_view name) const {
  nlohmann::json* e = entry(kind, name);
  if (e && kind == AssetKind::Mesh && e->is_null()) *e = read_json_file(dir_ / "meshes" / (std::string(name) + ".json"));
  return e;
}

// A kind without entries yields a shared empty map, so callers can iterate without a check.
const std::map<std::string, nlohmann::json, std::less<>>& AssetDb::section(AssetKind kind) const {
  static const std::map<std::string, nlohmann::json, std::less<>> empty;
  auto s = sections_.find(kind);
  return s == sections_.end() ? empty : s->second;
}

void AssetDb::add(AssetKind kind, std::string name, nlohmann::json description) {
  // The new description replaces whatever was built from the old one.
  if (kind == AssetKind::Mesh) height_fields_.erase(name);
  if (kind == AssetKind::Prefab) prefabs_.erase(name);
  files_[kind].erase(name);
  sections_[kind][std::move(name)] = std::move(description);
}

std::string AssetDb::where(AssetKind kind, std::string_view name) const {
  std::string entry = std::string(asset_section(kind)) + ": \"" + std::string(name) + "\"";
  auto s = files_.find(kind);
  if (s == files_.end()) return entry;
  auto f = s->second.find(name);
  return f == s->second.end() ? entry : f->second + ": " + entry;
}

std::filesystem::path AssetDb::prefab_file(std::string_view name) const {
  return dir_ / "prefabs" / (std::string(name) + ".json");
}

// Looks in the parsed prefabs first, then at a description given through add(), then at the file.
// Returned references survive later insertions because map nodes do not move.
const nlohmann::json& AssetDb::prefab(std::string_view name) const {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) return it->second;
  // Null marks a prefab known only by its file name, so it falls through to the read below.
  if (auto* added = find(AssetKind::Prefab, name); added && !added->is_null())
    return prefabs_.emplace(std::string(name), *added).first->second;
  if (!has(AssetKind::Prefab, name)) throw SceneError("no prefab \"" + std::string(name) + "\" in " + (dir_ / "prefabs").string());
  return prefabs_.emplace(std::string(name), read_json_file(prefab_file(name))).first->second;
}

std::shared_ptr<const HeightField> AssetDb::height_field(std::string_view name) const {
  if (auto it = height_fields_.find(name); it != height_fields_.end()) return it->second;
  std::string where = this->where(AssetKind::Mesh, name) + ": ";
  const nlohmann::json* d = find(AssetKind::Mesh, name);
  auto hf = d && d->is_object() ? d->find("heightfield") : nlohmann::json::const_iterator{};
  if (!d || !d->is_object() || hf == d->end()) throw SceneError(where + "not a height field");
  try {
    auto field = std::make_shared<const HeightField>(HeightField::from_json(*hf, dir_));
    return height_fields_.emplace(std::string(name), std::move(field)).first->second;
  } catch (const std::invalid_argument& e) {
    throw SceneError(where + e.what());
  }
}

}  // namespace vk
