#!/usr/bin/env bash
# Runs every unit test executable of a build once, whole, in one process and in a random order, several at a
# time. Under CTest each test has a process of its own, which hides a test that depends on what an earlier
# one left behind (a static table, an address reused after a free, a leftover file).
# Usage: scripts/run-shuffled.sh BUILD_DIR JOBS [extra gtest flags...]
set -euo pipefail
build=$1
jobs=$2
shift 2
list="$build/unit_test_executables.txt"
if [ ! -s "$list" ]; then
  echo "no unit test list at $list: build first (make build)" >&2
  exit 1
fi
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_one() {
  local exe=$1 logs=$2
  shift 2
  local log
  log="$logs/$(basename "$exe").log"
  if (cd "$(dirname "$exe")" && "$exe" --gtest_shuffle "$@") >"$log" 2>&1; then
    echo "ok   $(basename "$exe") ($(grep -m1 -o 'seed of [0-9]*' "$log" || true))"
  else
    echo "FAIL $(basename "$exe")"
    cat "$log"
    return 1
  fi
}
export -f run_one

xargs -a "$list" -d '\n' -P "$jobs" -I{} bash -c 'run_one "$@"' _ {} "$logs" "$@"
