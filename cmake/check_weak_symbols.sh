#!/bin/sh
# Fails when the static library LAYER has a weak definition or a weak reference that one of the
# OTHER libraries (those LAYER does not stand on) defines strongly: once the program is linked
# whole, LAYER would call into that library.
#   check_weak_symbols.sh NM LAYER [OTHER...]
set -eu
nm=$1
layer=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
"$nm" --format=posix "$layer" | awk '$2 ~ /^[WVwv]$/ { print $1 }' | sort -u > "$work/weak"
: > "$work/strong"
for other in "$@"; do
    "$nm" --format=posix "$other" | awk -v library="${other##*/}" '$2 ~ /^[TDBR]$/ { print $1, library }' >> "$work/strong"
done
sort -u -o "$work/strong" "$work/strong"
join "$work/weak" "$work/strong" > "$work/reached"
if [ -s "$work/reached" ]; then
    echo "${layer##*/} has weak symbols that a library it does not stand on defines, so it would call into that"
    echo "library once the program is linked whole:"
    sed 's/^\([^ ]*\) \(.*\)$/  \1 (defined in \2)/' "$work/reached" | c++filt
    exit 1
fi
