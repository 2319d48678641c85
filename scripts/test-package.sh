#!/usr/bin/env bash
# zantu as users get it. The artwork is drawn again and must match what is
# committed; the menu entry, the AppStream metadata and the Debian package
# pass their checkers; the package is installed with apt, run end to end from
# /usr/bin/zantu by an unprivileged user, in X and under sway, and removed
# again, leaving the system folders as they were. The Windows zip holds
# zantu.exe alone.
#
#   scripts/test-package.sh [Windows build folder, build/win32]
#
# Installs and removes the package "zantu": it refuses to run where that
# package is installed already.
set -euo pipefail
cd "$(dirname "$0")/.."
win32_build=${1:-build/win32}
system_folders=(/usr /etc /opt /var/lib/dpkg/info)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
fail() { echo "package: FAILED: $*" >&2; exit 1; }
step() { echo "package: $*"; }
elapsed() { echo "package: $1 took $((SECONDS - $2)) s"; }

# The name the menu entry, the metainfo and the icon go by, as CMakeLists.txt sets it.
app_id=$(sed -n 's/^set(ZANTU_APP_ID \(.*\))$/\1/p' CMakeLists.txt)
[[ -n $app_id ]] || fail "CMakeLists.txt sets no ZANTU_APP_ID"

work=$(mktemp -d)
installed=no
cleanup() {
  if [[ $installed == yes ]]; then
    $sudo apt-get -o DPkg::Lock::Timeout=900 remove -y -q zantu >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

start=$SECONDS
/usr/bin/python3 assets/draw_art.py "$work/art"
for file in skin.bmp emblems.bmp icon.png zantu.ico icons/zantu-{16,24,32,48,64,128,256}.png; do
  cmp -s "$work/art/$file" "assets/$file" || fail "assets/draw_art.py no longer draws assets/$file"
done
step "the artwork is drawn again byte for byte"
elapsed "drawing the artwork" $start

desktop_check=$(desktop-file-validate "dist/linux/$app_id.desktop" 2>&1) ||
  fail "desktop-file-validate: $desktop_check"
[[ -z $desktop_check ]] || fail "desktop-file-validate has a word to say: $desktop_check"
appstreamcli validate --no-net "dist/linux/$app_id.metainfo.xml" ||
  fail "appstreamcli validate rejects the metainfo"
step "desktop-file-validate and appstreamcli validate --no-net accept the menu entry and the metainfo"

start=$SECONDS
bash scripts/package.sh >"$work/package.log" 2>&1 || { cat "$work/package.log"; fail "scripts/package.sh"; }
version=$(sed -n 's/^project(zantu VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb=build/package/zantu_${version}_$(dpkg --print-architecture).deb
[[ -f $deb ]] || fail "no $deb"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in fonts-ipafont-gothic libqt6widgets6 libc6; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -Eq "(^|, )qt6-wayland( |,|$)" <<<"$recommends" ||
  fail "the package does not recommend qt6-wayland: $recommends"
elapsed "building the package" $start
# lintian warns as root and carries on; a warning or an error fails here.
lintian --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2) ||
  fail "lintian"
step "$deb, $(stat -c %s "$deb") bytes, lintian clean; Depends: $depends; Recommends: $recommends"

start=$SECONDS
(cd "$win32_build" && cpack -G ZIP >/dev/null)
zip=$win32_build/zantu-$version-win32.zip
[[ $(unzip -Z1 "$zip") == zantu.exe ]] || fail "$zip holds $(unzip -Z1 "$zip" | tr '\n' ' ')"
cmp -s <(unzip -p "$zip" zantu.exe) "$win32_build/ui/zantu.exe" || fail "$zip holds another zantu.exe"
step "$zip holds zantu.exe alone, $(stat -c %s "$zip") bytes"
elapsed "the Windows zip" $start

# Installed, run by a user, removed.
start=$SECONDS
if dpkg-query -W -f='${Status}' zantu 2>/dev/null | grep -q "install ok installed"; then
  fail "the package zantu is installed on this machine already; remove it to run this test"
fi
list_system() { $sudo find "${system_folders[@]}" -xdev 2>/dev/null | LC_ALL=C sort; }
list_system >"$work/before"
installed=yes
$sudo apt-get -o DPkg::Lock::Timeout=900 install -y -q "./$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt install ./$deb"; }
for path in /usr/bin/zantu "/usr/share/applications/$app_id.desktop" \
  "/usr/share/metainfo/$app_id.metainfo.xml" "/usr/share/icons/hicolor/256x256/apps/$app_id.png"; do
  [[ -f $path ]] || fail "apt install put no $path"
done
step "installed with apt"

# The user runs the scenarios from a copy of the tests (and of the pictures
# they compare the window with) of their own: the checkout may lie where
# only its owner can look.
user_work=$work/user
mkdir -p "$user_work/home" "$user_work/tests"
cp -r tests/e2e "$user_work/tests/"
cp -r assets "$user_work/"
if [ "$(id -u)" -eq 0 ]; then
  chown -R 65534:65534 "$user_work"
  chmod 755 "$work"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
else
  as_user=()
fi
"${as_user[@]}" env -u XDG_CONFIG_HOME -u XDG_RUNTIME_DIR HOME="$user_work/home" \
  bash "$user_work/tests/e2e/installed.sh" || fail "the installed program, end to end"
[[ ! -e /usr/bin/zantu.ini ]] || fail "the installed program wrote /usr/bin/zantu.ini"
comm -13 "$work/before" <(list_system) >"$work/added"
# dpkg's own record of the package aside.
comm -23 "$work/added" <(dpkg -L zantu | LC_ALL=C sort) |
  grep -v '^/var/lib/dpkg/info/zantu\.' >"$work/stray" || true
[[ ! -s $work/stray ]] || fail "besides the package's own files, the system folders gained: $(cat "$work/stray")"
step "run end to end from /usr/bin/zantu by an unprivileged user; nothing written in the system folders"

$sudo apt-get -o DPkg::Lock::Timeout=900 remove -y -q zantu >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt remove zantu"; }
installed=no
list_system >"$work/after"
diff "$work/before" "$work/after" >"$work/left" || fail "apt remove left the system folders changed: $(cat "$work/left")"
step "removed with apt, the system folders as they were"
elapsed "install, run and remove" $start
