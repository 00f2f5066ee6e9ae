#!/bin/sh
# Configures and builds everything into build/ (or $QX_BUILD_DIR). The Debug
# build (the default, used by the tests) is built with the address and
# undefined-behaviour sanitizers unless QX_SANITIZE=OFF; other build types
# are built plain.
set -e
cd "$(dirname "$0")/.."
BUILD="${QX_BUILD_DIR:-build}"
JOBS="$(nproc 2>/dev/null || echo 2)"
TYPE="${QX_BUILD_TYPE:-Debug}"
if [ "$TYPE" = "Debug" ]; then
  SANITIZE="${QX_SANITIZE:-ON}"
else
  SANITIZE="${QX_SANITIZE:-OFF}"
fi
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE="$TYPE" -DQX_SANITIZE="$SANITIZE" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
