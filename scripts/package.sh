#!/usr/bin/env bash
# Builds what a user downloads:
#   scripts/package.sh          the Debian package of the Linux program,
#                               build/package/zantu_<version>_<arch>.deb, built
#                               with Debian's hardening flags
#   scripts/package.sh windows  the Windows program alone in a zip,
#                               build/win32/zantu-<version>-win32.zip
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

case ${1:-deb} in
  deb)
    bash scripts/install-deps.sh package
    build=build/package
    export DEB_BUILD_MAINT_OPTIONS=hardening=+all
    eval "$(dpkg-buildflags --export=sh)"
    export CXXFLAGS="$CPPFLAGS $CXXFLAGS"
    cmake -S . -B $build -DCMAKE_BUILD_TYPE=Release -DZANTU_BUILD_TESTS=OFF >/dev/null
    cmake --build $build -j"$jobs" --target zantu zantu_dist_docs
    (cd $build && cpack -G DEB >/dev/null)
    ls $build/zantu_*.deb
    ;;
  windows)
    bash scripts/install-deps.sh
    build=build/win32
    cmake --preset win32 >/dev/null
    cmake --build $build -j"$jobs" --target zantu
    (cd $build && cpack -G ZIP >/dev/null)
    ls $build/zantu-*-win32.zip
    ;;
  *)
    echo "usage: scripts/package.sh [deb | windows]" >&2
    exit 2
    ;;
esac
