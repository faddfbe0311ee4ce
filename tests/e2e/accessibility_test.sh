#!/usr/bin/env bash
# Runs accessibility_test.py in a private D-Bus session whose accessibility bus is its own: the
# launcher puts the bus's socket in XDG_RUNTIME_DIR (or HOME), so each run gets folders of its
# own, and runs side by side do not take each other's bus.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run" "$work/home"
export XDG_RUNTIME_DIR="$work/run" HOME="$work/home"
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/accessibility_test.py" "$@"
