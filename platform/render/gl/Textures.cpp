/*
 * Turns catalogue names into GL texture handles, uploading on the first request and answering from
 * a map afterwards. A sprite resolves to a texture name and goes through texture(), so sprites
 * naming the same texture share one upload. Uploads, and the deletes at the end, need the GL
 * context current.
 */
#include "platform/render/gl/Textures.h"

#include "platform/core/AssetDb.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderService.h"

namespace vk::gl {

Textures::~Textures() {
  if (white_) glDeleteTextures(1, &white_);
  // Handles in sprites_ are copies of those in textures_ or of white_, so they must not be deleted
  // again. GL ignores the zeros kept for unknown names.
  for (auto& [name, t] : textures_) glDeleteTextures(1, &t);
}

GLuint Textures::upload(int size, const unsigned char* rgba, bool repeat) {
  GLuint t;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, size <= 4 ? GL_NEAREST : GL_LINEAR);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return t;
}

GLuint Textures::white() {
  if (!white_) {
    const unsigned char px[4] = {255, 255, 255, 255};
    white_ = upload(1, px, true);
  }
  return white_;
}

GLuint Textures::texture(std::string_view name) {
  if (name.empty()) return white();
  auto it = textures_.find(name);
  if (it != textures_.end()) return it->second;
  GLuint t = 0;
  if (const TextureDesc* desc = engine_.service<RenderService>().texture(name)) {
    std::vector<std::uint8_t> px = desc->pixels();
    t = upload(desc->size, px.data(), true);
  }
  // An unknown name is stored as 0, so the service is asked for it once; each lookup through
  // texture() must allow for that 0.
  textures_.emplace(std::string(name), t);
  return t ? t : white();
}

GLuint Textures::sprite(std::string_view name) {
  if (name.empty()) return white();
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  GLuint t = white();
  if (const nlohmann::json* desc = engine_.assets().find(AssetKind::Sprite, name))
    if (desc->contains("texture") && (*desc)["texture"].is_string())
      t = texture((*desc)["texture"].get<std::string>());
  sprites_.emplace(std::string(name), t);
  return t;
}

}  // namespace vk::gl
