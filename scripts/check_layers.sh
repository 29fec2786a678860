#!/usr/bin/env bash
# Checks that every library and program folder includes only its own layer and the layers below it:
# foundation < molecule < voronoi < quasitriangulation < channels < examples. Prints each include that
# runs up a layer and fails if there is one. Tests and the benchmark may include any layer.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
layers=(foundation molecule voronoi quasitriangulation channels examples)

folders=()
for layer in "${layers[@]}"; do
  [ -d "$root/$layer" ] && folders+=("$layer")
done

violations=0
if [ ${#folders[@]} -gt 0 ]; then
  violations=$(cd "$root" &&
    { grep -rHE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^/"]+/' --include='*.h' --include='*.cpp' \
        "${folders[@]}" || true; } |
    awk -v order="${layers[*]}" '
      BEGIN { n = split(order, names, " "); for (i = 1; i <= n; ++i) rank[names[i]] = i }
      {
        file = substr($0, 1, index($0, ":") - 1)
        line = substr($0, index($0, ":") + 1)
        split(file, parts, "/")
        sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]+"/, "", line)
        target = substr(line, 1, index(line, "/") - 1)
        if ((target in rank) && rank[target] > rank[parts[1]]) {
          printf "upward include in %s: %s/ is above %s/\n", file, target, parts[1] > "/dev/stderr"
          ++count
        }
      }
      END { print count + 0 }')
fi

if [ "$violations" -gt 0 ]; then
  echo "layer check: $violations upward include(s)" >&2
  exit 1
fi
echo "layer check: every folder includes only its own layer and those below it"
