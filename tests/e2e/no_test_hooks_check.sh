#!/usr/bin/env bash
# Fails when BINARY holds any of the tests' hooks: a function or datum that the hooks'
# libraries define (a setter, the state it sets, or a failure point answering from that state
# in place of the layers' weak answers).
#   no_test_hooks_check.sh BINARY HOOKS_LIBRARY...
set -euo pipefail
binary=$1
shift
# What the hooks define for good: their code and data, not the templates and inline functions
# they share with the layers.
hooks=$(nm --defined-only --extern-only "$@" | awk 'NF == 3 && $2 ~ /^[TDBR]$/ {print $3}' | LC_ALL=C sort -u)
[ -n "$hooks" ] || { echo "the hooks' libraries define nothing: $*"; exit 1; }
symbols=$(nm --defined-only "$binary")
# A binary without its symbols would show no hook either: every binary of ours has the
# kernel's failure points, the hooks' or the layers' own.
grep -q " _ZN6kernel6faults15next_call_failsENS0_9OperationE$" <<<"$symbols" ||
    { echo "no failure point among the symbols of $binary: nothing to check"; exit 1; }
found=$(LC_ALL=C comm -12 <(echo "$hooks") \
    <(awk 'NF == 3 && $2 ~ /^[TtDdBbRr]$/ {print $3}' <<<"$symbols" | LC_ALL=C sort -u))
if [ -n "$found" ]; then
    echo "the tests' hooks are linked into $binary:"
    c++filt <<<"$found" | sed 's/^/  /'
    exit 1
fi
echo "no test hook in $binary"
