#!/usr/bin/env bash
# The program's commands without a window run with no display at all: the real binary,
# DISPLAY unset, its output and exit codes.
set -euo pipefail
binary=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() { env -u DISPLAY -u WAYLAND_DISPLAY XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" "$binary" "$@"; }

[[ $(run --version) =~ ^quorvane\ [0-9]+\.[0-9]+$ ]] || { echo "--version: $(run --version)"; exit 1; }
run --help | grep -q '^Usage: quorvane \[FILE.LBL\]' || { echo "--help prints no usage"; exit 1; }

run --import-csv "$source_dir/tests/lists/fixtures/spreadsheet_20.csv" "$work/people.LBL" >"$work/said"
[ "$(stat -c %s "$work/people.LBL")" -eq $((20 * 152)) ] || { echo "not 20 labels"; exit 1; }
grep -q "Labels added: 20;" "$work/said" || { echo "import said: $(cat "$work/said")"; exit 1; }
run --export-csv "$work/people.LBL" >"$work/out.csv"
[ "$(wc -l <"$work/out.csv")" -eq 21 ] || { echo "export wrote $(wc -l <"$work/out.csv") lines"; exit 1; }
grep -q $'^Anna Berg,Hauptstra\xc3\x9fe 1,10115 Berlin,Deutschland\r$' "$work/out.csv" || { echo "export: $(head -2 "$work/out.csv")"; exit 1; }

set +e
err=$(run --no-such-option 2>&1 >/dev/null)
code=$?
set -e
[ "$code" -eq 64 ] || { echo "a wrong option ended with $code"; exit 1; }
[ "$(wc -l <<<"$err")" -eq 1 ] || { echo "more than one line: $err"; exit 1; }
echo "command line runs without a display"
