#!/bin/sh
# Sets up what the tests need, builds everything and runs every test.
set -e
cd "$(dirname "$0")"
sh tools/deps.sh
# QX_SANITIZE=ON runs the tests on the Debug build with the address and
# undefined-behaviour sanitizers, so an overrun fails the run.
QX_SANITIZE="${QX_SANITIZE:-OFF}" sh tools/build.sh
BUILD="${QX_BUILD_DIR:-build}"
# Every test carries its own environment (cmake/qx.cmake QX_TEST_ENV).
cd "$BUILD"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
