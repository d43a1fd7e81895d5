#!/usr/bin/env bash
# Builds and runs the tests. Usage: scripts/test.sh [preset [ctest arguments...]]
# Presets: default, debug, asan (AddressSanitizer + UBSan), tsan (ThreadSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true

scripts/build.sh "$preset"
ctest --test-dir "build/$preset" --output-on-failure -j "$(nproc)" --timeout 300 "$@"
