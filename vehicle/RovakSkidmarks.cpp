#include "vehicle/RovakSkidmarks.h"

#include <algorithm>

#include "platform/core/Registry.h"

VK_REGISTER(RovakSkidmarks);

void RovakSkidmarks::on_create() {
  maxMarks = std::max(1, maxMarks);
  marks_.assign(size_t(maxMarks), Mark{});
  renderer_ = get_component<vk::MeshRenderer>();
  if (!renderer_) return;
  // Four corners and two triangles per mark, all laid out now; unused marks are collapsed to a
  // point and draw nothing.
  vk::Mesh& mesh = renderer_->editable_mesh();
  mesh = vk::Mesh{};
  mesh.vertices.assign(size_t(maxMarks) * 4, vk::Vec3{});
  mesh.normals.assign(size_t(maxMarks) * 4, vk::Vec3{0, 1, 0});
  mesh.uvs.resize(size_t(maxMarks) * 4);
  mesh.triangles.reserve(size_t(maxMarks) * 6);
  for (std::uint32_t i = 0; i < std::uint32_t(maxMarks); ++i) {
    const std::uint32_t v = i * 4;
    mesh.uvs[v] = {0, 0}, mesh.uvs[v + 1] = {1, 0}, mesh.uvs[v + 2] = {0, 1}, mesh.uvs[v + 3] = {1, 1};
    // Corners: a and b of the mark joined from, then a and b of the new mark; facing the normal.
    for (std::uint32_t k : {v, v + 1, v + 2, v + 1, v + 3, v + 2}) mesh.triangles.push_back(k);
  }
  renderer_->mesh_edited();
}

RovakSkidmarks::Mark* RovakSkidmarks::find(int serial) {
  if (serial < 0) return nullptr;
  Mark& m = marks_[size_t(serial % maxMarks)];
  return m.serial == serial ? &m : nullptr;
}

int RovakSkidmarks::add_mark(vk::Vec3 point, vk::Vec3 normal, int last) {
  if (marks_.empty()) return -1;
  Mark m;
  m.normal = normal.normalized();
  m.position = point + m.normal * groundOffset;
  Mark* from = find(last);
  if (from && vk::distance(from->position, m.position) < minDistance) return last;
  // Across the trail: square to the way it runs, in the ground's plane.
  vk::Vec3 side = from ? vk::cross(m.normal, m.position - from->position) : vk::Vec3{};
  side = side.length() > 1e-4f ? side.normalized() * (markWidth / 2) : vk::Vec3{};
  m.edge_a = m.position + side;
  m.edge_b = m.position - side;
  m.joined = from != nullptr;
  if (from && !from->joined) {
    from->edge_a = from->position + side;
    from->edge_b = from->position - side;
    from->joined = true;
  }
  m.serial = serial_++;
  const int slot = m.serial % maxMarks;
  write_quad(slot, from, m);  // before the slot is reused: with one slot it holds `from`
  marks_[size_t(slot)] = m;
  count_ = std::min(count_ + 1, maxMarks);
  return m.serial;
}

void RovakSkidmarks::write_quad(int slot, const Mark* from, const Mark& to) {
  if (!renderer_) return;
  vk::Mesh& mesh = renderer_->editable_mesh();
  const size_t v = size_t(slot) * 4;
  // The first mark of a trail has nothing to join: a collapsed quad.
  mesh.vertices[v] = from ? from->edge_a : to.position;
  mesh.vertices[v + 1] = from ? from->edge_b : to.position;
  mesh.vertices[v + 2] = from ? to.edge_a : to.position;
  mesh.vertices[v + 3] = from ? to.edge_b : to.position;
  for (size_t k = 0; k < 4; ++k) mesh.normals[v + k] = to.normal;
  dirty_ = true;
}

void RovakSkidmarks::on_late_update() {
  // One upload a frame however many wheels laid marks.
  if (dirty_ && renderer_) renderer_->mesh_edited();
  dirty_ = false;
}
