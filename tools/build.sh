#!/bin/sh
# Configures and builds everything into build/ (or $QX_BUILD_DIR).
# QX_SANITIZE=ON builds the Debug build with the address and
# undefined-behaviour sanitizers (test.sh asks for it); by default a build
# is plain, and a Release build always is. QX_JOBS sets the job count.
set -e
cd "$(dirname "$0")/.."
BUILD="${QX_BUILD_DIR:-build}"
JOBS="${QX_JOBS:-$(nproc 2>/dev/null || echo 2)}"
TYPE="${QX_BUILD_TYPE:-Debug}"
SANITIZE="${QX_SANITIZE:-OFF}"
[ "$TYPE" = "Debug" ] || SANITIZE=OFF
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE="$TYPE" -DQX_SANITIZE="$SANITIZE" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
