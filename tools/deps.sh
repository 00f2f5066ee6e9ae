#!/bin/sh
# Installs the Debian packages that the build, the tests and the game need,
# when any is missing. Runs as root or through sudo.
set -e
PKGS="build-essential cmake pkg-config ccache libsdl2-dev libfreetype-dev libgtest-dev libgmock-dev googletest libbenchmark-dev qt6-base-dev fonts-dejavu-core xvfb xdotool"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q >/dev/null || true
$SUDO apt-get install -y -q --no-install-recommends $missing >/dev/null
