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

# Any other ANSI code page likewise: "zantu_codepage_env CP" sets the
# command prefix zantu_env to run in the locale Wine takes code page CP from
# (65001, UTF-8, from a language that has no ANSI code page of its own: Wine
# 8 takes none from the registry), with ZANTU_EXPECTED_ACP=CP for a test to
# check it by; the locale is made on first use. "zantu_in_codepage CP
# COMMAND..." runs a command so.
declare -A zantu_codepage_locales=([932]=ja_JP [1252]=en_US [936]=zh_CN [949]=ko_KR [65001]=hi_IN)
zantu_codepage_env() {
  local locale=${zantu_codepage_locales[$1]:-}
  [ -n "$locale" ] || { echo "wine-env: no locale known for code page $1" >&2; return 1; }
  if [ ! -d "$zantu_locales/$locale.UTF-8" ]; then
    localedef -i "$locale" -f UTF-8 "$zantu_locales/$locale.UTF-8" || {
      echo "wine-env: cannot make the $locale.UTF-8 locale in $zantu_locales" >&2
      return 1
    }
  fi
  zantu_env=(env LC_ALL="$locale.UTF-8" "LOCPATH=$zantu_locales" "ZANTU_EXPECTED_ACP=$1")
}
zantu_in_codepage() {
  zantu_codepage_env "$1" || return 1
  shift
  "${zantu_env[@]}" "$@"
}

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

# The prefix. One booted before 32-bit Wine could run has no 32-bit system
# files, and every 32-bit program fails in it (c0000135): boot anew. (Where
# 32-bit programs cannot start, zantu_require_32bit says so.)
zantu_wine32_files=$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll
zantu_runs_32bit() { "$ZANTU_WINE32" --version >/dev/null 2>&1; }
if [ -f "$WINEPREFIX/system.reg" ] && [ ! -f "$zantu_wine32_files" ] && zantu_runs_32bit; then
  echo "wine-env: $WINEPREFIX lacks the 32-bit system files: booting it anew" >&2
  timeout 60 wineserver -k 2>/dev/null || : # (fails when none runs)
  timeout 60 wineserver -w
  rm -rf "$WINEPREFIX"
fi
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  zantu_boot_start=$SECONDS
  if ! timeout 300 "$ZANTU_WINE64" wineboot -i >"$WINEPREFIX.boot.log" 2>&1 ||
    ! timeout 120 wineserver -w || [ ! -f "$WINEPREFIX/system.reg" ] ||
    { [ ! -f "$zantu_wine32_files" ] && zantu_runs_32bit; }; then
    echo "wine-env: booting the Wine prefix $WINEPREFIX failed; its log: $WINEPREFIX.boot.log" >&2
    tail -5 "$WINEPREFIX.boot.log" >&2
    rm -rf "$WINEPREFIX"
    return 1
  fi
  echo "wine-env: Wine prefix $WINEPREFIX booted in $((SECONDS - zantu_boot_start)) s" >&2
fi

# One wineserver for the programs that follow, so that each starts without
# starting the server and its system processes again; it ends a minute after
# the last program. Status 2: one runs already, which serves as well. The
# system processes are started here, by a program of our own: started by a
# test, they would hold on to its output, and ctest would wait for them to
# end, a minute later.
zantu_wineserver() {
  local status=0
  wineserver -p60 2>/dev/null || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 2 ]; then
    echo "wine-env: the wineserver for $WINEPREFIX does not start (status $status)" >&2
    return 1
  fi
  "$ZANTU_WINE64" cmd.exe /c exit </dev/null >/dev/null 2>&1 || {
    echo "wine-env: Wine's cmd.exe does not run in $WINEPREFIX" >&2
    return 1
  }
}
# The same, anew: programs shown on another X display than those before need
# a desktop process of their own.
zantu_wineserver_anew() {
  timeout 60 wineserver -k 2>/dev/null || : # (fails when none runs)
  timeout 60 wineserver -w
  zantu_wineserver
}
zantu_wineserver
