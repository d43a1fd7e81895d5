#!/usr/bin/env bash
# Builds the fuzz preset (clang, ASan + UBSan, libFuzzer) and runs every fuzz target for a bounded
# time on a copy of its seed corpus, so the committed corpus never changes.
# Usage: scripts/fuzz.sh [seconds per target]   (default 60; FUZZ_SECONDS works too)
# Crash inputs are kept in build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-${FUZZ_SECONDS:-60}}"

scripts/build.sh fuzz

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

status=0
for source in fuzz/*.cpp; do
  target="$(basename "$source" .cpp)"
  corpus="$work/$target"
  artifacts="build/fuzz/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  if [ -d "fuzz/corpus/$target" ]; then
    cp -r "fuzz/corpus/$target/." "$corpus/"
  fi
  echo "== $target: ${seconds}s"
  if ! "build/fuzz/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$corpus"; then
    echo "== $target FAILED; inputs in $artifacts" >&2
    status=1
  fi
done
exit "$status"
