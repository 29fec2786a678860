#!/usr/bin/env bash
# Builds and runs every test twice: an optimised build, then a build under AddressSanitizer and
# UndefinedBehaviorSanitizer. Installs the compiler, CMake, GoogleTest and the reference tools first when
# they are missing. A test that skips for want of a reference tool fails here. Fails on any failure or report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install_dependencies.sh" test
"$root/scripts/check_layers.sh" "$root"
jobs=${JOBS:-$(nproc)}
export NORVAN_REQUIRE_REFERENCE_TOOLS=1

run_suite() {
  local dir=$1; shift
  cmake -S "$root" -B "$dir" -DBUILD_TESTING=ON "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

run_suite "$root/build/release" -DCMAKE_BUILD_TYPE=Release
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite "$root/build/sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNORVAN_SANITIZE=ON
echo "all tests passed"
