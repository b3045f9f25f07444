// A scene document, and the same document as a prefab, through the loader's parse, check and
// build, on the real catalogue and prefabs. A data error must come out as a SceneError; a crash,
// a hang, another exception or a sanitizer report is a fault.
#include <optional>

#include "FuzzInput.h"
#include "platform/core/AssetDb.h"
#include "platform/core/JsonText.h"
#include "platform/core/SceneBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static vk::AssetDb assets(VELKOR_ASSET_DIR);
  vk::JsonError error;
  std::optional<nlohmann::json> doc = vk::parse_json(fuzz::text(data, size), vk::kMaxJsonDepth, error);
  if (!doc) return 0;
  try {
    vk::SceneBuilder(assets, nullptr).build_scene(*doc, "fuzz.json");
  } catch (const vk::SceneError&) {
  }
  assets.add(vk::AssetKind::Prefab, "FUZZ", std::move(*doc));
  try {
    vk::SceneBuilder(assets, nullptr).build_prefab("FUZZ");
  } catch (const vk::SceneError&) {
  }
  return 0;
}
