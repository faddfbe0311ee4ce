#!/usr/bin/env bash
# Writes the fuzzer's first inputs into the folder given: label files of the sizes and shapes
# that matter (empty, one record and a remainder, lines that fill their 38 bytes, the table's
# limit and one past it, more than 32,767 and 65,535 bytes, a file of text), from which it mutates.
set -euo pipefail
corpus="$1"
mkdir -p "$corpus"

# One 152-byte record of up to four lines, each NUL-padded to 38 bytes.
record() {
  local count=0
  for line in "$@"; do
    printf '%s' "$line"
    head -c $((38 - ${#line})) /dev/zero
    count=$((count + 1))
  done
  head -c $((38 * (4 - count))) /dev/zero
}
numbered() {
  for ((i = 0; i < $1; i++)); do record "Label $i" "Street $i" "Town" "Code $i"; done
}

: > "$corpus/empty.lbl"
{ record "Ada Lovelace" "12 St James's Square" "London" "SW1"; printf '12345678'; } > "$corpus/one-and-8.lbl"
{ head -c 38 /dev/zero | tr '\0' 'w'; head -c 38 /dev/zero | tr '\0' 'v'; head -c 76 /dev/zero; } > "$corpus/no-nul.lbl"
printf 'Z\xf6e M\xfcller\0\xff\xfe garbage after the NUL' | head -c 152 > "$corpus/bytes-after-nul.lbl"
numbered 3 > "$corpus/three.lbl"
numbered 216 > "$corpus/past-32767.lbl"
numbered 430 > "$corpus/limit.lbl"
{ numbered 431; printf 'rest'; } > "$corpus/one-past-limit.lbl"
{ numbered 700; printf 'rest'; } > "$corpus/past-64-kib.lbl"
printf 'Not a label file at all,\njust some lines of text.\n' > "$corpus/text.txt"
