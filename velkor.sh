#!/usr/bin/env bash
# Sets up a fresh machine and builds Velkor, then plays or tests it.
#   ./velkor.sh play [velkor arguments]   build build/ and start the game
#   ./velkor.sh test                      build build/ and run every test (CI=true adds the
#                                         warnings-as-errors and sanitizer builds)
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make pkg-config python3 libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev
          libbenchmark-dev libbullet-dev libsdl2-dev libgl-dev libgl1-mesa-dri libfreetype-dev libpng-dev
          fonts-dejavu-core xvfb xauth libcurl4-openssl-dev libmpg123-dev icecast2 lame
          libtinygltf-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "velkor.sh: installing ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

jobs() { local n; n=$(nproc 2>/dev/null || echo 2); [ "$n" -gt 8 ] && n=8; echo "$n"; }

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G "Unix Makefiles" "$@" >/dev/null
  cmake --build "$dir" -j "$(jobs)"
}

run_tests() {
  local dir=$1
  ctest --test-dir "$dir" --output-on-failure --timeout 600 -j "$(jobs)"
}

cmd=${1:-play}
[ $# -gt 0 ] && shift
case "$cmd" in
  play)
    install_missing
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKOR_BENCH=OFF
    exec build/velkor "$@"
    ;;
  test)
    install_missing
    if [ "${CI:-}" = "true" ]; then
      build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKOR_WERROR=ON
      # The optimised build also races the AI round every event level, not only a spread.
      VELKOR_ALL_LEVELS=1 run_tests build
      build build-asan -DCMAKE_BUILD_TYPE=Debug -DVELKOR_WERROR=ON -DVELKOR_SANITIZE=ON -DVELKOR_BENCH=OFF
      run_tests build-asan
    else
      build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
      run_tests build
    fi
    ;;
  *)
    echo "usage: ./velkor.sh play [velkor arguments] | ./velkor.sh test" >&2
    exit 2
    ;;
esac
