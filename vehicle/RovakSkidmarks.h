#pragma once
// The scene's skid marks: wheels that slide lay a trail of dark quads on the ground, kept in a
// fixed ring of marks so that a long drift overwrites its oldest marks instead of growing the mesh.
// Draws through the MeshRenderer on its object.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/MeshRenderer.h"

class RovakSkidmarks : public vk::Component {
  VK_COMPONENT(RovakSkidmarks)
  static constexpr bool kUnique = true;
  int maxMarks = 1024;
  float markWidth = 0.25f;
  float groundOffset = 0.02f;  // lifts the marks off the ground they lie on
  float minDistance = 0.2f;    // closer to the trail's last mark, a new mark is not laid
  void fields(vk::FieldVisitor& v) override {
    v("maxMarks", maxMarks);
    v("markWidth", markWidth);
    v("groundOffset", groundOffset);
    v("minDistance", minDistance);
  }

  void on_create() override;
  void on_late_update() override;

  // Lays a mark at a ground point, continuing the trail whose last mark is `last` (−1 begins a
  // trail). Returns the trail's last mark, to pass in next time. A trail whose last mark has been
  // overwritten since begins anew.
  int add_mark(vk::Vec3 point, vk::Vec3 normal, int last);
  // Marks held, at most maxMarks.
  int mark_count() const { return count_; }

 private:
  struct Mark {
    vk::Vec3 position, normal, edge_a, edge_b;  // the mark's two corners across the trail
    bool joined = false;  // the first mark of a trail learns its corners from the second
    int serial = -1;      // marks are numbered as laid; slot = serial % maxMarks
  };
  Mark* find(int serial);
  void write_quad(int slot, const Mark* from, const Mark& to);

  std::vector<Mark> marks_;
  int count_ = 0, serial_ = 0;
  bool dirty_ = false;
  vk::Ref<vk::MeshRenderer> renderer_;
};
