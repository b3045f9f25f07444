#!/usr/bin/env bash
# Sets up a fresh machine and builds Velkor, then plays or tests it.
#   ./velkor.sh play [velkor arguments]   build build/ and start the game
#   ./velkor.sh test                      build build/ and run every test (CI=true adds the
#                                         warnings-as-errors and sanitizer builds, and fuzzing)
#   ./velkor.sh fuzz [seconds]            build build-asan/ and fuzz each target (default 60 s)
#   ./velkor.sh web [port]                build the browser version in build-web/ and serve it
#                                         (default port 8080)
#   ./velkor.sh web-test                  build it and run its test in headless Chromium
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake g++ make pkg-config python3 libsqlite3-dev nlohmann-json3-dev libgtest-dev libgmock-dev
          libbenchmark-dev libbullet-dev libsdl2-dev libgl-dev libgl1-mesa-dri libfreetype-dev libpng-dev
          fonts-dejavu-core xvfb xauth libcurl4-openssl-dev libmpg123-dev icecast2 lame
          libtinygltf-dev clang-14 libclang-rt-14-dev python3-numpy libx11-dev)

# The browser build: emscripten, the Debian sources of the libraries it links (dpkg-dev unpacks
# them), and Chromium for its test.
WEB_PACKAGES=(emscripten dpkg-dev chromium)

# The sanitizer build is clang's, so the fuzz targets are built in it with libFuzzer. At -O1 with
# line tables (what the sanitizers' own guides advise) its tests run four times faster than at -O0
# for a quarter more compile time, and the reports still name file and line.
SANITIZER_BUILD=(-DCMAKE_BUILD_TYPE=Debug -DVELKOR_WERROR=ON -DVELKOR_SANITIZE=ON -DVELKOR_FUZZ=ON -DVELKOR_BENCH=OFF
                 -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14
                 "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1")
FUZZ_TARGETS=(scene_loader catalogue script profile icy_metadata)
# The sanitizer build runs a spread: these whole-world drives take minutes there and run in the
# optimised build; their code paths stay covered by the shorter tests of the same suites.
SANITIZER_SKIP='e2e\.story|StoryContent\.|WeatherScenes\.ASunnyDay|LocationManager\.StoryManagersFollow|e2e\.free_rally|RaceReplay\.|Walkers\.EachMapHas|Courses\.EveryLevelShows.*/(parking|rally)|TrafficLoops\.|SpawnPoints\.|RaceLevels\..*/Championship(7|14|21|28|35|36)([^0-9]|$)|WorldEffects\.StreetLights|WeatherScenes\.StreetLamps|LocationManager\.EachMapKeeps|SceneFixture\.DragTorque'

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}" "$@"; do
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
  local dir=$1; shift
  ctest --test-dir "$dir" --output-on-failure --timeout 600 -j "$(jobs)" "$@"
}

# Seeds taken from the generated assets when fuzzing: they are made by the build, not kept in git.
fuzz_seeds() {
  case $1 in
    scene_loader) find assets/prefabs assets/scenes -name '*.json' -size -64k ;;
    catalogue) find assets -maxdepth 1 -name '*.json' ;;
    script) find tests/e2e -name '*.txt' ;;
  esac
}

# libFuzzer on one target for the given seconds; a crash stops with its input kept in
# <dir>/fuzz/crashes/ (fix it, then add the input to fuzz/regressions/<target>/).
fuzz_one() {
  local dir=$1 seconds=$2 t=$3
  local work=$dir/fuzz/run/$t
  rm -rf "$work/seeds"
  mkdir -p "$work/corpus" "$work/seeds" "$dir/fuzz/crashes"
  fuzz_seeds "$t" | while read -r f; do cp "$f" "$work/seeds/"; done
  local dirs=("$work/corpus" "$work/seeds" "fuzz/seeds/$t")
  [ -d "fuzz/regressions/$t" ] && dirs+=("fuzz/regressions/$t")
  if ! "$dir/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=80000 \
      -print_final_stats=1 -artifact_prefix="$dir/fuzz/crashes/$t-" "${dirs[@]}" >"$work/log" 2>&1; then
    tail -40 "$work/log"
    echo "velkor.sh: fuzz_$t found a fault; its input is in $dir/fuzz/crashes/" >&2
    return 1
  fi
  echo "fuzz_$t: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/log" | grep -o '[0-9]*$') runs in ${seconds} s, no fault"
}

# Every target, as many at once as there are cores to give (each fuzzer is one process).
run_fuzz() {
  local dir=$1 seconds=$2 t running=0 failed=0
  for t in "${FUZZ_TARGETS[@]}"; do
    fuzz_one "$dir" "$seconds" "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$(jobs)" ]; then
      wait -n || failed=1
      running=$((running - 1))
    fi
  done
  while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
  done
  return "$failed"
}

# The browser version: the libraries from web/deps.sh (cached outside the clone), then the game at
# -O2 without debug information.
build_web() {
  local prefix
  # emscripten's JavaScript tools take Debian's node modules (acorn), also under another Node.js.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  prefix=$(VELKOR_JOBS="$(jobs)" web/deps.sh | tail -1)
  emcmake cmake -S . -B build-web -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release -DVELKOR_WEB_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS_RELEASE=-O2 -DCMAKE_CXX_FLAGS_RELEASE=-O2 -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-O2 >/dev/null
  cmake --build build-web -j "$(jobs)"
}

# The browser version and its test in headless Chromium.
web_test() {
  install_missing "${WEB_PACKAGES[@]}"
  build_web
  npm ci --prefix web/test --no-audit --no-fund >/dev/null
  node web/test/browser_test.mjs --build build-web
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
      # Same code as a developer's build, without debug info: a quarter less compile time.
      build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DVELKOR_WERROR=ON
      # The optimised build also races the AI round every event level, not only a spread.
      VELKOR_ALL_LEVELS=1 run_tests build
      build build-asan "${SANITIZER_BUILD[@]}"
      run_tests build-asan -E "$SANITIZER_SKIP"
      run_fuzz build-asan 30
      # Last: about 13 CPU-minutes, most of it the game built again for the browser (the libraries
      # come from the cache after the first run on a machine).
      web_test
    else
      build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
      run_tests build
    fi
    ;;
  fuzz)
    install_missing
    build build-asan "${SANITIZER_BUILD[@]}"
    run_fuzz build-asan "${1:-60}"
    ;;
  web)
    install_missing "${WEB_PACKAGES[@]}"
    build_web
    exec python3 web/serve.py build-web "${1:-8080}"
    ;;
  web-test)
    web_test
    ;;
  *)
    echo "usage: ./velkor.sh play [velkor arguments] | test | fuzz [seconds] | web [port] | web-test" >&2
    exit 2
    ;;
esac
