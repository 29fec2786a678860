#!/usr/bin/env bash
# Installs the Debian packages that a command needs and this machine lacks; does nothing (and runs no
# apt-get) when everything is present. Needs root or sudo only when something is missing.
#
#   scripts/install_dependencies.sh build   the compiler and CMake (library, example programs, benchmark)
#   scripts/install_dependencies.sh test    the above, GoogleTest and the reference tools the tests compare with
set -euo pipefail

usage="usage: $0 build|test"
[ $# -eq 1 ] || { echo "$usage" >&2; exit 2; }

# Debian package and the probe that tells whether what the build or the tests use from it is present.
build_packages=(
  "g++|command -v g++"
  "make|command -v make"
  "cmake|command -v cmake && command -v ctest"
)
test_packages=(
  "libgtest-dev|test -e /usr/include/gtest/gtest.h && compgen -G '/usr/lib/*/cmake/GTest/GTestConfig.cmake'"
  "voronota|command -v voronota"
  "qhull-bin|command -v qdelaunay && command -v qconvex"
  "freesasa|command -v freesasa"
  "python3-freesasa|/usr/bin/python3 -c 'import freesasa'"
  "python3-gemmi|/usr/bin/python3 -c 'import gemmi'"
  "libcgal-dev|test -e /usr/include/CGAL/Fixed_alpha_shape_3.h && compgen -G '/usr/lib/*/cmake/CGAL/CGALConfig.cmake'"
  "pymol|command -v pymol && /usr/bin/python3 -c 'import pymol'"
)

case "$1" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
  *) echo "$usage" >&2; exit 2 ;;
esac

missing_packages() {
  local entry
  for entry in "${wanted[@]}"; do
    if ! bash -c "${entry#*|}" >/dev/null 2>&1; then
      echo "${entry%%|*}"
    fi
  done
}

mapfile -t missing < <(missing_packages)
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env)
elif command -v sudo >/dev/null; then
  as_root=(sudo env)
else
  echo "$0: the packages ${missing[*]} are missing; run as root or install sudo" >&2
  exit 1
fi
"${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"

mapfile -t still_missing < <(missing_packages)
if [ ${#still_missing[@]} -gt 0 ]; then
  echo "$0: still missing after installing: ${still_missing[*]}" >&2
  exit 1
fi
