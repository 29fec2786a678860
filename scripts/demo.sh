#!/usr/bin/env bash
# Builds the example programs and the benchmark if needed (Release, in build/release) and runs each program
# that exists on the bundled molecule data/1aoj.pdb, in a fresh scratch folder that is kept for inspection.
# Installs the compiler and CMake first when they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install_dependencies.sh" build
build="$root/build/release"
molecule="$root/data/1aoj.pdb"

# Program, fixed input file name, arguments.
programs=(
  "norvan_voids 1aoj.pdb"
  "norvan_counter 1jd0.pdb"
  "norvan_evaluator 2obi.pdb"
  "norvan_channel 1jd0.pdb 1.4 2.8"
  "norvan_showcase 1jd0.pdb"
)

present=()
for entry in "${programs[@]}"; do
  read -r name _ <<<"$entry"
  if compgen -G "$root/examples/$name/*.cpp" >/dev/null; then
    present+=("$entry")
  fi
done
if [ ${#present[@]} -eq 0 ]; then
  echo "demo: no example program exists under examples/" >&2
  exit 1
fi

targets=()
for entry in "${present[@]}"; do
  read -r name _ <<<"$entry"
  targets+=(--target "$name")
done
bench_built=0
if compgen -G "$root/bench/*.cpp" >/dev/null; then
  targets+=(--target norvan_bench)
  bench_built=1
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-3}" "${targets[@]}"

scratch=$(mktemp -d "${TMPDIR:-/tmp}/norvan_demo.XXXXXX")
echo "demo: running in $scratch"
failed=0
for entry in "${present[@]}"; do
  read -r name input args <<<"$entry"
  if [ ! -e "$scratch/$input" ]; then
    cp "$molecule" "$scratch/$input"
    if [ "$input" != "1aoj.pdb" ]; then
      echo "demo: $name reads the fixed file $input; the bundled data/1aoj.pdb is copied under that name" \
           "(the entry ${input%.pdb} itself is not bundled)"
    fi
  fi
  echo
  echo "===== $name${args:+ $args}"
  # shellcheck disable=SC2086
  if ! (cd "$scratch" && "$build/$name" ${args:-}); then
    echo "demo: $name failed" >&2
    failed=1
  fi
done
echo
echo "demo: files left in $scratch:"
ls "$scratch"
if [ $bench_built -eq 1 ]; then
  echo
  echo "demo: the benchmark is built too; from $root run e.g. build/release/norvan_bench data/4jsv.pdb"
fi
exit $failed
