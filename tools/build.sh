#!/bin/sh
# Configures and builds everything into build/ (or $QX_BUILD_DIR).
set -e
cd "$(dirname "$0")/.."
BUILD="${QX_BUILD_DIR:-build}"
JOBS="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE="${QX_BUILD_TYPE:-Debug}" >/dev/null
cmake --build "$BUILD" -j "$JOBS"
