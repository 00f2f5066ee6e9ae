#!/bin/sh
# Sets up, builds and opens the database editor on the shipped world.
set -e
cd "$(dirname "$0")"
sh tools/deps.sh
QX_BUILD_TYPE=Release sh tools/build.sh
BUILD="${QX_BUILD_DIR:-build}"
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  echo "edit.sh: no display found (DISPLAY is not set), so the editor's window cannot open."
  exit 1
fi
cd "$BUILD/install/editor"
exec ./qx0001ed "$@"
