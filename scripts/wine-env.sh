# Sourced by the scripts that run Windows programs under Wine: a private
# prefix, a Japanese locale (so that the ANSI code page is 932) and a quiet,
# prompt-free Wine. Expects DISPLAY to be set already when a window is shown.
zantu_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${WINEPREFIX:-$zantu_root/build/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LOCPATH=$zantu_root/build/locale
if [ ! -d "$LOCPATH/ja_JP.UTF-8" ]; then
  mkdir -p "$LOCPATH"
  localedef -i ja_JP -f UTF-8 "$LOCPATH/ja_JP.UTF-8" >/dev/null 2>&1 || true
fi
# (bash itself cannot load a locale from LOCPATH and would say so.)
{ export LC_ALL=ja_JP.UTF-8; } 2>/dev/null
# The 64-bit loader runs 64-bit programs; 32-bit ones need a kernel with a
# 32-bit user mode and Debian's wine32.
export ZANTU_WINE64=/usr/lib/wine/wine64
zantu_can_run_32bit() { /usr/lib/wine/wine --version >/dev/null 2>&1; }
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$(dirname "$WINEPREFIX")"
  timeout 300 "$ZANTU_WINE64" wineboot -i >/dev/null 2>&1 || true
fi
# One wineserver for the whole run, so each program starts without booting.
(timeout 5 wineserver -p >/dev/null 2>&1 &)
