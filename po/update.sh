#!/bin/sh
# Brings every catalogue up to date with the sources: a text newly marked in the sources joins
# each po/LL.po untranslated, to be translated there; a text gone from the sources leaves it.
# tests/e2e/catalogues_test.sh fails while any text is untranslated.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
pot=$(mktemp)
trap 'rm -f "$pot"' EXIT
"$root/po/extract.sh" "$pot"
for language in $(cat "$root/po/LINGUAS"); do
    po="$root/po/$language.po"
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap "$po" "$pot"
    msgattrib --no-obsolete --no-wrap -o "$po" "$po"
done
