#!/bin/sh
# Sets up what the tests need, builds everything and runs every test.
set -e
cd "$(dirname "$0")"
sh tools/deps.sh
# The tests run on the Debug build with the address and undefined-behaviour
# sanitizers, so an overrun, a leak or an undefined operation fails the run;
# QX_SANITIZE=OFF gives the plain Debug build.
QX_SANITIZE="${QX_SANITIZE:-ON}" sh tools/build.sh
BUILD="${QX_BUILD_DIR:-build}"
# Every test carries its own environment (cmake/qx.cmake QX_TEST_ENV).
cd "$BUILD"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
