#!/usr/bin/env bash
# Fails on an include that breaks the layering: the engine includes nothing of the framework or the
# launcher, the framework nothing of the launcher, and a layer's private headers (src/private/<layer>/)
# are included by that layer and its own tests alone. Checks src/, tests/<layer>/ and tests/support/.
# Usage: scripts/check-layers.sh [repository root]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Every include of the checked folders, as "layer<TAB>file:line:text"; tests/support/ itself serves
# every layer, so it stands on the engine alone.
includes() {
  local layer folder
  for layer in engine corvane launcher; do
    for folder in "src/$layer" "src/private/$layer" "tests/$layer" "tests/support/$layer"; do
      if [ -d "$folder" ]; then
        grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' "$folder" |
          sed "s/^/$layer\t/" || true
      fi
    done
  done
  grep -rnE --include='*.h' --include='*.cpp' --exclude-dir=corvane --exclude-dir=launcher \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' tests/support | sed "s/^/engine\t/" || true
}

private_headers="$(cd src/private 2>/dev/null && find . -name '*.h' | sed 's|^\./||' || true)"

includes | awk -F'\t' -v private="$private_headers" '
  BEGIN {
    rank["engine"] = 0; rank["corvane"] = 1; rank["launcher"] = 2
    n = split(private, list, "\n")
    for (i = 1; i <= n; i++) if (list[i] != "") isPrivate[list[i]] = 1
  }
  {
    layer = $1; where = $2
    target = where
    sub(/^[^:]*:[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*["<]/, "", target)
    sub(/[">].*$/, "", target)
    sub(/:[[:space:]]*#.*$/, "", where)
    used = target; sub(/\/.*$/, "", used)
    if (used == "private") {
      print where ": includes " target ": private headers are included by their path under src/private/"
      failures++
    } else if ((used in rank) && rank[used] > rank[layer]) {
      print where ": the " layer " layer includes " target ", of the " used " layer above it"
      failures++
    } else if ((target in isPrivate) && used != layer) {
      print where ": the " layer " layer includes " target ", a private header of the " used " layer"
      failures++
    }
  }
  END {
    if (failures > 0) { print failures " include(s) break the layering"; exit 1 }
    print "Layers: every include goes to its own layer or one below"
  }'
