#!/usr/bin/env bash
# Builds everything and runs the player on the sample content. Extra arguments go to the player,
# for example: scripts/run-player.sh --frames 600
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh
exec build/default/bin/corvane-player "$@"
