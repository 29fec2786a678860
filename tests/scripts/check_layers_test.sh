#!/usr/bin/env bash
# Runs scripts/check_layers.sh on a tiny tree with one file per layer: it passes while every include runs
# down or sideways (tests and the benchmark may include anything), and fails, naming the file, on each
# planted include that runs up a layer.
set -euo pipefail
source_root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
check="$source_root/scripts/check_layers.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/norvan_layer_check.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0

make_tree() {
  local tree=$1
  rm -rf "$tree"
  mkdir -p "$tree"/{foundation,molecule,voronoi/edgetracing,quasitriangulation/model,channels,examples/norvan_x}
  mkdir -p "$tree"/{tests/support,bench}
  printf '#pragma once\n#include <vector>\n' >"$tree/foundation/Point.h"
  printf '#include "foundation/Point.h"\n#include "Local.h"\n' >"$tree/molecule/Atom.h"
  printf '#include "molecule/Atom.h"\n#include "voronoi/Cell.h"\n' >"$tree/voronoi/edgetracing/Tracer.cpp"
  printf '#include "voronoi/edgetracing/Tracer.h"\n' >"$tree/quasitriangulation/model/Model.cpp"
  printf '  #  include "quasitriangulation/model/Model.h"\n' >"$tree/channels/Channel.h"
  printf '#include "channels/Channel.h"\n#include "foundation/Point.h"\n' >"$tree/examples/norvan_x/main.cpp"
  printf '#include "examples/norvan_x/main.h"\n' >"$tree/tests/support/Helper.cpp"
  printf '#include "channels/Channel.h"\n' >"$tree/bench/Bench.cpp"
}

expect_pass() {
  local tree=$1 what=$2
  if ! "$check" "$tree" >"$scratch/out" 2>&1; then
    echo "FAIL: $what: the check failed on a sound tree:"; cat "$scratch/out"
    failures=$((failures + 1))
  fi
}

expect_failure_naming() {
  local tree=$1 file=$2 what=$3
  if "$check" "$tree" >"$scratch/out" 2>&1; then
    echo "FAIL: $what: the check passed"; cat "$scratch/out"
    failures=$((failures + 1))
  elif ! grep -q "upward include in $file" "$scratch/out"; then
    echo "FAIL: $what: the report does not name $file:"; cat "$scratch/out"
    failures=$((failures + 1))
  fi
}

tree="$scratch/tree"
make_tree "$tree"
expect_pass "$tree" "tiny tree"

# File that gets the include, the planted line.
plants=(
  'foundation/Point.h|#include "molecule/Atom.h"'
  'molecule/Atom.h|#include "examples/norvan_x/main.h"'
  'voronoi/edgetracing/Tracer.cpp|#include "quasitriangulation/model/Model.h"'
  'quasitriangulation/model/Model.cpp|# include "channels/Channel.h"'
  'channels/Channel.h|	#include "examples/norvan_x/main.h"'
)
for plant in "${plants[@]}"; do
  file=${plant%%|*}
  line=${plant#*|}
  make_tree "$tree"
  printf '%s\n' "$line" >>"$tree/$file"
  expect_failure_naming "$tree" "$file" "$line in $file"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures layer check case(s) failed"
  exit 1
fi
echo "layer check: passes on the sound tree and fails on each of ${#plants[@]} upward includes"
