#!/usr/bin/env bash
# The shipped Windows program is what we promise: a 32-bit GUI program that
# needs nothing but Windows' own DLLs, and stays small.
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
size=$(stat -c %s "$exe")
((size < 1024 * 1024)) || fail "$size bytes, over 1 MB"
echo "check-exe: $exe: PE32 i386, GUI, $size bytes, imports $(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr '\n' ' ')"
