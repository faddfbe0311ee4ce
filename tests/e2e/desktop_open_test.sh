#!/usr/bin/env bash
# Installed into a prefix of its own, a label file is of the program's MIME type, and the
# desktop entry's Exec line (and gio open, through the entry) opens it in the program on an X
# display, bare and under openbox.
set -euo pipefail
build_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb.sh"
prefix=$(mktemp -d)
program=""
wm=""
cleanup() {
    [ -n "$program" ] && kill "$program" 2>/dev/null || true
    [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$prefix"
}
trap cleanup EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
export XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/share" XDG_CONFIG_HOME="$prefix/config"
export XDG_CACHE_HOME="$prefix/cache" XDG_STATE_HOME="$prefix/state" XDG_CURRENT_DESKTOP=GNOME PATH="$prefix/bin:$PATH"
update-mime-database "$prefix/share/mime" >/dev/null 2>&1
update-desktop-database "$prefix/share/applications"

mkdir "$prefix/my labels"
label="$prefix/my labels/xmas.LBL"
printf 'Anna Berg' > "$label"
truncate -s 152 "$label"
type=$(xdg-mime query filetype "$label")
[ "$type" = application/x-quorvane-labels ] || { echo "xdg-mime says $type"; exit 1; }
lower="$prefix/my labels/other.lbl"
cp "$label" "$lower"
type=$(xdg-mime query filetype "$lower")
[ "$type" = application/x-quorvane-labels ] || { echo "xdg-mime says $type for *.lbl"; exit 1; }

start_xvfb
title="Quorvane - $(tr '[:lower:]' '[:upper:]' <<<"$label")"
pattern="^$(sed 's/[.[\*^$]/\\&/g' <<<"$title")\$"
# The program's window with the file's name in its title, within five seconds; then the
# program that shows it (the window names its process) is ended.
open_and_close() {
    local window=""
    # Up to half a minute on a loaded machine.
    for _ in $(seq 1 600); do
        window=$(xdotool search --name "$pattern" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || { echo "no window titled $title ($1)"; return 1; }
    local pid
    pid=$(xdotool getwindowpid "$window")
    kill "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
    program=""
}

exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/org.quorvane.Quorvane.desktop")
read -ra words <<<"$exec_line"
for manager in "" openbox; do
    if [ -n "$manager" ]; then
        $manager >/dev/null 2>&1 &
        wm=$!
        for _ in $(seq 1 600); do
            xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
            sleep 0.05
        done
    fi
    command=()
    for word in "${words[@]}"; do
        if [ "$word" = "%f" ]; then command+=("$label"); else command+=("$word"); fi
    done
    "${command[@]}" &
    program=$!
    open_and_close "Exec line${manager:+ under $manager}"

    gio open "$label"
    open_and_close "gio open${manager:+ under $manager}"
    if [ -n "$wm" ]; then kill "$wm"; wait "$wm" 2>/dev/null || true; wm=""; fi
done
echo "label files open from the desktop"
