#!/usr/bin/env bash
# Installing into a prefix puts every file where the desktop looks for it.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
expected=(
    bin/quorvane
    share/applications/org.quorvane.Quorvane.desktop
    share/metainfo/org.quorvane.Quorvane.metainfo.xml
    share/mime/packages/quorvane.xml
    share/man/man1/quorvane.1.gz
    share/man/de/man1/quorvane.1.gz
    share/man/fr/man1/quorvane.1.gz
    share/man/es/man1/quorvane.1.gz
    share/doc/quorvane/copyright
    share/doc/quorvane/changelog.gz
    share/icons/hicolor/scalable/apps/quorvane.svg
    share/icons/hicolor/scalable/mimetypes/application-x-quorvane-labels.svg
    share/locale/de/LC_MESSAGES/quorvane.mo
    share/locale/fr/LC_MESSAGES/quorvane.mo
    share/locale/es/LC_MESSAGES/quorvane.mo
)
for size in 32 48 64 128; do
    expected+=(share/icons/hicolor/${size}x${size}/apps/quorvane.png
               share/icons/hicolor/${size}x${size}/mimetypes/application-x-quorvane-labels.png)
done
for f in "${expected[@]}"; do
    [ -s "$prefix/$f" ] || { echo "missing: $f"; exit 1; }
done
[ -x "$prefix/bin/quorvane" ] || { echo "not executable: bin/quorvane"; exit 1; }
for size in 32 48 64 128; do
    for icon in apps/quorvane mimetypes/application-x-quorvane-labels; do
        info=$(file "$prefix/share/icons/hicolor/${size}x${size}/$icon.png")
        grep -q "PNG image data, $size x $size, 8-bit/color RGBA" <<<"$info" || { echo "bad icon: $info"; exit 1; }
    done
done
for svg in apps/quorvane mimetypes/application-x-quorvane-labels; do
    xmllint --noout "$prefix/share/icons/hicolor/scalable/$svg.svg" || { echo "bad icon: $svg.svg"; exit 1; }
done
# The desktop finds the label file's own icon through the MIME database.
mkdir -p "$prefix/share/mime/packages"
update-mime-database "$prefix/share/mime" >/dev/null
grep -q "^application/x-quorvane-labels:application-x-quorvane-labels$" "$prefix/share/mime/icons" ||
    { echo "the MIME database names no icon of the label files"; exit 1; }
# The installed program finds its catalogues beside it in the prefix.
LANGUAGE=de "$prefix/bin/quorvane" --help | grep -q '^Aufruf: quorvane' || { echo "no German from the prefix"; exit 1; }
LANGUAGE=fr "$prefix/bin/quorvane" --help | grep -q '^Utilisation : quorvane' || { echo "no French from the prefix"; exit 1; }
# man finds each language's page in the prefix, and reads it without a warning.
for page in "DE BEZEICHNUNG" "FR NOM" "ES NOMBRE"; do
    set -- $page
    language=$(tr A-Z a-z <<<"$1")
    shown=$(LC_ALL=C.UTF-8 MANPATH="$prefix/share/man" MANWIDTH=80 man --warnings -E UTF-8 -L "$language" quorvane 2>&1)
    grep -q "^$2" <<<"$shown" || { echo "no $1 manual page from the prefix: $(head -5 <<<"$shown")"; exit 1; }
    if grep -q "warning" <<<"$shown"; then echo "the $1 manual page: $(grep warning <<<"$shown")"; exit 1; fi
done
echo "installed ${#expected[@]} files"
