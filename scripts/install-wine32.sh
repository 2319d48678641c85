#!/usr/bin/env bash
# Makes 32-bit Windows programs start under Wine: Debian's 32-bit Wine, and,
# where the kernel runs no 32-bit code itself, qemu's user-mode emulator
# registered with binfmt_misc for 32-bit x86 programs, so that the kernel
# hands each of them (Wine's loader and every process it starts) to qemu.
#
# The emulator is qemu 10 from bookworm-backports (its package qemu-user,
# statically linked from 9.1 on): bookworm's own 7.2 cannot run Wine (the
# preloader gets too little address space, threads running at once crash).
# Nothing else comes from backports.
#
# Idempotent; run as root (or with sudo) by scripts/install-deps.sh. Needs no
# systemd: the handler is registered by hand, and again after every boot.
#
#   scripts/install-wine32.sh            as above: qemu only where it is needed
#   scripts/install-wine32.sh --qemu     qemu registered even where the kernel
#                                        runs 32-bit code itself, to try the
#                                        emulated path on such a machine; the
#                                        handler stays (install-deps.sh keeps
#                                        it) until it is removed with
#   scripts/install-wine32.sh --no-qemu  the handler removed again: 32-bit
#                                        programs run as the kernel runs them,
#                                        or not at all where it runs none. qemu
#                                        stays installed.
#
# The handler is the kernel's, shared by every process of the machine (of its
# user namespace, where binfmt_misc is mounted there anew): programs already
# running keep their way, the ones started afterwards take the new one.
set -euo pipefail

mode=auto
case ${1:-} in
  "") ;;
  --qemu) mode=qemu ;;
  --no-qemu) mode=native ;;
  *) echo "usage: $0 [--qemu | --no-qemu]" >&2; exit 2 ;;
esac

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
apt_get() {
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 -q "$@"
}
installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

wine32=/usr/lib/wine/wine
qemu=/usr/bin/qemu-i386
binfmt=/proc/sys/fs/binfmt_misc
handler=$binfmt/qemu-i386

# --- Debian's 32-bit Wine ----------------------------------------------------
if ! installed wine32:i386 || ! installed wine32-preloader:i386; then
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    echo "Adding the i386 architecture"
    $sudo dpkg --add-architecture i386
  fi
  echo "Installing: wine32:i386 wine32-preloader:i386"
  apt_get update
  apt_get install -y --no-install-recommends wine32:i386 wine32-preloader:i386
fi

# --- the handler removed, on request --------------------------------------------
if [ "$mode" = native ]; then
  if [ -e "$handler" ]; then
    echo -1 | $sudo tee "$handler" >/dev/null
    echo "Removed the qemu handler for 32-bit x86 programs from binfmt_misc"
  fi
  if version=$("$wine32" --version 2>&1); then
    echo "32-bit Wine ($version) runs as the kernel runs it"
  else
    echo "32-bit Wine does not start without qemu here: this kernel runs no 32-bit code" >&2
    echo "(scripts/install-wine32.sh with no option registers qemu again)" >&2
  fi
  exit 0
fi

# --- does the kernel run it itself? --------------------------------------------
# Asked only while no handler of ours is there: with one, qemu answers.
if [ "$mode" = auto ] && [ ! -e "$handler" ] && "$wine32" --version >/dev/null 2>&1; then
  exit 0
fi

# --- qemu 10 from bookworm-backports, and nothing else from there -------------
if ! installed qemu-user || ! dpkg --compare-versions \
  "$(dpkg-query -W -f='${Version}' qemu-user)" ge 1:10; then
  echo "Installing qemu's user-mode emulator from bookworm-backports, to run 32-bit code"
  $sudo tee /etc/apt/sources.list.d/zantu-bookworm-backports.sources >/dev/null <<'EOF'
# For qemu-user alone (see zantu-bookworm-backports in preferences.d).
Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  $sudo tee /etc/apt/preferences.d/zantu-bookworm-backports >/dev/null <<'EOF'
# zantu needs qemu 10's user-mode emulator to run 32-bit Wine; nothing else
# is taken from bookworm-backports.
Package: qemu-user
Pin: release n=bookworm-backports
Pin-Priority: 990

Package: *
Pin: release n=bookworm-backports
Pin-Priority: -1
EOF
  apt_get update
  apt_get install -y --no-install-recommends qemu-user
fi

# --- the handler ----------------------------------------------------------------
if [ ! -e "$binfmt/register" ]; then
  $sudo mount -t binfmt_misc binfmt_misc "$binfmt"
fi
if [ ! -e "$handler" ]; then
  # 32-bit little-endian x86 ELF executables and shared objects (e_type 2 or
  # 3, e_machine 3). F: the kernel opens qemu now, so the handler works in
  # any mount namespace and chroot.
  magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  echo ":qemu-i386:M::$magic:$mask:$qemu:F" | $sudo tee "$binfmt/register" >/dev/null
  echo "Registered $qemu with binfmt_misc for 32-bit x86 programs"
fi
grep -qx enabled "$handler" || { echo "$handler is disabled" >&2; exit 1; }

version=$("$wine32" --version 2>&1) || {
  echo "32-bit Wine does not start through $qemu: $version" >&2
  exit 1
}
echo "32-bit Wine ($version) runs through $("$qemu" --version | head -1)"
