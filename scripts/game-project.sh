#!/usr/bin/env bash
# Installs Corvane into a temporary prefix, builds the separate game project examples/mygame against the
# installed package, and runs the installed player on the game's content until its logic reports ready.
# Usage: scripts/game-project.sh [preset]   (default: default; the preset's build is reused)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

scripts/build.sh "$preset"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"
cmake --install "build/$preset" --prefix "$prefix" >/dev/null

cmake -S examples/mygame -B "$work/mygame" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/mygame" -j "$(nproc)"

# The logic ends the run once ready; the time bound only stops a run that never gets there.
status=0
"$prefix/bin/corvane-player" --content "$work/mygame/content" --seconds 30 --no-colour \
  >"$work/out" 2>"$work/err" </dev/null || status=$?
cat "$work/out" "$work/err"
if [ "$status" -ne 0 ] || ! grep -qF "MyGame ready: Hello from MyGame" "$work/out" ||
  grep -qF "[error]" "$work/err"; then
  echo "The game project did not report ready on the installed player (exit $status)" >&2
  exit 1
fi
echo "The game project built against the installed package and reported ready"
