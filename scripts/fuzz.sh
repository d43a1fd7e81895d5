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

# The targets run side by side, each on one core, so the whole run takes about one target's time.
# Each writes to its own log, shown once it ends.
run_target() {
  local target="$1" corpus="$work/$1" artifacts="build/fuzz/artifacts/$1"
  mkdir -p "$corpus" "$artifacts"
  if [ -d "fuzz/corpus/$target" ]; then
    cp -r "fuzz/corpus/$target/." "$corpus/"
  fi
  "build/fuzz/bin/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" >"$work/$target.log" 2>&1
}

pids=()
targets=()
for source in fuzz/*.cpp; do
  target="$(basename "$source" .cpp)"
  targets+=("$target")
  run_target "$target" &
  pids+=("$!")
done

status=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    echo "== $target: ${seconds}s, no failure"
    grep -E '^(stat::number_of_executed_units|Done )' "$work/$target.log" || true
  else
    cat "$work/$target.log"
    echo "== $target FAILED; inputs in build/fuzz/artifacts/$target" >&2
    status=1
  fi
done
exit "$status"
