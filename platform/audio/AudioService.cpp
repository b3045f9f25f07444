#include "platform/audio/AudioService.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetDb.h"
#include "platform/core/FieldJson.h"
#include "platform/core/SceneBuilder.h"
#include "platform/core/Time.h"

namespace vk {

AudioService::AudioService() {
  const AssetDb& assets = Engine::current().assets();
  for (auto& [name, json] : assets.section(AssetKind::Clip)) {
    AudioClip c;
    c.name = name;
    std::string where = assets.where(AssetKind::Clip, name) + ": ";
    FieldReadContext ctx;
    try {
      read_fields([&c](FieldVisitor& v) { c.fields(v); }, json, ctx);
    } catch (const FieldError& e) {
      throw SceneError(where + e.field + ": " + e.message);
    }
    if (std::string p = c.problem(); !p.empty()) throw SceneError(where + p);
    clips_.emplace(name, std::move(c));
  }
}

AudioService& AudioService::get() { return Engine::current().service<AudioService>(); }

const AudioClip* AudioService::clip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

void AudioService::end_frame() {
  // A pause skips removal as well, so finished one-shot objects wait until it ends.
  if (AudioListener::pause) return;
  float dt = Time::unscaled_delta();
  Engine& e = Engine::current();
  for (AudioSource* s : sources_) {
    // Advancing comes before the test, so a clip that ends in this frame has its object removed in
    // the same frame.
    s->advance(dt);
    if (s->done() && s->removes_object_when_done()) e.destroy(&s->game_object());
  }
}

}  // namespace vk
