#!/usr/bin/env bash
# Builds everything and runs the player on the sample content. Extra arguments go to the player,
# for example: scripts/run-player.sh --frames 600
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
exec build/default/bin/corvane-player "$@"
