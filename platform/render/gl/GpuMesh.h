#pragma once
// Meshes uploaded to vertex and index buffers: the shared catalogue shapes once, a renderer's own
// edited copy again whenever its version changes, terrain height fields in chunks with coarser
// index sets for the distance.
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"
#include "platform/render/gl/Gl.h"

namespace vk {
class Component;
class MeshRenderer;
class Terrain;
}  // namespace vk

namespace vk::gl {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei count = 0;
  Sphere bounds;  // local

  GpuMesh() = default;
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  ~GpuMesh();
  void upload(const Mesh& mesh);
  // Indices [first, first + count); count < 0 draws them all.
  void draw(GLsizei first = 0, GLsizei count = -1) const;
};

// One chunk of a terrain: one vertex buffer, and in its index buffer the grid at every other,
// fourth, … sample, each with the largest height it misses by.
struct TerrainChunk {
  struct Level {
    GLsizei first = 0, count = 0;
    float error = 0;  // local units
  };
  GpuMesh mesh;
  std::vector<Level> levels;  // finest first
};

class MeshCache {
 public:
  // The buffers of what the renderer draws now; null without a mesh.
  const GpuMesh* mesh(const MeshRenderer& renderer, const Mesh* shared_mesh);
  // The buffers of a shared mesh (kept for the run, as the mesh is); null when it has no triangles.
  const GpuMesh* shared(const Mesh& mesh);
  // Chunks of a terrain's height field, each with local bounds.
  const std::vector<std::unique_ptr<TerrainChunk>>& terrain(const Terrain& terrain);
  // Drops the copies of renderers and terrains that are gone.
  void sweep();

 private:
  struct Own {
    Ref<Component> owner;
    const Mesh* mesh = nullptr;
    unsigned version = 0;
    GpuMesh gpu;
  };
  struct Ground {
    Ref<Component> owner;
    const HeightField* field = nullptr;
    std::vector<std::unique_ptr<TerrainChunk>> chunks;
  };
  std::map<const Mesh*, std::unique_ptr<GpuMesh>> shared_;
  std::map<const MeshRenderer*, std::unique_ptr<Own>> own_;
  std::map<const Terrain*, std::unique_ptr<Ground>> terrains_;
};

}  // namespace vk::gl
