#!/usr/bin/env bash
# Builds and runs every test. Usage: scripts/test.sh [preset]   (default, debug, asan, tsan)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

scripts/deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --test-dir "build/$preset" --output-on-failure -j "$(nproc)" --timeout 300
