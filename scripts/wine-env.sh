# shellcheck shell=bash
# Sourced by the scripts that run Windows programs under Wine: the loaders,
# one private prefix booted once, a quiet Wine that starts no debugger, and a
# Japanese locale for Wine's processes alone. Expects DISPLAY to be set
# already when a window is shown. Fails (returns non-zero) when the locale
# cannot be made or the prefix cannot be booted.
zantu_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Wine's loaders: the shipped 32-bit zantu.exe needs the first.
ZANTU_WINE32=/usr/lib/wine/wine
ZANTU_WINE64=/usr/lib/wine/wine64

export WINEPREFIX=${WINEPREFIX:-$zantu_root/build/wineprefix}
export WINEDEBUG=-all
# No Mono or Gecko to offer, and no debugger: a program that crashes ends
# instead of leaving Wine's crash window on the screen.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

# Wine takes its ANSI code page from the locale: a command prefixed with
# "${zantu_japanese[@]}" runs, with the Wine processes it starts, in a
# Japanese one (code page 932). The shell's own locale stays as it is.
zantu_locales=$zantu_root/build/locale
if [ ! -d "$zantu_locales/ja_JP.UTF-8" ]; then
  mkdir -p "$zantu_locales"
  localedef -i ja_JP -f UTF-8 "$zantu_locales/ja_JP.UTF-8" || {
    echo "wine-env: cannot make the ja_JP.UTF-8 locale in $zantu_locales" >&2
    return 1
  }
fi
zantu_japanese=(env LC_ALL=ja_JP.UTF-8 "LOCPATH=$zantu_locales")

# The loader for a Windows program's machine (PE header): 014c is i386.
zantu_wine_loader() {
  local pe machine
  pe=$(od -An -tu4 -j60 -N4 "$1" | tr -d ' ')
  machine=$(od -An -tx2 -j$((pe + 4)) -N2 "$1" | tr -d ' ')
  case $machine in
    014c) echo "$ZANTU_WINE32" ;;
    8664) echo "$ZANTU_WINE64" ;;
    *) echo "wine-env: $1 is for machine '$machine', neither i386 nor x86-64" >&2; return 1 ;;
  esac
}

# Succeeds when 32-bit programs start here; otherwise says why, in one line.
zantu_require_32bit() {
  local why
  if [ ! -x "$ZANTU_WINE32" ]; then
    why="Debian's 32-bit Wine (wine32:i386) is not installed"
  elif why=$("$ZANTU_WINE32" --version 2>&1); then
    return 0
  elif [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
    why="32-bit Wine fails under the qemu emulator registered for it: ${why//$'\n'/ }"
  else
    why="this kernel runs no 32-bit code and no emulator is registered for it with binfmt_misc"
  fi
  echo "32-bit Windows programs cannot start: $why (scripts/install-deps.sh, as root, sets it up)" >&2
  return 1
}

# The prefix. One booted before the 32-bit Wine was there has no 32-bit
# system files, and every 32-bit program fails in it (c0000135): boot anew.
zantu_wine32_files=$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll
if [ -f "$WINEPREFIX/system.reg" ] && [ -x "$ZANTU_WINE32" ] && [ ! -f "$zantu_wine32_files" ]; then
  echo "wine-env: $WINEPREFIX lacks the 32-bit system files: booting it anew" >&2
  timeout 60 wineserver -k 2>/dev/null || : # (fails when none runs)
  rm -rf "$WINEPREFIX"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  zantu_boot_start=$SECONDS
  if ! timeout 300 "$ZANTU_WINE64" wineboot -i >"$WINEPREFIX.boot.log" 2>&1 ||
    ! timeout 120 wineserver -w || [ ! -f "$WINEPREFIX/system.reg" ] ||
    { [ -x "$ZANTU_WINE32" ] && [ ! -f "$zantu_wine32_files" ]; }; then
    echo "wine-env: booting the Wine prefix $WINEPREFIX failed; its log: $WINEPREFIX.boot.log" >&2
    tail -5 "$WINEPREFIX.boot.log" >&2
    rm -rf "$WINEPREFIX"
    return 1
  fi
  echo "wine-env: Wine prefix $WINEPREFIX booted in $((SECONDS - zantu_boot_start)) s" >&2
fi

# One wineserver for the programs that follow, so that each starts without
# starting the server again; it ends a minute after the last one. Status 2:
# one runs already, which serves as well.
zantu_status=0
wineserver -p60 2>/dev/null || zantu_status=$?
if [ "$zantu_status" -ne 0 ] && [ "$zantu_status" -ne 2 ]; then
  echo "wine-env: the wineserver for $WINEPREFIX does not start (status $zantu_status)" >&2
  return 1
fi
