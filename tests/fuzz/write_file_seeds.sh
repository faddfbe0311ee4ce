#!/usr/bin/env bash
# Writes the first inputs of the fuzzers of the files around the label file, one folder each
# under the folder given: address lists (CSV of each separator and character set, vCards of
# each version), label templates, settings, font caches (the font cache fuzzer writes its own,
# from the fuzzer binaries' folder given second) and recovery folders.
set -euo pipefail
seeds="$1"
binaries="$2"
mkdir -p "$seeds"/{csv_list_fuzzer,vcard_list_fuzzer,templates_fuzzer,settings_fuzzer,font_cache_fuzzer,recovery_offer_fuzzer}

csv="$seeds/csv_list_fuzzer"
printf 'Name,Street,Postal code,Town,Country\r\nAda Lovelace,12 St James'"'"'s Square,SW1Y 4JH,London,United Kingdom\r\n"Babbage, Charles","1 Dorset Street\nMarylebone",W1U 4EG,London,\r\n' > "$csv/header-comma.csv"
printf 'Vorname;Nachname;Stra\xc3\x9fe;PLZ;Ort\nJ\xc3\xbcrgen;M\xc3\xbcller;Hauptstra\xc3\x9fe 1;10115;Berlin\n' > "$csv/semicolon-utf8.csv"
printf '\xef\xbb\xbfName\tCity\nZo\xc3\xab\tAthens\n' > "$csv/tab-bom.csv"
printf 'Fran\xe7ois;Caf\xe9 de la Paix;Paris\n' > "$csv/windows-1252.csv"
printf '"Line 1","Line 2","Line 3","Line 4"\r\n"=SUM(A1)","+1 555","-","@home"\r\n' > "$csv/own-export.csv"
printf 'one\n\n"unterminated,quote\n' > "$csv/cut.csv"

vcard="$seeds/vcard_list_fuzzer"
printf 'VERSION:3.0\r\nFN:Ada Lovelace\r\nADR;TYPE=home:;;12 St James'"'"'s Square;London;;SW1Y 4JH;United Kingdom\r\nEND:VCARD\r\n' > "$vcard/v3.vcf"
printf 'VERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:J=C3=BCrgen M=C3=BC=\r\nller\r\nADR;ENCODING=QUOTED-PRINTABLE:;;Hauptstra=C3=9Fe 1;Berlin;;10115;=\r\nDeutschland\r\nEND:VCARD\r\n' > "$vcard/v21-quoted-printable.vcf"
printf 'VERSION:4.0\r\nFN:Charles Babbage\r\nORG:Analytical Engines\r\nADR;LABEL="1 Dorset Street\\nLondon W1U 4EG":;;1 Dorset Street;London;;W1U 4EG;UK\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:4.0\r\nitem1.FN:Folded\r\n  name\r\nEND:VCARD\r\n' > "$vcard/v4-two-cards.vcf"
printf 'FN:Cut sh' > "$vcard/cut.vcf"

templates="$seeds/templates_fuzzer"
# The template files of the database's own tests, and what they lack: a sheet of two
# layouts, a roll and a disc.
cp "$(dirname "$0")"/../program/fixtures/*-templates.xml "$templates/"
cat > "$templates/two-layouts.xml" <<'XML'
<?xml version="1.0"?>
<Glabels-templates>
  <Template brand="Test" part="Two" size="US-Letter" _description="Two layouts">
    <Label-ellipse id="0" width="2in" height="1in">
      <Layout nx="2" ny="5" x0="0.5in" y0="0.5in" dx="3in" dy="2in"/>
      <Layout nx="1" ny="2" x0="0.5in" y0="9in" dx="0" dy="1in"/>
    </Label-ellipse>
  </Template>
  <Template brand="Test" part="Two-B" equiv="Two"/>
</Glabels-templates>
XML
cat > "$templates/roll-and-disc.xml" <<'XML'
<Glabels-templates>
  <Template brand="Test" part="Roll" size="roll" width="29mm" height="90mm" _description="Address roll">
    <Label-rectangle id="0" width="29mm" height="90mm"><Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-rectangle>
  </Template>
  <Template brand="Test" part="Disc" size="Other" width="5cm" height="5cm">
    <Label-round id="0" radius="2.5cm"><Layout nx="1" ny="1" x0="0" y0="0" dx="0" dy="0"/></Label-round>
  </Template>
</Glabels-templates>
XML
if [ -f /usr/share/libglabels-3.0/templates/avery-iso-templates.xml ]; then
  cp /usr/share/libglabels-3.0/templates/avery-iso-templates.xml "$templates/installed.xml"
fi

settings="$seeds/settings_fuzzer"
printf 'stock=Avery L7160\noffset-x=5\noffset-y=-12\nstart-row=2\nstart-column=3\nface=Tms Rmn\n' > "$settings/ours.txt"
printf 'home-country=DE\r\nstock=Dymo 99012\r\nface=Liberation Sans\r\n# a comment\nstart-row=99999\n' > "$settings/shared-crlf.txt"
printf 'stock=\noffset-x=abc\nface=%080d\nstart-column=0' 0 > "$settings/bad-values.txt"

QUORVANE_FONT_CACHE_SEEDS="$seeds/font_cache_fuzzer" "$binaries/font_cache_fuzzer"

# A recovery folder as the fuzzer plants it: the answer, the number of entries, then for each
# its shape (kind and name), its length in eights and ones, its bytes and its two times.
recovery="$seeds/recovery_offer_fuzzer"
printf '\x01\x01\x00\x13\x00' > "$recovery/one-table-yes"
head -c 152 /dev/zero | tr '\0' 'A' >> "$recovery/one-table-yes"
printf '\x05\x06' >> "$recovery/one-table-yes"
printf '\x00\x04\x00\x01\x00AB\x01\x01\x01\x00\x00\x02\x00\x00\x03\x00\x00\x04\x00\x00' > "$recovery/every-kind-no"
printf '\x01\x02\x80\x07\x01\x00\x13\x00' > "$recovery/other-names-yes"
