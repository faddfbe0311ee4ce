#!/usr/bin/env bash
# The desktop entry, the AppStream metadata and the manual page pass their validators, the
# entry and the metadata also as the build translates them, with the name and summary in each
# language.
set -euo pipefail
source_dir=$1
build_dir=$2
for folder in "$source_dir/desktop" "$build_dir/desktop"; do
    desktop-file-validate "$folder/org.quorvane.Quorvane.desktop"
    appstreamcli validate --no-net --explain "$folder/org.quorvane.Quorvane.metainfo.xml"
done
for expected in "Comment[de]=Eine Datei mit Adressetiketten" "GenericName[fr]=Étiquettes d'adresse" \
                "Comment[es]=Mantener un archivo de etiquetas"; do
    grep -qF "$expected" "$build_dir/desktop/org.quorvane.Quorvane.desktop" || { echo "no $expected"; exit 1; }
done
for language in de fr es; do
    grep -q "<summary xml:lang=\"$language\">" "$build_dir/desktop/org.quorvane.Quorvane.metainfo.xml" ||
        { echo "no summary in $language"; exit 1; }
done
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$source_dir/desktop/quorvane.1" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
echo "desktop files valid"
