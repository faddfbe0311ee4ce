#!/usr/bin/env bash
# lintian finds nothing to say about the Debian package: no error, no warning.
set -euo pipefail
build_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
(cd "$build_dir" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/quorvane_*.deb)
chmod 644 "$deb"
# lintian warns when it runs as root, so a root run hands it to an unprivileged user.
if [ "$(id -u)" -eq 0 ]; then
    report=$(cd "$work" && HOME="$work" setpriv --reuid=nobody --regid=nogroup --clear-groups lintian "$deb" 2>&1)
else
    report=$(lintian "$deb" 2>&1)
fi
if [ -n "$report" ]; then
    echo "$report"
    exit 1
fi
echo "lintian: nothing to report on $(basename "$deb")"
