#include "platform/render/gl/GpuMesh.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"

namespace vk::gl {
namespace {

constexpr int kChunkCells = 32;  // terrain cells per chunk side

struct Vertex {
  float p[3], n[3], uv[2];
};

void fill_buffers(GpuMesh& g, const std::vector<Vertex>& v, const std::vector<std::uint32_t>& idx) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(24));
  glBindVertexArray(0);
  g.count = GLsizei(idx.size());
}

Sphere bounds_of(const std::vector<Vertex>& v) {
  if (v.empty()) return {};
  Vec3 lo{v[0].p[0], v[0].p[1], v[0].p[2]}, hi = lo;
  for (const Vertex& x : v) {
    lo = {std::min(lo.x, x.p[0]), std::min(lo.y, x.p[1]), std::min(lo.z, x.p[2])};
    hi = {std::max(hi.x, x.p[0]), std::max(hi.y, x.p[1]), std::max(hi.z, x.p[2])};
  }
  return {(lo + hi) * 0.5f, (hi - lo).length() * 0.5f};
}

// One chunk of the grid, cells [i0, i1) × [j0, j1), split along the same diagonal as sampling.
std::unique_ptr<GpuMesh> terrain_chunk(const HeightField& f, int i0, int j0, int i1, int j1) {
  std::vector<Vertex> v;
  std::vector<std::uint32_t> idx;
  float cx = f.cell_x(), cz = f.cell_z();
  int nx = f.samples_x(), nz = f.samples_z();
  auto h = [&](int i, int j) { return f.at(std::clamp(i, 0, nx - 1), std::clamp(j, 0, nz - 1)); };
  for (int j = j0; j <= j1; ++j)
    for (int i = i0; i <= i1; ++i) {
      Vec3 n =
          Vec3{(h(i - 1, j) - h(i + 1, j)) * cz, 2 * cx * cz, (h(i, j - 1) - h(i, j + 1)) * cx}.normalized();
      v.push_back(
          {{i * cx, f.at(i, j), j * cz}, {n.x, n.y, n.z}, {i * cx / f.size().x, j * cz / f.size().y}});
    }
  int w = i1 - i0 + 1;
  for (int j = 0; j < j1 - j0; ++j)
    for (int i = 0; i < i1 - i0; ++i) {
      std::uint32_t a = std::uint32_t(j * w + i), b = a + 1, c = a + std::uint32_t(w), d = c + 1;
      // Upward faces: (a, c, d) and (a, d, b) have normals along +y.
      idx.insert(idx.end(), {a, c, d, a, d, b});
    }
  auto g = std::make_unique<GpuMesh>();
  fill_buffers(*g, v, idx);
  g->bounds = bounds_of(v);
  return g;
}

}  // namespace

GpuMesh::~GpuMesh() {
  if (!vao) return;
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
  glDeleteVertexArrays(1, &vao);
}

void GpuMesh::upload(const Mesh& mesh) {
  std::vector<Vertex> v(mesh.vertices.size());
  for (size_t i = 0; i < v.size(); ++i) {
    Vec3 p = mesh.vertices[i];
    Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up();
    Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
    v[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
  }
  fill_buffers(*this, v, mesh.triangles);
  bounds = bounds_of(v);
}

void GpuMesh::draw() const {
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
}

const GpuMesh* MeshCache::mesh(const MeshRenderer& r, const Mesh* shared) {
  const Mesh* m = r.mesh_data();
  if (!m || m->triangles.empty()) return nullptr;
  if (m == shared) {
    auto& g = shared_[m];
    if (!g) {
      g = std::make_unique<GpuMesh>();
      g->upload(*m);
    }
    return g.get();
  }
  auto& own = own_[&r];
  if (!own || own->owner.get() != &r) {
    own = std::make_unique<Own>();
    own->owner = Ref<Component>(const_cast<MeshRenderer*>(&r));
  }
  if (own->mesh != m || own->version != r.mesh_version() || !own->gpu.vao) {
    own->gpu.upload(*m);
    own->mesh = m;
    own->version = r.mesh_version();
  }
  return &own->gpu;
}

const std::vector<std::unique_ptr<GpuMesh>>& MeshCache::terrain(const Terrain& t) {
  auto& g = terrains_[&t];
  const HeightField* f = t.height_field();
  if (!g || g->owner.get() != &t || g->field != f) {
    g = std::make_unique<Ground>();
    g->owner = Ref<Component>(const_cast<Terrain*>(&t));
    g->field = f;
    if (f && !f->empty()) {
      int cells_x = f->samples_x() - 1, cells_z = f->samples_z() - 1;
      for (int j = 0; j < cells_z; j += kChunkCells)
        for (int i = 0; i < cells_x; i += kChunkCells)
          g->chunks.push_back(terrain_chunk(*f, i, j, std::min(i + kChunkCells, cells_x),
                                            std::min(j + kChunkCells, cells_z)));
    }
  }
  return g->chunks;
}

void MeshCache::sweep() {
  std::erase_if(own_, [](auto& e) { return !e.second->owner.get(); });
  std::erase_if(terrains_, [](auto& e) { return !e.second->owner.get(); });
}

}  // namespace vk::gl
