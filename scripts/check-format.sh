#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it with the repo's .clang-format,
# and names each place. Changes nothing; `clang-format-14 -i <file>` formats a file.
# Usage: scripts/check-format.sh [file...]   (default: every tracked .h and .cpp file)
# The version is pinned: another clang-format release formats some constructs differently.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
formatter=clang-format-14

if ! command -v "$formatter" >/dev/null; then
  "$root/scripts/deps.sh"
fi

# Files named on the command line are taken from where the script was started.
if [ $# -eq 0 ]; then
  cd "$root"
  mapfile -d '' -t tracked < <(git ls-files -z -- '*.h' '*.cpp')
  set -- "${tracked[@]}"
fi

if ! printf '%s\0' "$@" | xargs -0 -r -n 24 -P "$(nproc)" "$formatter" --dry-run --Werror; then
  echo "Some files are not formatted as .clang-format asks; $formatter -i <file> formats one." >&2
  exit 1
fi
