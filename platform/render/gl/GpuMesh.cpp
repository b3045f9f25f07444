#include "platform/render/gl/GpuMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Terrain.h"

namespace vk::gl {
namespace {

constexpr int kChunkCells = 32;  // terrain cells per chunk side

// 32 bytes without padding; the attribute offsets 12 and 24 in fill_buffers follow this order.
struct Vertex {
  float p[3], n[3], uv[2];
};

void fill_buffers(GpuMesh& g, const std::vector<Vertex>& v, const std::vector<std::uint32_t>& idx) {
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  // The vertex array comes first: it records the index buffer bound below, so binding it alone is
  // enough to draw.
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(Vertex)), v.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(24));
  // Unbound so that a later index buffer binding cannot replace this mesh's.
  glBindVertexArray(0);
  g.count = GLsizei(idx.size());
}

// The sphere around the bounding box: it holds every vertex but need not be the smallest. A box
// from 0 to 2 on each axis gives centre (1, 1, 1) and radius √12 / 2 ≈ 1.73.
Sphere bounds_of(const std::vector<Vertex>& v) {
  if (v.empty()) return {};
  Vec3 lo{v[0].p[0], v[0].p[1], v[0].p[2]}, hi = lo;
  for (const Vertex& x : v) {
    lo = {std::min(lo.x, x.p[0]), std::min(lo.y, x.p[1]), std::min(lo.z, x.p[2])};
    hi = {std::max(hi.x, x.p[0]), std::max(hi.y, x.p[1]), std::max(hi.z, x.p[2])};
  }
  return {(lo + hi) * 0.5f, (hi - lo).length() * 0.5f};
}

// The sample lines of a level: every step-th one from lo, and hi itself.
std::vector<int> lines(int lo, int hi, int step) {
  // From 0 to 10 by 4 this gives 0, 4, 8, 10: the last cell may be narrower but does not leave the
  // chunk.
  std::vector<int> out;
  for (int i = lo; i < hi; i += step) out.push_back(i);
  out.push_back(hi);
  return out;
}

// How far the grid on the given sample lines misses the full grid's heights. Each coarse cell is
// split along the same diagonal as the fine ones: (a, c, d) above it, (a, d, b) below.
float level_error(const HeightField& f, const std::vector<int>& xs, const std::vector<int>& zs) {
  float worst = 0;
  for (size_t n = 0; n + 1 < zs.size(); ++n)
    for (size_t m = 0; m + 1 < xs.size(); ++m) {
      int i0 = xs[m], i1 = xs[m + 1], j0 = zs[n], j1 = zs[n + 1];
      float ha = f.at(i0, j0), hb = f.at(i1, j0), hc = f.at(i0, j1), hd = f.at(i1, j1);
      for (int j = j0; j <= j1; ++j)
        for (int i = i0; i <= i1; ++i) {
          float u = float(i - i0) / float(i1 - i0), v = float(j - j0) / float(j1 - j0);
          // Both planes agree on the diagonal u = v. With four corners at 0 and a middle sample at
          // 3, a two-cell step misses by 3.
          float h = v >= u ? ha + (hd - hc) * u + (hc - ha) * v : ha + (hb - ha) * u + (hd - hb) * v;
          worst = std::max(worst, std::fabs(h - f.at(i, j)));
        }
    }
  return worst;
}

struct ChunkArea {
  int i0, j0, i1, j1;  // cells [i0, i1) × [j0, j1)
};

// Steps of the levels a chunk gets: 1, 2, 4, … up to its whole side.
std::vector<int> level_steps(const ChunkArea& a) {
  // Ten cells give 1, 2, 4, 8, 16; the last step overshoots and leaves one cell over the whole
  // side.
  std::vector<int> steps{1};
  while (steps.back() < std::max(a.i1 - a.i0, a.j1 - a.j0)) steps.push_back(steps.back() * 2);
  return steps;
}

// A chunk's vertices, then below its inner borders a copy hanging skirt deep: where a neighbour
// draws coarser, the skirt fills the gap between their edges.
std::unique_ptr<TerrainChunk> terrain_chunk(const HeightField& f, const ChunkArea& a, float skirt) {
  std::vector<Vertex> v;
  std::vector<std::uint32_t> idx;
  float cx = f.cell_x(), cz = f.cell_z();
  int nx = f.samples_x(), nz = f.samples_z();
  auto h = [&](int i, int j) { return f.at(std::clamp(i, 0, nx - 1), std::clamp(j, 0, nz - 1)); };
  auto vertex = [&](int i, int j, float drop) {
    // Central differences, scaled by 2·cx·cz to avoid dividing; the clamp in h keeps rim lookups
    // inside the field.
    Vec3 n =
        Vec3{(h(i - 1, j) - h(i + 1, j)) * cz, 2 * cx * cz, (h(i, j - 1) - h(i, j + 1)) * cx}.normalized();
    v.push_back(
        {{i * cx, f.at(i, j) - drop, j * cz}, {n.x, n.y, n.z}, {i * cx / f.size().x, j * cz / f.size().y}});
  };
  for (int j = a.j0; j <= a.j1; ++j)
    for (int i = a.i0; i <= a.i1; ++i) vertex(i, j, 0);
  int w = a.i1 - a.i0 + 1;
  // Counts on the row by row order in which the loop above pushed the samples, w to a row.
  auto at = [&](int i, int j) { return std::uint32_t((j - a.j0) * w + (i - a.i0)); };
  // Skirt copies of the four borders, each run along its edge; none on the terrain's own rim.
  struct Edge {
    bool inner;
    int fixed;
    bool along_x;
    std::uint32_t first = 0;
  };
  Edge edges[] = {{a.j0 > 0, a.j0, true},
                  {a.j1 < nz - 1, a.j1, true},
                  {a.i0 > 0, a.i0, false},
                  {a.i1 < nx - 1, a.i1, false}};
  for (Edge& e : edges) {
    if (!e.inner) continue;
    e.first = std::uint32_t(v.size());
    if (e.along_x)
      for (int i = a.i0; i <= a.i1; ++i) vertex(i, e.fixed, skirt);
    else
      for (int j = a.j0; j <= a.j1; ++j) vertex(e.fixed, j, skirt);
  }

  auto chunk = std::make_unique<TerrainChunk>();
  for (int step : level_steps(a)) {
    std::vector<int> xs = lines(a.i0, a.i1, step), zs = lines(a.j0, a.j1, step);
    TerrainChunk::Level level{GLsizei(idx.size()), 0, level_error(f, xs, zs)};
    for (size_t n = 0; n + 1 < zs.size(); ++n)
      for (size_t m = 0; m + 1 < xs.size(); ++m) {
        std::uint32_t p = at(xs[m], zs[n]), q = at(xs[m + 1], zs[n]), c = at(xs[m], zs[n + 1]),
                      d = at(xs[m + 1], zs[n + 1]);
        // Upward faces: (p, c, d) and (p, d, q) have normals along +y.
        idx.insert(idx.end(), {p, c, d, p, d, q});
      }
    // Skirt walls from this level's edge down to the copies, both faces (seen from either side).
    for (const Edge& e : edges) {
      if (!e.inner) continue;
      const std::vector<int>& run = e.along_x ? xs : zs;
      int base = e.along_x ? a.i0 : a.j0;
      for (size_t k = 0; k + 1 < run.size(); ++k) {
        std::uint32_t t0 = e.along_x ? at(run[k], e.fixed) : at(e.fixed, run[k]);
        std::uint32_t t1 = e.along_x ? at(run[k + 1], e.fixed) : at(e.fixed, run[k + 1]);
        // The copies exist for every sample, so coarser levels skip some: with base 32, sample 40
        // is at first + 8.
        std::uint32_t b0 = e.first + std::uint32_t(run[k] - base),
                      b1 = e.first + std::uint32_t(run[k + 1] - base);
        idx.insert(idx.end(), {t0, t1, b1, t0, b1, b0, t0, b1, t1, t0, b0, b1});
      }
    }
    level.count = GLsizei(idx.size()) - level.first;
    chunk->levels.push_back(level);
  }
  fill_buffers(chunk->mesh, v, idx);
  // This spans every level, so draw must be given one level's range or the levels overlap.
  chunk->mesh.count = GLsizei(idx.size());
  // The skirt is included, so the sphere can reach lower than the ground itself.
  chunk->mesh.bounds = bounds_of(v);
  return chunk;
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
    // Missing normals point up and missing uvs are zero, so short arrays are not read past their
    // end.
    Vec3 n = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up();
    Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
    v[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
  }
  fill_buffers(*this, v, mesh.triangles);
  bounds = bounds_of(v);
}

void GpuMesh::draw(GLsizei first, GLsizei n) const {
  glBindVertexArray(vao);
  // first counts indices, but GL wants a byte offset into the bound index buffer.
  glDrawElements(GL_TRIANGLES, n < 0 ? count : n, GL_UNSIGNED_INT,
                 reinterpret_cast<const void*>(std::uintptr_t(first) * sizeof(std::uint32_t)));
}

const GpuMesh* MeshCache::mesh(const MeshRenderer& r, const Mesh* shared_mesh) {
  const Mesh* m = r.mesh_data();
  if (!m || m->triangles.empty()) return nullptr;
  if (m == shared_mesh) return shared(*m);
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

const GpuMesh* MeshCache::shared(const Mesh& m) {
  if (m.triangles.empty()) return nullptr;
  auto& g = shared_[&m];
  if (!g) {
    g = std::make_unique<GpuMesh>();
    g->upload(m);
  }
  return g.get();
}

const std::vector<std::unique_ptr<TerrainChunk>>& MeshCache::terrain(const Terrain& t) {
  auto& g = terrains_[&t];
  const HeightField* f = t.height_field();
  if (!g || g->owner.get() != &t || g->field != f) {
    g = std::make_unique<Ground>();
    g->owner = Ref<Component>(const_cast<Terrain*>(&t));
    g->field = f;
    if (f && !f->empty()) {
      int cells_x = f->samples_x() - 1, cells_z = f->samples_z() - 1;
      std::vector<ChunkArea> areas;
      for (int j = 0; j < cells_z; j += kChunkCells)
        for (int i = 0; i < cells_x; i += kChunkCells)
          areas.push_back({i, j, std::min(i + kChunkCells, cells_x), std::min(j + kChunkCells, cells_z)});
      // Two neighbours may each miss by their coarsest error, in opposite directions.
      float worst = 0;
      for (const ChunkArea& a : areas) {
        int step = level_steps(a).back();
        worst = std::max(worst, level_error(*f, lines(a.i0, a.i1, step), lines(a.j0, a.j1, step)));
      }
      // All chunks share one depth: a worst error of 0.4 with cells of 1 gives 2 × 0.4 + 0.05 =
      // 0.85. The small margin keeps some skirt even on flat ground.
      float skirt = 2 * worst + 0.05f * std::max(f->cell_x(), f->cell_z());
      for (const ChunkArea& a : areas) g->chunks.push_back(terrain_chunk(*f, a, skirt));
    }
  }
  return g->chunks;
}

// Erasing an entry deletes its GL buffers. Shared shapes have no owner and stay.
void MeshCache::sweep() {
  std::erase_if(own_, [](auto& e) { return !e.second->owner.get(); });
  std::erase_if(terrains_, [](auto& e) { return !e.second->owner.get(); });
}

}  // namespace vk::gl
