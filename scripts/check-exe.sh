#!/usr/bin/env bash
# The shipped Windows program is what we promise: a 32-bit GUI program that
# needs nothing but Windows' own DLLs, stays small, and says what it is (its
# version resource) with an icon at every size Windows shows.
#
#   scripts/check-exe.sh path/to/zantu.exe
set -euo pipefail
exe=$1
headers=$(i686-w64-mingw32-objdump -p "$exe")
fail() { echo "check-exe: $exe: $*" >&2; exit 1; }

grep -q "file format pei-i386" <<<"$headers" || fail "not a 32-bit (PE32, i386) program"
grep -Eq "^Subsystem\s+00000002" <<<"$headers" || fail "not a GUI-subsystem program"
system_dlls='^(KERNEL32|USER32|GDI32|msvcrt|COMCTL32|ADVAPI32|OLEACC|OLE32|OLEAUT32)\.dll$'
while read -r dll; do
  grep -Eiq "$system_dlls" <<<"$dll" || fail "imports $dll, which Windows does not ship"
done < <(sed -n 's/^\s*DLL Name: //p' <<<"$headers")

# What Explorer and Task Manager say of the file: the project's version, and
# the copyright line of the Linux package.
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(zantu VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
copyright=$(grep -m1 '^Copyright ' "$root/dist/linux/copyright")
resources=$(/usr/bin/python3 "$root/scripts/exe-resources.py" "$exe")
expected_version="version FileDescription=zantu
version FileVersion=$version
version ProductName=zantu
version ProductVersion=$version
version OriginalFilename=zantu.exe
version LegalCopyright=$copyright"
[[ $(grep '^version ' <<<"$resources" | sort) == "$(sort <<<"$expected_version")" ]] ||
  fail "version resource is not as expected:"$'\n'"$(grep '^version ' <<<"$resources")"
# The icon at every size Windows shows, the 32-pixel one in 256 colours.
icons=$(sed -n 's/^icon //p' <<<"$resources" | tr '\n' ' ')
[[ $icons == "16 32 24 32 32 8 48 32 256 32 " ]] ||
  fail "icon images (size, bits a pixel) are: $icons"

size=$(stat -c %s "$exe")
((size < 1024 * 1024)) || fail "$size bytes, over 1 MB"
echo "check-exe: $exe: PE32 i386, GUI, $size bytes, version $version, icons of 16, 24, 32, 48 and 256 pixels, imports $(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '\n' ' ')"
