#!/usr/bin/env bash
# Installs what zantu needs to build, run and test, from Debian's packages.
# Installs nothing when everything is already there.
#
#   scripts/install-deps.sh           everything
#   scripts/install-deps.sh package   only what building the Debian package needs
set -euo pipefail

packages=(
  # build
  cmake g++ make pkg-config clang-format-14 libgtest-dev libbenchmark-dev
  # the Linux window
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-ipafont-gothic fonts-dejavu-core
  # drawing the art again
  python3 python3-pil
  # end-to-end runs in a real X server
  xvfb xauth xdotool x11-utils x11-xserver-utils xclip openbox imagemagick
  # ... and under a headless Wayland compositor, with Qt's Wayland plugin;
  # libwayland-dev for the small client that gives its seat a pointer
  sway swaybg xwayland grim wtype wl-clipboard qt6-wayland libwayland-dev
  # the window as a screen reader reads it: a D-Bus session, the AT-SPI bus
  at-spi2-core python3-pyatspi dbus dbus-x11
  # the Windows program, and Wine to run it
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine wine64 locales
  # sanitizers and fuzzing
  clang libclang-rt-14-dev
  # bench/run.sh: the start-up watcher and the bare X window
  libx11-dev
  # the Debian package and the checks of what it installs
  dpkg-dev file desktop-file-utils appstream lintian
  # the web page: emscripten, Node.js for its tests, Chromium to drive it
  emscripten nodejs chromium
)
if [ "${1:-}" = package ]; then
  packages=(cmake g++ make pkg-config qt6-base-dev libgl-dev fonts-ipafont-gothic dpkg-dev file)
fi

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# npm installs the browser tests' one package (tests/web/package-lock.json).
# Some builds of Node.js bring their own npm; Debian's comes as a package.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 \
    install -y -q --no-install-recommends "${missing[@]}"
fi

# The shipped Windows program is 32-bit: Debian's 32-bit Wine, and an
# emulator for it where the kernel runs no 32-bit code.
[ "${1:-}" = package ] || bash "$(dirname "$0")/install-wine32.sh"
