#!/usr/bin/env bash
# scripts/run builds the program and its sample bank only: on a fresh build folder, the build
# it asks for compiles and links no test and no benchmark.
#   RunBuildsOnlyTheProgram.sh <source folder>
set -euo pipefail
root=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

fail() { echo "FAIL: $*"; exit 1; }

grep -q '^"$root/scripts/build-program" build$' "$root/scripts/run" \
  || fail "scripts/run does not build through scripts/build-program"

# A fresh folder, configured by the run command's build script, which is then asked for every
# command its build would run (ninja's "commands" tool; a dry run would stop at CMake's glob check).
"$root/scripts/build-program" "$tmp/build" -t commands > "$tmp/log" 2>&1 || { cat "$tmp/log"; fail "the build script failed"; }

grep -q -- '-o app/webeditor_trainer' "$tmp/log" || { cat "$tmp/log"; fail "the program is not built"; }
grep -q 'sample_generator' "$tmp/log" || { cat "$tmp/log"; fail "the sample bank is not written"; }
if grep -E 'tests/|bench/|gtest|benchmark' "$tmp/log" | grep -v '^-- '; then
  fail "a test or benchmark target is built (lines above)"
fi
echo "scripts/run builds $(grep -c '^/usr\|^: \|^cd ' "$tmp/log") commands, none of them for a test or a benchmark"
