#!/bin/sh
# Writes the catalogues' template to the file named: every text of the program
# and of the platform's dialogs, message boxes and file errors, marked with _() or N_(), and the desktop
# entry's and the AppStream metadata's translatable texts.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=$1
cd "$root"
sources=$(ls res/*.cpp mainwnd/*.cpp bars/*.cpp dialogs/*.cpp cmdline/*.cpp labels/*.cpp lists/*.cpp stock/*.cpp addresses/*.cpp \
              platform/commdlg/*.cpp platform/commdlg/*.h platform/user/dialogs/*.cpp platform/kernel/files/*.cpp \
              platform/display/x11/x11_display.cpp | LC_ALL=C sort)
xgettext --package-name=quorvane --msgid-bugs-address=developers@quorvane.org --from-code=UTF-8 \
    --add-comments=TRANSLATORS: --add-location=file --sort-by-file --no-wrap --omit-header -o "$out" \
    --keyword=_ --keyword=N_ $sources \
    desktop/org.quorvane.Quorvane.desktop desktop/org.quorvane.Quorvane.metainfo.xml
