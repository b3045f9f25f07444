#!/usr/bin/env bash
# Builds the libraries the game links for the browser from Debian's source packages with the
# emscripten toolchain, once: the result is cached outside the clone, keyed by the emscripten
# version, the source packages' versions and this script, so a fresh clone reuses it.
#   web/deps.sh            prints the prefix (include/, lib/) on its last line
# VELKOR_WEB_CACHE moves the cache (default ~/.cache/velkor/web).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=${VELKOR_WEB_CACHE:-$HOME/.cache/velkor/web}
PACKAGES=(zlib libpng1.6 freetype sqlite3 bullet libsdl2 tinygltf libstb nlohmann-json3)
jobs=${VELKOR_JOBS:-3}

# `apt-get source` needs a deb-src entry for the suites the machine installs from.
ensure_sources() {
  apt-get source --print-uris -qq zlib >/dev/null 2>&1 && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  sed -e 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    $sudo tee /etc/apt/sources.list.d/velkor-src.sources >/dev/null
  $sudo apt-get update -qq
}

ensure_sources
versions=$(for p in "${PACKAGES[@]}"; do apt-get source --print-uris -qq "$p" | grep -o "[^/ ']*\.dsc" | head -1; done)
key=$( { emcc --version | head -1; echo "$versions"; cat "$0"; } | sha256sum | cut -c1-16)
prefix=$cache/$key
if [ -f "$prefix/done" ]; then
  echo "$prefix"
  exit 0
fi
rm -rf "$prefix"
mkdir -p "$prefix/include" "$prefix/lib" "$prefix/src"
src=$prefix/src
cd "$src"
for p in "${PACKAGES[@]}"; do
  apt-get source -qq --download-only "$p" >/dev/null 2>&1 || apt-get source -qq --download-only "$p"
done
for dsc in *.dsc; do dpkg-source --no-check -x "$dsc" >/dev/null; done
dir() { find "$src" -maxdepth 1 -type d -name "$1-*" | head -1; }

CFLAGS="-O2"
# archive NAME "FLAGS" FILE...: compiles C sources into one static library, a few at a time.
archive() {
  local name=$1 flags=$2; shift 2
  local objs=() f
  mkdir -p "$src/obj/$name"
  for f in "$@"; do objs+=("$src/obj/$name/$(basename "${f%.*}").o"); done
  for f in "$@"; do printf '%s\n%s\n' "$f" "$src/obj/$name/$(basename "${f%.*}").o"; done |
    xargs -P "$jobs" -n 2 sh -c 'emcc '"$CFLAGS $flags"' -c "$0" -o "$1"'
  emar rcs "$prefix/lib/lib$name.a" "${objs[@]}"
}

# zlib and libpng: a handful of C files each, no configure step needed.
z=$(dir zlib)
# What zlib's own configure would settle for a POSIX system.
sed -i -e 's/^#ifdef HAVE_UNISTD_H.*/#if 1/' -e 's/^#ifdef HAVE_STDARG_H.*/#if 1/' "$z/zconf.h"
archive z "" "$z"/*.c
cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
png=$(dir libpng1.6)
cp "$png/scripts/pnglibconf.h.prebuilt" "$png/pnglibconf.h"
archive png "-I$prefix/include -DPNG_ARM_NEON_OPT=0 -DPNG_INTEL_SSE_OPT=0" \
  $(ls "$png"/png*.c | grep -v -e pngtest.c -e pngwin)
cp "$png/png.h" "$png/pngconf.h" "$png/pnglibconf.h" "$prefix/include/"

# SQLite: the amalgamation is made with the host's tools, then compiled for the browser.
sq=$(dir sqlite3)
(cd "$sq" && ./configure -q >/dev/null && make -s sqlite3.c >/dev/null)
archive sqlite3 "-DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0" "$sq/sqlite3.c"
cp "$sq/sqlite3.h" "$prefix/include/"

cmake_build() {
  local source=$1; shift
  emcmake cmake -S "$source" -B "$source/build-web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >/dev/null
  cmake --build "$source/build-web" -j "$jobs" >/dev/null
  cmake --install "$source/build-web" >/dev/null
}

# FreeType's gzip reader on our zlib: without it FreeType builds a copy of zlib of its own.
cmake_build "$(dir freetype)" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
cmake_build "$(dir bullet)" -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF \
  -DBUILD_EXTRAS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF -DINSTALL_LIBS=ON \
  -DUSE_GRAPHICAL_BENCHMARK=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF
cmake_build "$(dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON

# tinygltf's loader with stb_image for the models' embedded pictures; nlohmann-json is headers.
cmake_build "$(dir nlohmann-json3)" -DJSON_BuildTests=OFF -DJSON_Install=ON
gltf=$(dir tinygltf)
stb=$(dir libstb)
cp "$stb/stb_image.h" "$stb/stb_image_write.h" "$gltf/tiny_gltf.h" "$prefix/include/"
printf '#define TINYGLTF_IMPLEMENTATION\n#define STB_IMAGE_IMPLEMENTATION\n#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <tiny_gltf.h>\n' \
  >"$src/tiny_gltf.cc"
em++ -O2 -std=c++17 -I"$prefix/include" -c "$src/tiny_gltf.cc" -o "$src/tiny_gltf.o"
emar rcs "$prefix/lib/libtinygltf.a" "$src/tiny_gltf.o"
mkdir -p "$prefix/lib/cmake/TinyGLTF"
cat >"$prefix/lib/cmake/TinyGLTF/TinyGLTFConfig.cmake" <<'EOF'
if(NOT TARGET TinyGLTF::TinyGLTF)
  add_library(TinyGLTF::TinyGLTF STATIC IMPORTED)
  set_target_properties(TinyGLTF::TinyGLTF PROPERTIES
    IMPORTED_LOCATION "${CMAKE_CURRENT_LIST_DIR}/../../libtinygltf.a"
    INTERFACE_INCLUDE_DIRECTORIES "${CMAKE_CURRENT_LIST_DIR}/../../../include")
endif()
EOF

rm -rf "$src"
touch "$prefix/done"
echo "$prefix"
