#!/usr/bin/env bash
# Checks that every library and program folder includes only its own layer and the layers below it:
# foundation < molecule < voronoi < quasitriangulation < channels < examples. Prints each include that
# runs up a layer and fails if there is one. Tests and the benchmark may include any layer.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
layers=(foundation molecule voronoi quasitriangulation channels examples)

rank_of() {
  local i
  for i in "${!layers[@]}"; do
    if [ "${layers[$i]}" = "$1" ]; then echo "$i"; return; fi
  done
  echo -1
}

violations=0
for layer in "${layers[@]}"; do
  [ -d "$root/$layer" ] || continue
  own=$(rank_of "$layer")
  while IFS= read -r hit; do
    file=${hit%%:*}
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^/"]+)\/.*/\1/' <<<"${hit#*:}")
    used=$(rank_of "$target")
    if [ "$used" -gt "$own" ]; then
      echo "upward include in ${file#"$root"/}: $target/ is above $layer/" >&2
      violations=$((violations + 1))
    fi
  done < <(grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^/"]+/' --include='*.h' --include='*.cpp' "$root/$layer" || true)
done

if [ "$violations" -gt 0 ]; then
  echo "layer check: $violations upward include(s)" >&2
  exit 1
fi
echo "layer check: every folder includes only its own layer and those below it"
