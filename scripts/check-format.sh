#!/usr/bin/env bash
# Fails when a C++ file of ours is not formatted as .clang-format says, by
# Debian 12's clang-format 14: another version formats some lines otherwise.
set -euo pipefail
formatter=clang-format-14
command -v "$formatter" >/dev/null || {
  echo "format: $formatter is not installed (scripts/install-deps.sh installs it)" >&2
  exit 1
}
cd "$(dirname "$0")/.."
files=$(git ls-files '*.cpp' '*.h' '*.c')
[ -n "$files" ] || exit 0
# shellcheck disable=SC2086
"$formatter" --dry-run --Werror $files
echo "format: ok"
