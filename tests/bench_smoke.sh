#!/usr/bin/env bash
# Runs one benchmark briefly, in folders of its own: it must finish with every benchmark
# measured, none failed. Its figures mean nothing here; they are made by `build/bench/bench_*`.
# usage: tests/bench_smoke.sh BENCHMARK_BINARY
set -euo pipefail
binary="$1"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config" "$home/cache" "$home/state" "$home/data" "$home/runtime"
chmod 700 "$home/runtime"
export HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
       XDG_STATE_HOME="$home/state" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime"
export QUORVANE_BENCH_SMOKE=1 TMPDIR="$home"
output="$home/output"
status=0
"$binary" --benchmark_min_time=0.01 > "$output" 2>&1 || status=$?
cat "$output"
if [ "$status" -ne 0 ]; then
    echo "bench_smoke: $(basename "$binary") exited $status"
    exit 1
fi
if grep -q "ERROR OCCURRED" "$output"; then
    echo "bench_smoke: $(basename "$binary") reported an error"
    exit 1
fi
