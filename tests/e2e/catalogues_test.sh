#!/bin/sh
# The catalogues against the sources: every text the sources mark (extracted afresh with
# xgettext) is in every catalogue and translated there, no translation is fuzzy or breaks its
# format, and each converts to Windows-1252, the program's character set.
set -eu
root=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$root/po/extract.sh" "$work/quorvane.pot"
count=$(grep -c '^msgid ' "$work/quorvane.pot")
[ "$count" -gt 150 ] || { echo "only $count texts extracted"; exit 1; }
status=0
for language in $(cat "$root/po/LINGUAS"); do
    po="$root/po/$language.po"
    # Every extracted text is in the catalogue.
    if ! msgcmp --use-untranslated "$po" "$work/quorvane.pot" 2>"$work/msgcmp"; then
        echo "$language: texts missing from $po:"; cat "$work/msgcmp"; status=1
    fi
    # Translated, none fuzzy, formats and the header sound.
    msgfmt --check --statistics -o /dev/null "$po" 2>"$work/statistics" || { cat "$work/statistics"; status=1; }
    if grep -Eq 'untranslated|fuzzy|warning' "$work/statistics"; then
        echo "$language: $(cat "$work/statistics")"; status=1
    fi
    msgconv --to-code=CP1252 -o /dev/null "$po" || { echo "$language: not all of it is Windows-1252"; status=1; }
done
exit $status
