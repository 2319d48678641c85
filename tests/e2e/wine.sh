#!/usr/bin/env bash
# The Windows program under Wine in a real X server, driven with xdotool as
# a user would, through the same scenarios as the Linux program.
#
#   tests/e2e/wine.sh [path to zantu.exe, build/win32/ui/zantu.exe]
#
# The shipped zantu.exe is 32-bit; a 64-bit build of the same sources runs
# as well, with Wine's 64-bit loader.
set -euo pipefail
cd "$(dirname "$0")/../.."
program=${1:-build/win32/ui/zantu.exe}
source tests/e2e/scenarios.sh
e2e_begin wine "$program"
source scripts/wine-env.sh
loader=$(zantu_wine_loader "$program")
if [[ $loader == "$ZANTU_WINE32" ]]; then
  zantu_require_32bit || exit 1
fi

# A copy in a folder of its own, where it writes zantu.ini beside itself,
# started in the locale the Windows programs are tested in (Japanese, code
# page 932).
zantu_locale "$zantu_wine_locale"
japanese=("${zantu_locale_env[@]}")
e2e_portable_program "$program" "${japanese[@]}" "$loader"
# The helper that reads a message box's text, for the loader's machine.
case $loader in
  "$ZANTU_WINE32") compiler=i686-w64-mingw32-gcc ;;
  *) compiler=x86_64-w64-mingw32-gcc ;;
esac
"$compiler" -municode -Os -o "$e2e_work/message_box_text.exe" tests/e2e/message_box_text.c

program_copy=$e2e_program
ini_beside_copy=$e2e_ini

# The copy, moved into FOLDER of e2e_work, keeps its zantu.ini there.
e2e_move_to_folder() {
  mkdir -p "$e2e_work/$1"
  e2e_program=$e2e_work/$1/$(basename "$program_copy")
  [[ -f $e2e_program ]] || cp "$program_copy" "$e2e_program"
  e2e_ini=$e2e_work/$1/zantu.ini
}

# The settings file holds exactly what Windows' own writer puts in a new one.
e2e_expect_file_bytes() {
  local expected
  expected=$(printf '%b' "$1" | od -An -tx1)
  e2e_until 10 '[[ -f $e2e_ini && $(od -An -tx1 "$e2e_ini") == "$expected" ]]' ||
    e2e_fail "$e2e_ini holds $(od -An -c "$e2e_ini" 2>/dev/null | tr -s ' ' || echo nothing)"
}

# Names typed and pasted as Unicode text, mode 2 with HUmar: the IDs of
# their code page 932 bytes, as a Japanese system gives them.
e2e_unicode_names_run() {
  local pair
  e2e_settings 2
  e2e_start
  e2e_expect panel=2 emblem=-1
  for pair in テスト=0 ゆうき=8 José=6 Ünal=5 Zoë=7 한국=1; do
    e2e_clear_name
    e2e_expect panel=2 emblem=-1
    e2e_paste_name "${pair%=*}"
    e2e_expect panel=2 emblem="${pair#*=}"
  done
  e2e_clear_name
  e2e_expect panel=2 emblem=-1
  e2e_type_name José
  e2e_expect panel=2 emblem=6
  e2e_ok "pasted テスト, ゆうき, José, Ünal, Zoë, 한국 and typed José give VIRIDIA, YELLOWBOZE, REDRIA, PINKAL, ORAN, GREENNILL, REDRIA"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
}

# The program in FOLDER: a press on the title writes zantu.ini there with
# its usual bytes and shows no message box; the next start reads it.
e2e_folder_run() {
  local windows
  e2e_move_to_folder "$1"
  e2e_settings
  e2e_start
  e2e_expect panel=2 emblem=-1
  e2e_click 30 10
  e2e_expect panel=0
  e2e_expect_file_bytes '[zantu]\r\nzantuProcMode=0\r\n'
  windows=$(xdotool search --onlyvisible --name '^zantu$' | wc -l)
  ((windows == 1)) || e2e_fail "$windows windows named zantu on the screen after the save"
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
  e2e_start
  e2e_expect panel=0 emblem=-1
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
  e2e_ok "in $1, the title writes [zantu]\\r\\nzantuProcMode=0\\r\\n there with no message box; the next start reads mode 0"
}

# A folder where zantu.ini cannot be written, under the Western locale: the
# message box says so in Japanese, naming the real path; the mode switches
# and the program runs on. The folder is read-only; as the administrator,
# who writes anywhere, zantu.ini there is a folder as well.
e2e_unwritable_run() {
  local folder=$e2e_work/読めるだけ expected
  e2e_move_to_folder 読めるだけ
  ((EUID == 0)) && mkdir -p "$e2e_ini"
  chmod a-w "$folder"
  e2e_start
  e2e_expect panel=2 emblem=-1
  e2e_click 30 10
  "${e2e_runner[@]}" "$e2e_work/message_box_text.exe" >"$e2e_work/box.txt" ||
    e2e_fail "no message box"
  expected="Z:${folder//\//\\}\\zantu.ini に書き込めません"
  printf '%s' "$expected" | iconv -f UTF-8 -t UTF-16LE >"$e2e_work/expected.txt"
  cmp -s "$e2e_work/box.txt" "$e2e_work/expected.txt" ||
    e2e_fail "the message box says: $(iconv -f UTF-16LE -t UTF-8 "$e2e_work/box.txt")"
  e2e_expect panel=0
  e2e_alive
  e2e_click 239 6
  e2e_expect_exit "a press at (239,6)"
  chmod u+w "$folder"
  e2e_ok "in a folder where it cannot write: a box 'zantu' says '$expected'; mode 0 shown, the program runs on"
}

# The prefix's wineserver serves this run's X server alone: one run at a
# time uses a prefix.
e2e_at_end=(zantu_wine_end)
e2e_start_x
e2e_map_keys eacute
zantu_wine_for_display "${japanese[@]}"
e2e_scenarios

# The same under a Western locale (code page 1252), where the program must
# give the same IDs and keep its mode as under the Japanese one; then names
# and folders that one code page or the other cannot hold.
zantu_codepage_env 1252
e2e_runner=("${zantu_env[@]}" "$loader")
e2e_flavour="wine, code page 1252"
e2e_scenarios
e2e_unicode_names_run
for folder in 한국 Zoë; do
  e2e_runner=("${japanese[@]}" "$loader")
  e2e_flavour="wine, code page 932, in $folder"
  e2e_folder_run "$folder"
  e2e_runner=("${zantu_env[@]}" "$loader")
  e2e_flavour="wine, code page 1252, in $folder"
  e2e_folder_run "$folder"
done
e2e_flavour="wine, code page 1252"
e2e_unwritable_run
e2e_program=$program_copy
e2e_ini=$ini_beside_copy

e2e_start_wm "$e2e_work"
e2e_runner=("${japanese[@]}" "$loader")
e2e_flavour=wine
e2e_wm_run
e2e_passed "$(basename "$loader"), $program"
