#!/usr/bin/env bash
# The program's commands without a window run with no display at all: the real binary,
# DISPLAY unset, its output and exit codes.
set -euo pipefail
binary=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
    env -u DISPLAY -u WAYLAND_DISPLAY XDG_CACHE_HOME="$work/cache" XDG_STATE_HOME="$work/state" \
        XDG_CONFIG_HOME="$work/config" "$binary" "$@"
}

[[ $(run --version) =~ ^quorvane\ [0-9]+\.[0-9]+$ ]] || { echo "--version: $(run --version)"; exit 1; }
run --help | grep -q '^Usage: quorvane \[FILE.LBL\]' || { echo "--help prints no usage"; exit 1; }

run --import-csv "$source_dir/tests/lists/fixtures/spreadsheet_20.csv" "$work/people.LBL" >"$work/said"
[ "$(stat -c %s "$work/people.LBL")" -eq $((20 * 152)) ] || { echo "not 20 labels"; exit 1; }
grep -q "Labels added: 20;" "$work/said" || { echo "import said: $(cat "$work/said")"; exit 1; }
run --export-csv "$work/people.LBL" >"$work/out.csv"
[ "$(wc -l <"$work/out.csv")" -eq 21 ] || { echo "export wrote $(wc -l <"$work/out.csv") lines"; exit 1; }
grep -q $'^Anna Berg,Hauptstra\xc3\x9fe 1,10115 Berlin,Deutschland\r$' "$work/out.csv" || { echo "export: $(head -2 "$work/out.csv")"; exit 1; }
# "-" is the standard output, and no file of that name.
(cd "$work" && run --export-csv people.LBL - >dash.csv)
cmp -s "$work/out.csv" "$work/dash.csv" && [ ! -e "$work/-" ] || { echo "export to - wrote a file or other text"; exit 1; }

# Labels printed on a sheet stock into a PDF file, its words read back.
printf 'Name,Street,Town\nAnna Berg,Main St 1,Oslo\nBo Li,Elm Rd 2,Bergen\nCarl Ek,Oak Lane 3,Lund\n' >"$work/three.csv"
run --import-csv "$work/three.csv" "$work/three.LBL" >/dev/null
run --print-labels "$work/three.LBL" --stock "avery l7160" --to "$work/labels.pdf" >"$work/said"
[ "$(wc -l <"$work/said")" -eq 1 ] || { echo "print-labels said: $(cat "$work/said")"; exit 1; }
text=$(pdftotext "$work/labels.pdf" -)
for word in "Anna Berg" "Main St 1" "Bo Li" "Bergen" "Carl Ek" "Oak Lane 3"; do
    grep -qF "$word" <<<"$text" || { echo "the PDF lacks $word: $text"; exit 1; }
done
[ "$(pdfinfo "$work/labels.pdf" | sed -n 's/^Pages: *//p')" -eq 1 ] || { echo "three labels took more than a sheet"; exit 1; }
# A path without .pdf, and a name in capitals, are PDF files too.
run --print-labels "$work/three.LBL" --stock "Avery L7160" --to "$work/plain" >/dev/null
(cd "$work" && run --print-labels three.LBL --stock "Avery L7160" --to COPY.PDF >/dev/null)
for pdf in plain COPY.PDF; do
    pdftotext "$work/$pdf" - | grep -qF "Carl Ek" || { echo "$pdf is no PDF of the labels"; exit 1; }
done

# Each failure: its exit code and one line on the standard error, naming what went wrong.
printf 'no label file' >"$work/odd.LBL"
fails() {
    local code=$1 says=$2
    shift 2
    set +e
    err=$(CUPS_SERVER="$work/no-cups.sock" run "$@" 2>&1 >/dev/null)
    got=$?
    set -e
    [ "$got" -eq "$code" ] || { echo "$* ended with $got, not $code: $err"; exit 1; }
    [ "$(wc -l <<<"$err")" -eq 1 ] || { echo "$* said more than one line: $err"; exit 1; }
    grep -qiF -e "$says" <<<"$err" || { echo "$* said '$err', not '$says'"; exit 1; }
}
fails 64 "unknown option --no-such-option" --no-such-option
printf 'BEGIN:VCARD\r\nADR:;;Main St 1;;;;\r\nEND:VCARD\r\n' >"$work/nameless.vcf"
fails 65 "holds no addresses" --import-csv "$work/nameless.vcf" "$work/nothing.LBL"
[ ! -e "$work/nothing.LBL" ] || { echo "a list of no addresses wrote a label file"; exit 1; }
fails 73 "not a regular file" --export-csv "$work/people.LBL" /dev/full
fails 64 "--stock" --print-labels "$work/three.LBL"
fails 64 "--stock" --print-labels "$work/three.LBL" --stock
fails 64 "--to" --print-labels "$work/three.LBL" --stock "Avery L7160" --to
fails 66 "$work/none.LBL" --print-labels "$work/none.LBL" --stock "Avery L7160" --to "$work/x.pdf"
fails 65 "$work/odd.LBL" --print-labels "$work/odd.LBL" --stock "Avery L7160" --to "$work/x.pdf"
fails 64 "No Such Stock 99" --print-labels "$work/three.LBL" --stock "No Such Stock 99" --to "$work/x.pdf"
fails 73 "$work/no/such/x.pdf" --print-labels "$work/three.LBL" --stock "Avery L7160" --to "$work/no/such/x.pdf"
fails 73 "printer server is not running" --print-labels "$work/three.LBL" --stock "Avery L7160" --to office
[ ! -e "$work/x.pdf" ] || { echo "a failed print wrote a PDF"; exit 1; }
echo "command line runs without a display"
