# shellcheck shell=bash
# The Wine environment of the scripts that run Windows programs. Sourcing it
# only defines what follows; nothing starts until one of the functions runs.
#
#   ZANTU_WINE32, ZANTU_WINE64  Wine's loaders; the shipped zantu.exe is 32-bit
#   WINEPREFIX                  exported: build/wineprefix unless set before
#   zantu_wine_locale           the locale the Windows programs are tested in,
#                               ja_JP.UTF-8 (Wine's ANSI code page 932)
#   zantu_locale NAME           makes the locale NAME (SOURCE.CHARSET[@MODIFIER],
#                               as ja_JP.UTF-8 or en_US.UTF-8) where missing and
#                               sets zantu_locale_env=(env LC_ALL=NAME LOCPATH=...):
#                               a command prefixed with "${zantu_locale_env[@]}"
#                               runs in it, with the Wine processes it starts,
#                               and Wine takes its ANSI code page from it
#   zantu_codepage_locales      code page -> the locale Wine takes it from
#   zantu_codepage_env CP       makes that locale where missing and sets
#                               zantu_env=(env LC_ALL=… LOCPATH=…
#                               ZANTU_EXPECTED_ACP=CP), for a test to check by
#   zantu_wine_loader EXE       prints the loader for EXE's machine
#   zantu_require_32bit         succeeds where 32-bit programs start; else says why
#   zantu_wine_for_display [RUNNER...]
#                               the prefix (booted where need be) gets a new
#                               wineserver for $DISPLAY, its system processes
#                               started by a program run as RUNNER... cmd.exe
#   zantu_wine_end              ends the prefix's wineserver, and waits for it
#   zantu_wine_in_x LOCALE COMMAND...
#                               COMMAND (a program, as ctest) in LOCALE, in an X
#                               server of its own (1024x768) with a wineserver
#                               for it; both end with it. Returns COMMAND's status.
#
# The rule for every Wine run (unit tests, end-to-end runs, benchmarks): a
# wineserver serves one X display for its whole life, the DISPLAY that
# zantu_wine_for_display started it with. Wine's desktop process, started by
# the first program that needs it, keeps the display of that program, and
# every window of the server's later programs is made through it: a program
# on another display, or one started with none before it, leaves the windows
# of the others failing (CreateWindowEx). So every Wine program of a run, with
# windows or without, starts with that DISPLAY, and a run on another display
# starts a new server. Which program comes first then makes no difference.
# So, too, one run at a time uses a prefix: runs side by side each need a
# WINEPREFIX of their own (booted on first use).
zantu_root=${BASH_SOURCE[0]%/*}
[[ $zantu_root != "${BASH_SOURCE[0]}" ]] || zantu_root=.
zantu_root=$(cd "$zantu_root/.." && pwd)

ZANTU_WINE32=/usr/lib/wine/wine
ZANTU_WINE64=/usr/lib/wine/wine64

export WINEPREFIX=${WINEPREFIX:-$zantu_root/build/wineprefix}
export WINEDEBUG=-all
# No Mono or Gecko to offer, and no debugger: a program that crashes ends
# instead of leaving Wine's crash window on the screen.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"

# shellcheck disable=SC2034 # (for the scripts that source this)
zantu_wine_locale=ja_JP.UTF-8
# Locales are made in the build folder, not in the system's: the shell's own
# locale stays as it is, and no root is needed.
zantu_locales=$zantu_root/build/locale
zantu_locale_env=()

zantu_locale() {
  local name=$1 source charset modifier='' made
  if [[ $name != ?*.?* ]]; then
    echo "wine-env: '$name' is no locale of the form SOURCE.CHARSET (as ja_JP.UTF-8)" >&2
    return 1
  fi
  source=${name%%.*}
  charset=${name#*.}
  if [[ $charset == *@* ]]; then
    modifier=@${charset#*@}
    charset=${charset%%@*}
  fi
  if [[ ! -d $zantu_locales/$name ]]; then
    # Made aside and moved into place whole: runs side by side may make the
    # same locale at once.
    mkdir -p "$zantu_locales"
    made=$(mktemp -d "$zantu_locales/.$name.XXXXXX")
    if ! localedef -i "$source$modifier" -f "$charset" "$made" >"$made.log" 2>&1; then
      echo "wine-env: cannot make the locale $name in $zantu_locales:" >&2
      tail -3 "$made.log" >&2
      rm -rf "$made" "$made.log"
      return 1
    fi
    mv -T "$made" "$zantu_locales/$name" 2>/dev/null || rm -rf "$made"
    rm -f "$made.log"
  fi
  zantu_locale_env=(env "LC_ALL=$name" "LOCPATH=$zantu_locales")
}

# The locale Wine takes each ANSI code page from (65001, UTF-8, from a
# language that has no ANSI code page of its own: Wine 8 takes none from the
# registry).
declare -gA zantu_codepage_locales=([932]=ja_JP.UTF-8 [1252]=en_US.UTF-8 [936]=zh_CN.UTF-8
  [949]=ko_KR.UTF-8 [65001]=hi_IN.UTF-8)
zantu_codepage_env() {
  local locale=${zantu_codepage_locales[$1]:-}
  [ -n "$locale" ] || { echo "wine-env: no locale known for code page $1" >&2; return 1; }
  zantu_locale "$locale" || return 1
  # shellcheck disable=SC2034 # (for the scripts that source this)
  zantu_env=("${zantu_locale_env[@]}" "ZANTU_EXPECTED_ACP=$1")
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

zantu_runs_32bit() { "$ZANTU_WINE32" --version >/dev/null 2>&1; }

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

zantu_wine_end() {
  timeout 60 wineserver -k 2>/dev/null || : # (fails when none runs)
  timeout 60 wineserver -w
}

# The prefix, booted once. One booted before 32-bit Wine could run has no
# 32-bit system files, and every 32-bit program fails in it (c0000135): it is
# booted anew. (Where 32-bit programs cannot start, zantu_require_32bit says
# so.)
zantu_wine_prefix() {
  local wine32_files=$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll start=$SECONDS
  if [ -f "$WINEPREFIX/system.reg" ] && [ ! -f "$wine32_files" ] && zantu_runs_32bit; then
    echo "wine-env: $WINEPREFIX lacks the 32-bit system files: booting it anew" >&2
    zantu_wine_end
    rm -rf "$WINEPREFIX"
  fi
  [ ! -f "$WINEPREFIX/system.reg" ] || return 0
  mkdir -p "$WINEPREFIX"
  if ! timeout 300 "$ZANTU_WINE64" wineboot -i >"$WINEPREFIX.boot.log" 2>&1 ||
    ! timeout 120 wineserver -w || [ ! -f "$WINEPREFIX/system.reg" ] ||
    { [ ! -f "$wine32_files" ] && zantu_runs_32bit; }; then
    echo "wine-env: booting the Wine prefix $WINEPREFIX failed; its log: $WINEPREFIX.boot.log" >&2
    tail -5 "$WINEPREFIX.boot.log" >&2
    rm -rf "$WINEPREFIX"
    return 1
  fi
  echo "wine-env: Wine prefix $WINEPREFIX booted in $((SECONDS - start)) s" >&2
}

# One wineserver for the programs of a run, so that each starts without
# starting the server and its system processes again; should the run not end
# it, it ends a minute after the last program. Its system processes are
# started here, by a program of our own: started by a test, they would hold
# on to its output, and ctest would wait for them to end.
zantu_wine_for_display() {
  local status=0
  if [ -z "${DISPLAY:-}" ]; then
    echo "wine-env: no DISPLAY: a wineserver is started for the X display its programs use" >&2
    return 1
  fi
  zantu_wine_end
  zantu_wine_prefix || return 1
  wineserver -p60 >/dev/null 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    echo "wine-env: the wineserver for $WINEPREFIX does not start (status $status)" >&2
    return 1
  fi
  "$@" "$ZANTU_WINE64" cmd.exe /c exit </dev/null >/dev/null 2>&1 || {
    echo "wine-env: Wine's cmd.exe does not run in $WINEPREFIX" >&2
    return 1
  }
}

# (A subshell: the X server's variables and the clean-up stay in it.)
zantu_wine_in_x() (
  locale=$1
  shift
  # shellcheck source=tests/e2e/lib.sh
  source "$zantu_root/tests/e2e/lib.sh"
  # shellcheck disable=SC2034 # (read by e2e_start_xvfb)
  e2e_screen=(1024 768)
  logs=$(mktemp -d)
  trap 'zantu_wine_end || :; e2e_stop_x || :; rm -rf "$logs"' EXIT
  zantu_locale "$locale" || exit
  e2e_start_xvfb "$logs" || exit
  zantu_wine_for_display "${zantu_locale_env[@]}" || exit
  status=0
  "${zantu_locale_env[@]}" "$@" || status=$?
  exit "$status"
)
