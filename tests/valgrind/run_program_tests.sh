#!/usr/bin/env bash
# Runs the program tests under valgrind, one test per process and as many at once as there are
# cores: no invalid read or write, no use of an uninitialised value, no block definitely lost.
# Suppressions cover only leaks inside system libraries (tests/valgrind/system.supp).
#
# usage: tests/valgrind/run_program_tests.sh BUILD_DIR [GTEST_FILTER]
set -euo pipefail
build="${1:-build}"
filter="${2:-*}"
here="$(cd "$(dirname "$0")" && pwd)"
binary="$build/tests/program_tests"
logs="$build/valgrind"
rm -rf "$logs"
mkdir -p "$logs"

# "Suite.name" for every test, from gtest's listing (suite lines end in '.', tests are indented;
# parameterized ones carry a "# GetParam() = ..." comment).
tests=$("$binary" --gtest_list_tests --gtest_filter="$filter" | awk '
  /^[^ ]/ { suite = $1; next }
  /^  /   { print suite $1 }')
count=$(echo "$tests" | wc -l)
echo "valgrind: $count program tests on $(nproc) cores"

run_one() {
  local test="$1" log="$logs/${1//\//_}.log" began=$SECONDS
  if valgrind --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
      --suppressions="$here/system.supp" --num-callers=30 \
      "$binary" --gtest_filter="$test" > "$log" 2>&1; then
    rm -f "$log"
    echo "$((SECONDS - began)) $test" >> "$logs/seconds"
  else
    echo "valgrind: FAILED $test (log: $log)"
    return 1
  fi
}
export -f run_one
export binary logs here

# The random use runs are long under valgrind; a short run of each seed is enough to catch
# invalid accesses and leaks on their paths.
export QUORVANE_RANDOM_STEPS="${QUORVANE_RANDOM_STEPS:-100}"
start=$(date +%s)
status=0
echo "$tests" | xargs -P "$(nproc)" -I{} bash -c 'run_one "$@"' _ {} || status=1
echo "valgrind: $count tests in $(( $(date +%s) - start )) s"
exit $status
