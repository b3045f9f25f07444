#include "platform/render/Model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace vk {
namespace {

std::runtime_error bad(const std::filesystem::path& file, const std::string& what) {
  return std::runtime_error(file.string() + ": " + what);
}

// The float attribute `attr` of a primitive as `width` floats per element.
std::vector<float> floats(const tinygltf::Model& g, const tinygltf::Primitive& p, const char* attr, int width,
                          const std::filesystem::path& file) {
  auto it = p.attributes.find(attr);
  if (it == p.attributes.end()) return {};
  const tinygltf::Accessor& a = g.accessors.at(static_cast<size_t>(it->second));
  if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.bufferView < 0)
    throw bad(file, std::string(attr) + ": expected float data");
  const tinygltf::BufferView& view = g.bufferViews.at(static_cast<size_t>(a.bufferView));
  const auto& data = g.buffers.at(static_cast<size_t>(view.buffer)).data;
  const size_t stride = view.byteStride ? view.byteStride : sizeof(float) * static_cast<size_t>(width);
  const size_t start = view.byteOffset + a.byteOffset;
  if (a.count > 0 && start + stride * (a.count - 1) + sizeof(float) * static_cast<size_t>(width) > data.size())
    throw bad(file, std::string(attr) + ": data runs past its buffer");
  std::vector<float> out(a.count * static_cast<size_t>(width));
  for (size_t i = 0; i < a.count; ++i)
    std::memcpy(&out[i * static_cast<size_t>(width)], &data[start + i * stride], sizeof(float) * static_cast<size_t>(width));
  return out;
}

std::vector<std::uint32_t> indices(const tinygltf::Model& g, const tinygltf::Primitive& p, size_t vertex_count,
                                   const std::filesystem::path& file) {
  std::vector<std::uint32_t> out;
  if (p.indices < 0) {
    for (size_t i = 0; i < vertex_count; ++i) out.push_back(static_cast<std::uint32_t>(i));
    return out;
  }
  const tinygltf::Accessor& a = g.accessors.at(static_cast<size_t>(p.indices));
  const tinygltf::BufferView& view = g.bufferViews.at(static_cast<size_t>(a.bufferView));
  const auto& data = g.buffers.at(static_cast<size_t>(view.buffer)).data;
  const size_t size = static_cast<size_t>(tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType)));
  const size_t start = view.byteOffset + a.byteOffset;
  if (start + size * a.count > data.size()) throw bad(file, "indices run past their buffer");
  for (size_t i = 0; i < a.count; ++i) {
    const unsigned char* at = &data[start + i * size];
    std::uint32_t v = 0;
    if (size == 1) v = at[0];
    else if (size == 2) { std::uint16_t s; std::memcpy(&s, at, 2); v = s; }
    else std::memcpy(&v, at, 4);
    if (v >= vertex_count) throw bad(file, "an index points past the vertices");
    out.push_back(v);
  }
  return out;
}

// All triangle primitives of a glTF mesh as one mesh, mirrored into the game's frame.
Mesh read_mesh(const tinygltf::Model& g, const tinygltf::Mesh& gm, const std::filesystem::path& file) {
  Mesh m;
  for (const tinygltf::Primitive& p : gm.primitives) {
    if (p.mode != TINYGLTF_MODE_TRIANGLES) throw bad(file, gm.name + ": only triangles are drawn");
    std::vector<float> pos = floats(g, p, "POSITION", 3, file), nrm = floats(g, p, "NORMAL", 3, file),
                       uv = floats(g, p, "TEXCOORD_0", 2, file);
    const size_t n = pos.size() / 3;
    if (nrm.size() != pos.size()) throw bad(file, gm.name + ": every vertex needs a normal");
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    for (size_t i = 0; i < n; ++i) {
      m.vertices.push_back({pos[3 * i], pos[3 * i + 1], -pos[3 * i + 2]});
      m.normals.push_back({nrm[3 * i], nrm[3 * i + 1], -nrm[3 * i + 2]});
      // glTF counts v from the top of an image, the game from the bottom.
      m.uvs.push_back(uv.size() == 2 * n ? Vec2{uv[2 * i], 1 - uv[2 * i + 1]} : Vec2{});
    }
    std::vector<std::uint32_t> idx = indices(g, p, n, file);
    if (idx.size() % 3) throw bad(file, gm.name + ": a triangle list needs whole triangles");
    // The mirror turns every triangle over: swap two corners to keep it facing out.
    for (size_t t = 0; t < idx.size(); t += 3) m.triangles.insert(m.triangles.end(), {base + idx[t], base + idx[t + 2], base + idx[t + 1]});
  }
  return m;
}

Color read_color(const std::vector<double>& c) {
  auto at = [&c](size_t i, double d) { return static_cast<float>(i < c.size() ? c[i] : d); };
  return {at(0, 1), at(1, 1), at(2, 1), at(3, 1)};
}

}  // namespace

const ModelPart* Model::part(std::string_view name) const {
  auto it = std::find_if(parts.begin(), parts.end(), [&](const ModelPart& p) { return p.name == name; });
  return it == parts.end() ? nullptr : &*it;
}

const Material* Model::material(std::string_view name) const {
  auto it = std::find_if(materials.begin(), materials.end(), [&](const Material& m) { return m.name == name; });
  return it == materials.end() ? nullptr : &*it;
}

Model Model::load(const std::filesystem::path& file) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model g;
  std::string err, warn;
  if (!loader.LoadBinaryFromFile(&g, &err, &warn, file.string()))
    throw bad(file, err.empty() ? "not a glTF binary file" : err);
  const std::string model_name = file.stem().string();
  Model out;
  for (const tinygltf::Image& img : g.images) {
    if (img.width != img.height || img.width < 1 || img.component != 4 || img.bits != 8)
      throw bad(file, "image \"" + img.name + "\": expected a square 8-bit RGBA image");
    TextureDesc t;
    t.name = model_name + "#" + img.name;
    t.kind = "image";
    t.size = img.width;
    const size_t row = static_cast<size_t>(img.width) * 4;
    for (int y = img.height - 1; y >= 0; --y)  // bottom row first
      t.image.insert(t.image.end(), img.image.begin() + static_cast<long>(row * static_cast<size_t>(y)),
                     img.image.begin() + static_cast<long>(row * static_cast<size_t>(y + 1)));
    out.textures.push_back(std::move(t));
  }
  for (const tinygltf::Material& gm : g.materials) {
    Material m;
    m.name = gm.name;
    const auto& pbr = gm.pbrMetallicRoughness;
    m.color = read_color(pbr.baseColorFactor);
    m.glossiness = static_cast<float>(1 - pbr.roughnessFactor);
    const Color e = read_color(gm.emissiveFactor);
    m.emission = {e.r, e.g, e.b, 1};
    if (e.r + e.g + e.b > 0) m.shader = "unlit";
    if (gm.alphaMode == "BLEND") m.shader = "transparent";
    if (int t = pbr.baseColorTexture.index; t >= 0) {
      int source = g.textures.at(static_cast<size_t>(t)).source;
      if (source >= 0) m.main_texture.name = out.textures.at(static_cast<size_t>(source)).name;
    }
    out.materials.push_back(std::move(m));
  }
  std::vector<int> parent_of(g.nodes.size(), -1);
  for (size_t i = 0; i < g.nodes.size(); ++i)
    for (int c : g.nodes[i].children) parent_of.at(static_cast<size_t>(c)) = static_cast<int>(i);
  for (size_t i = 0; i < g.nodes.size(); ++i) {
    const tinygltf::Node& n = g.nodes[i];
    if (n.name.empty()) throw bad(file, "every part needs a name");
    if (!n.rotation.empty() || !n.scale.empty() || !n.matrix.empty())
      throw bad(file, n.name + ": a part may only be offset (apply its rotation and scale)");
    if (out.part(n.name)) throw bad(file, n.name + ": two parts have this name");
    ModelPart p;
    p.name = n.name;
    if (parent_of[i] >= 0) p.parent = g.nodes[static_cast<size_t>(parent_of[i])].name;
    if (n.translation.size() == 3)
      p.offset = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                  -static_cast<float>(n.translation[2])};
    if (n.mesh >= 0) {
      const tinygltf::Mesh& gm = g.meshes.at(static_cast<size_t>(n.mesh));
      p.mesh = read_mesh(g, gm, file);
      if (!gm.primitives.empty() && gm.primitives[0].material >= 0)
        p.material = out.materials.at(static_cast<size_t>(gm.primitives[0].material)).name;
    }
    out.parts.push_back(std::move(p));
  }
  return out;
}

std::optional<std::pair<std::string_view, std::string_view>> split_part_name(std::string_view mesh) {
  size_t hash = mesh.find('#');
  if (hash == std::string_view::npos || hash == 0 || hash + 1 == mesh.size()) return std::nullopt;
  return std::pair{mesh.substr(0, hash), mesh.substr(hash + 1)};
}

}  // namespace vk
