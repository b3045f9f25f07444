#pragma once
// A procedural texture ("textures" in assets/*.json): the pattern's kind, two colours and a
// size; the GL backend uploads pixels().
//   solid    color everywhere
//   checker  cells × cells squares, color in the bottom-left one
//   stripes  cells bands of alternating colour, across the height or, with vertical, the width
//   noise    smooth value noise with cells features per side, blending color and color2; seed
//            picks the pattern. It tiles.
//   file     size × size RGBA bytes, bottom row first, in a file of the asset folder ("file":
//            "textures/W0_GRASS.rgba"); generators write these, the pixels are read when drawn
//   panel    a rounded rectangle for the interface: corners of radius, a rim border wide in edge,
//            the inside shading from color at the top to color2 at the bottom; transparent outside.
//            radius and border are shares of the side. Sprites stretch it by its corners.
//   icon     white-on-clear shapes in color, drawn in order; a shape with a leading "-" cuts away.
//            Coordinates are shares of the side, y up:  circle X Y R | ring X Y R WIDTH |
//            rect X0 Y0 X1 Y1 | line X0 Y0 X1 Y1 WIDTH | tri X0 Y0 X1 Y1 X2 Y2, separated by ";"
//   image    the pixels of a model's image (Model.h); catalogue files cannot name this kind
//   {"textures": {"GRASS_TEX": {"kind": "noise", "color": "#3a6b2a", "color2": "#4f8a35", "cells": 16}}}
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Reflect.h"

namespace vk {

struct TextureDesc {
  std::string name;
  std::string kind = "solid";
  Color color = Color::white();
  Color color2 = Color::black();
  int size = 64;  // pixels per side
  int cells = 8;  // pattern repeats per side
  int seed = 0;
  bool vertical = false;
  float radius = 0.25f;  // panel
  float border = 0.04f;  // panel
  Color edge = Color::white();  // panel
  std::string shapes;    // icon
  std::vector<std::uint8_t> image;  // kind image: RGBA bytes, bottom row first
  std::string file;                 // kind file: the path inside the asset folder
  std::filesystem::path path;       // kind file: where it was found (locate)

  void fields(FieldVisitor& v);
  // Empty when the description is usable, else what is wrong with it.
  std::string problem() const;
  // Kind file: finds the file in the asset folder and checks its length; throws
  // std::invalid_argument naming what is wrong.
  void locate(const std::filesystem::path& asset_dir);

  // Texel (x, y) counted from the bottom-left corner.
  Color pixel(int x, int y) const;
  // RGBA bytes, bottom row first.
  std::vector<std::uint8_t> pixels() const;

 private:
  Color panel_pixel(int x, int y) const;
};

}  // namespace vk
