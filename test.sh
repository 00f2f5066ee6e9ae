#!/bin/sh
# Sets up what the tests need, builds everything and runs every test.
set -e
cd "$(dirname "$0")"
start=$(date +%s)
sh tools/deps.sh
# The tests run on the Debug build with the address and undefined-behaviour
# sanitizers, so an overrun, a leak or an undefined operation fails the run;
# QX_SANITIZE=OFF gives the plain Debug build.
QX_SANITIZE="${QX_SANITIZE:-ON}" sh tools/build.sh
BUILD="${QX_BUILD_DIR:-build}"
built=$(date +%s)
# Every test carries its own environment (cmake/qx.cmake QX_TEST_ENV).
cd "$BUILD"
status=0
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@" || status=$?
end=$(date +%s)
echo "test.sh: built in $((built - start)) s, tested in $((end - built)) s, $((end - start)) s in all"
exit $status
