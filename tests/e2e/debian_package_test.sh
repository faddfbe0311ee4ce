#!/usr/bin/env bash
# The Debian package installs, holds none of the tests' hooks (whose libraries follow the
# build folder), the installed program starts on an X display and shows its window, and the
# package removes cleanly.
set -euo pipefail
build_dir=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
work=$(mktemp -d)
cleanup() {
    dpkg -r quorvane >/dev/null 2>&1 || true
    rm -rf "$work"
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
(cd "$build_dir" && cpack -G DEB -B "$work" >/dev/null)
# One package of this name exists on the machine: runs of this test in other build folders
# wait for each other.
exec 9>/tmp/quorvane-package-test.lock
flock 9
deb=$(ls "$work"/quorvane_*.deb)
info=$(dpkg-deb --info "$deb")
grep -q "Depends:.*libx11-6" <<<"$info" || { echo "no run-time dependencies declared"; exit 1; }
# The label templates are recommended, never required: the built-in table works without them.
grep -q "Recommends: glabels-data" <<<"$info" || { echo "glabels-data is not recommended"; exit 1; }
if grep "Depends:" <<<"$info" | grep -q glabels; then echo "glabels-data must not be a dependency"; exit 1; fi
dpkg -i "$deb" >/dev/null
[ -x /usr/bin/quorvane ] || { echo "/usr/bin/quorvane not installed"; exit 1; }
# The package holds the build's program stripped, the same build: its symbols are the build's.
build_id() { readelf -n "$1" | awk '/Build ID:/ {print $3}'; }
[ -n "$(build_id /usr/bin/quorvane)" ] && [ "$(build_id /usr/bin/quorvane)" = "$(build_id "$build_dir/quorvane")" ] ||
    { echo "/usr/bin/quorvane is not the build's program"; exit 1; }
"$here/no_test_hooks_check.sh" "$build_dir/quorvane" "$@"
# Its catalogues are where the installed program looks for them.
LANGUAGE=es /usr/bin/quorvane --help | grep -q '^Uso: quorvane' || { echo "the installed program speaks no Spanish"; exit 1; }
# Its manual page in each language, where man looks for that language's pages.
for language in de fr es; do
    dpkg -L quorvane | grep -qx "/usr/share/man/$language/man1/quorvane.1.gz" || { echo "no $language manual page"; exit 1; }
done
LC_ALL=C.UTF-8 MANWIDTH=80 man -L de quorvane 2>/dev/null | grep -q '^BEZEICHNUNG' || { echo "man shows no German page"; exit 1; }
start_xvfb
# The program remembers its font choices in the cache folder and offers labels recovered from
# the state folder at start: the test's own, not the home's.
XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" /usr/bin/quorvane &
program=$!
found=""
# Up to half a minute on a loaded machine.
for _ in $(seq 1 600); do
    found=$(xdotool search --class Quorvane 2>/dev/null | head -n1 || true)
    [ -n "$found" ] && break
    sleep 0.05
done
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
[ -n "$found" ] || { echo "the installed program showed no window"; exit 1; }
dpkg -r quorvane >/dev/null
[ ! -e /usr/bin/quorvane ] || { echo "/usr/bin/quorvane left behind"; exit 1; }
echo "package installed, started and removed"
