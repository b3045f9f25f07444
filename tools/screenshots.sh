#!/usr/bin/env bash
# Retakes every picture of docs/screenshots/: each tools/screenshots/NAME.txt is a script the
# window mode runs on a fresh profile, ending in docs/screenshots/NAME.png. Runs under xvfb-run
# (Mesa's software renderer) unless a display is given with DISPLAY=... SCREENSHOT_DISPLAY=1.
#   tools/screenshots.sh [NAME ...]   (default: all)   BUILD=dir picks the build (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD:-build}
[ -x "$build/velkor" ] || { echo "screenshots.sh: no $build/velkor; build it first" >&2; exit 1; }
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in tools/screenshots/*.txt; do names+=("$(basename "$f" .txt)"); done
fi

export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}  # no sound card needed for pictures
profiles=$(mktemp -d)
trap 'rm -rf "$profiles"' EXIT
mkdir -p docs/screenshots
for name in "${names[@]}"; do
  script=tools/screenshots/$name.txt
  [ -f "$script" ] || { echo "screenshots.sh: no $script" >&2; exit 1; }
  run=("$build/velkor" --seed 1 --offline --profile "$profiles/$name.db" --script "$script"
       --screenshot "docs/screenshots/$name.png")
  if [ -n "${SCREENSHOT_DISPLAY:-}" ]; then
    "${run[@]}"
  else
    xvfb-run -a -s "-screen 0 1280x720x24" "${run[@]}"
  fi
  echo "docs/screenshots/$name.png"
done
