#!/usr/bin/env bash
# Installs what the build needs, configures a preset and builds it. Under CI (CI set, as CI services do)
# warnings are errors; elsewhere the build folder keeps whatever was configured.
# Usage: scripts/build.sh [preset]   (default: default)
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

options=()
case "${CI:-}" in
  "" | 0 | false) ;;
  *) options+=(-DCORVANE_WARNINGS_AS_ERRORS=ON) ;;
esac

scripts/deps.sh
cmake --preset "$preset" "${options[@]}" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
