#pragma once
// GL textures of the catalogue's procedural textures and sprites, uploaded on first use and kept
// for the renderer's life.
#include <map>
#include <string>
#include <string_view>

#include "platform/render/gl/Gl.h"

namespace vk {
class Engine;
}

namespace vk::gl {

class Textures {
 public:
  explicit Textures(Engine& engine) : engine_(engine) {}
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  GLuint white();
  // A catalogue texture; white when the name is empty or unknown.
  GLuint texture(std::string_view name);
  // A catalogue sprite: its texture ({"texture": NAME}; white when unknown) and, for a sprite
  // that stretches by its middle ({"slice": 0.3, "corner": 16}), the share of the texture each
  // corner takes and the corner's size in canvas units, so rounded corners keep their shape on
  // any button.
  struct Sprite {
    GLuint texture = 0;
    int size = 1;  // texels along a side
    float slice = 0;
    float corner = 0;
  };
  const Sprite& sprite(std::string_view name);
  // Anisotropic filtering (up to 8×, as far as the driver goes) on every mip-mapped texture,
  // the ones uploaded already and those to come.
  void set_anisotropic(bool on);
  // Trilinear filtering (blending two mip levels) or bilinear from the nearest level, which
  // costs a software rasteriser half the texture reads, on every mip-mapped texture.
  void set_trilinear(bool on);

 private:
  GLuint upload(int size, const unsigned char* rgba, bool repeat);
  void filter(GLuint texture) const;

  Engine& engine_;
  GLuint white_ = 0;
  bool anisotropic_ = false;
  bool trilinear_ = true;
  float max_anisotropy_ = -1;  // the driver's limit; 1 when it has no anisotropic filtering
  std::map<std::string, GLuint, std::less<>> textures_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace vk::gl
