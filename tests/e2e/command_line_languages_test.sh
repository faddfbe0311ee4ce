#!/usr/bin/env bash
# The command line in the user's language: --help and the messages in German, French and
# Spanish as LANGUAGE or the locale asks, written in UTF-8; English where the language is not
# installed or its catalogue is damaged, at once, without waiting on it.
set -euo pipefail
binary=$1
locale_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG XDG_CACHE_HOME="$work/cache" \
        XDG_STATE_HOME="$work/state" XDG_CONFIG_HOME="$work/config" "$@"
}
expect() {  # what it is, the pattern, the output
    grep -q "$2" <<<"$3" || { echo "$1: $3"; exit 1; }
}

expect "German --help" '^Aufruf: quorvane \[--country XX\] \[DATEI.LBL\]' "$(run LANGUAGE=de "$binary" --help)"
expect "German in UTF-8" $'F\xc3\xbchrt eine Datei mit Adressetiketten' "$(run LANGUAGE=de "$binary" --help)"
expect "French from the locale" '^Utilisation : quorvane' "$(run LANG=fr_FR.UTF-8 "$binary" --help)"
expect "LANGUAGE before the locale" '^Uso: quorvane' "$(run LANG=fr_FR.UTF-8 LANGUAGE=es "$binary" --help)"
set +e
said=$(run LANGUAGE=es "$binary" --no-such-option 2>&1)
code=$?
set -e
[ $code -eq 64 ] || { echo "exit code $code"; exit 1; }
expect "Spanish message" $'^quorvane: opci\xc3\xb3n desconocida --no-such-option' "$said"
printf 'Name,Street\nAnna Berg,Main St 1\n' >"$work/one.csv"
expect "German import report" $'Hinzugef\xc3\xbcgte Etiketten: 1;' "$(run LANGUAGE=de "$binary" --import-csv "$work/one.csv" "$work/one.LBL")"

# Why a product of the template files is not offered, in each language: the folder's and the
# product's non-ASCII letters come out as the UTF-8 they were.
templates="$work/donn"$'\xc3\xa9'"es/libglabels-3.0/templates"
mkdir -p "$templates"
echo '<Glabels-paper-sizes/>' >"$templates/paper-sizes.xml"
cat >"$templates/test-templates.xml" <<'XML'
<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Müller" part="M1" size="Other" width="0mm" height="100mm" description="Broken">
    <Label-rectangle id="0" width="50mm" height="20mm" round="0">
      <Layout nx="1" ny="1" x0="0" y0="0" dx="50mm" dy="20mm"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
XML
not_offered() {  # language
    run LANGUAGE=$1 XDG_DATA_DIRS="$work/donn"$'\xc3\xa9'"es" "$binary" --print-labels "$work/one.LBL" \
        --stock $'M\xc3\xbcller M1' --to "$work/out.pdf" 2>&1 || true
}
file=$'donn\xc3\xa9es/libglabels-3.0/templates/test-templates.xml'
expect "German template diagnostic" \
    $'kein Etikettenmaterial hei\xc3\x9ft M\xc3\xbcller M1 (.*'"$file"$': Zeile 3: M\xc3\xbcller M1 wird nicht angeboten: sein Bogen ist nicht zwischen 2 mm und 1 m gro\xc3\x9f)$' \
    "$(not_offered de)"
expect "French template diagnostic" \
    $'aucun support d\'\xc3\xa9tiquettes ne s\'appelle M\xc3\xbcller M1 (.*'"$file"$': ligne 3 : M\xc3\xbcller M1 n\'est pas propos\xc3\xa9 : sa planche ne mesure pas entre 2 mm et 1 m)$' \
    "$(not_offered fr)"
expect "Spanish template diagnostic" \
    $'ning\xc3\xban papel de etiquetas se llama M\xc3\xbcller M1 (.*'"$file"$': l\xc3\xadnea 3: no se ofrece M\xc3\xbcller M1: su hoja no mide entre 2 mm y 1 m)$' \
    "$(not_offered es)"
expect "English template diagnostic" \
    $'no label stock is called M\xc3\xbcller M1 (.*'"$file"$': line 3: M\xc3\xbcller M1 is not offered: its sheet is not between 2 mm and 1 m across)$' \
    "$(not_offered C)"

# Without a display the window cannot start, and says why in the user's language.
set +e
said=$(run LANGUAGE=fr timeout 10 "$binary" 2>&1)
code=$?
set -e
[ $code -eq 1 ] || { echo "no display: exit code $code"; exit 1; }
expect "French without a display" $'^quorvane: aucun affichage X : DISPLAY n\'est pas d\xc3\xa9fini$' "$said"
absent=9999
while [ -e /tmp/.X11-unix/X$absent ]; do absent=$((absent + 1)); done
expect "German for a display that is not there" $'^quorvane: keine Verbindung zur X-Anzeige \xe2\x80\x9e:'$absent$'\xe2\x80\x9c$' \
    "$(run LANGUAGE=de DISPLAY=:$absent timeout 10 "$binary" 2>&1 || true)"

expect "English for a language not installed" '^Usage: quorvane' "$(run LANGUAGE=xx:tlh "$binary" --help)"
expect "English first" '^Usage: quorvane' "$(run LANGUAGE=en:de "$binary" --help)"

# The program beside catalogues of its own: a damaged German one, a pipe for the French.
mkdir -p "$work/bin/locale/de/LC_MESSAGES" "$work/bin/locale/fr/LC_MESSAGES" "$work/bin/locale/es/LC_MESSAGES"
cp "$binary" "$work/bin/quorvane"
head -c 3000 "$locale_dir/de/LC_MESSAGES/quorvane.mo" >"$work/bin/locale/de/LC_MESSAGES/quorvane.mo"
mkfifo "$work/bin/locale/fr/LC_MESSAGES/quorvane.mo"
cp "$locale_dir/es/LC_MESSAGES/quorvane.mo" "$work/bin/locale/es/LC_MESSAGES/quorvane.mo"
expect "English for a damaged catalogue" '^Usage: quorvane' "$(run LANGUAGE=de timeout 5 "$work/bin/quorvane" --help)"
expect "English for a pipe" '^Usage: quorvane' "$(run LANGUAGE=fr timeout 5 "$work/bin/quorvane" --help)"
expect "the next language after a damaged one" '^Uso: quorvane' "$(run LANGUAGE=de:es timeout 5 "$work/bin/quorvane" --help)"
echo "the command line speaks each language"
