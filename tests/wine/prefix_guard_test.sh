#!/usr/bin/env bash
# tools/wine/prefix deletes a prefix it did not finish making: it must refuse every folder that is
# not this tree's own prefix, and leave it as it was. Runs no Wine: each case is refused first.
set -u
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
prefix=$repo/tools/wine/prefix
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kx-prefix-guard.XXXXXX")
trap 'rm -rf "$scratch"; rm -rf "$repo/build/kx-guard-test"' EXIT
failed=0
passed=0

# A user's own prefix (no Kestrix marker), and a folder under build/ that is not a prefix.
mkdir -p "$scratch/home/.wine/drive_c" "$repo/build/kx-guard-test/wineprefix/sources"
touch "$scratch/home/.wine/system.reg" "$repo/build/kx-guard-test/wineprefix/sources/keep.txt"
mkdir -p "$repo/build/kx-guard-test/windows"
touch "$repo/build/kx-guard-test/windows/CMakeCache.txt"

expect_refused() {
  local what=$1 folder=$2 keep=$3
  shift 3
  local out rc
  out=$(env -u WINEPREFIX KX_WINEPREFIX="$folder" KX_WINE=/bin/false KX_WINESERVER=/bin/false "$prefix" "$@" 2>&1)
  rc=$?
  if [ $rc -ne 0 ] && [[ $out == *"refusing to work on"* ]] && [ -e "$keep" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what ($*): exit $rc, ${out:-no message}; $keep $([ -e "$keep" ] && echo kept || echo deleted)"
  fi
}

expect_refused "a user's prefix" "$scratch/home/.wine" "$scratch/home/.wine/system.reg" init
expect_refused "a user's prefix" "$scratch/home/.wine" "$scratch/home/.wine/system.reg" start
expect_refused "a user's prefix, by a relative path" "../../../../../../..$scratch/home/.wine" \
  "$scratch/home/.wine/system.reg" init
expect_refused "the build tree itself" "$repo/build/kx-guard-test/windows" \
  "$repo/build/kx-guard-test/windows/CMakeCache.txt" init
expect_refused "a path that leaves build/" "$repo/build/../build/kx-guard-test/../../tools/wineprefix" \
  "$repo/tools/wine/prefix" init
expect_refused "a folder under build/ that is not a prefix" "$repo/build/kx-guard-test/wineprefix" \
  "$repo/build/kx-guard-test/wineprefix/sources/keep.txt" init
ln -s "$scratch/home/.wine" "$repo/build/kx-guard-test/linked-wineprefix"
expect_refused "a link from build/ to a user's prefix" "$repo/build/kx-guard-test/linked-wineprefix" \
  "$scratch/home/.wine/system.reg" init

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
