#!/bin/sh
# Installs the Debian packages Lanthorn needs, if any are missing. Works as root and through sudo.
#   install-deps.sh            what building the program needs
#   install-deps.sh --package  and what building its Debian package needs
#   install-deps.sh --demo     and the MUSH server of the practice world
#   install-deps.sh --tests    and everything the tests use
set -eu

packages="cmake ninja-build g++ make qt6-base-dev zlib1g-dev libisal-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev"
# Speech: Qt's text-to-speech module with its plugin for speech-dispatcher, the service and a voice.
# The module's header includes QtQmlIntegration, which Debian 12 ships only in qt6-declarative-dev.
packages="$packages qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher"
packages="$packages speech-dispatcher-espeak-ng espeak-ng"
# dpkg-shlibdeps computes the package's dependencies.
package_tools="dpkg-dev"
demo_server="tinymux"
case "${1:-}" in
  --package) packages="$packages $package_tools" ;;
  --demo) packages="$packages $demo_server" ;;
  --tests)
    # clang with libFuzzer for the fuzz targets, a font for the offscreen window tests, the
    # validators of the desktop files and the package, the practice world's server, and the
    # accessibility bus with its Python client for walking the running program as a screen
    # reader does (under a virtual display).
    packages="$packages clang libclang-rt-dev fonts-dejavu-core desktop-file-utils appstream lintian"
    packages="$packages at-spi2-core python3-pyatspi dbus xvfb"
    packages="$packages $package_tools $demo_server" ;;
esac

missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=""
else
  SUDO="sudo"
fi
$SUDO apt-get update
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
