#!/bin/sh
# Sets up, builds and starts the game in a window on our generated world.
set -e
cd "$(dirname "$0")"
sh tools/deps.sh
QX_BUILD_TYPE=Release sh tools/build.sh
BUILD="${QX_BUILD_DIR:-build}"
# The set-up of the fresh install: the registry stand-in names this install
# tree ("Location") and its version ("Version"), which the game and the
# update installer read.
"$BUILD/tools/register_install/register_install" "$BUILD/install"
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ] && [ "$SDL_VIDEODRIVER" != "dummy" ]; then
  echo "play.sh: no display found (DISPLAY is not set), so the game window cannot open."
  exit 1
fi
cd "$BUILD/install"
exec ./qx0001 -windowed "$@"
