#!/bin/sh
# Sets up what the tests need, builds everything and runs every test.
set -e
cd "$(dirname "$0")"
sh tools/deps.sh
sh tools/build.sh
BUILD="${QX_BUILD_DIR:-build}"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QX3_HEADLESS=1 QX3_BROADCAST=127.255.255.255
# The game's start-up opens the language file of the built data folder.
export QX3_DATA="$(cd "$BUILD" && pwd)/install/data"
cd "$BUILD"
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
