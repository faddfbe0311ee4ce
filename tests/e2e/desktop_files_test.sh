#!/usr/bin/env bash
# The desktop entry, the AppStream metadata and the manual page pass their validators.
set -euo pipefail
source_dir=$1
desktop-file-validate "$source_dir/desktop/org.quorvane.Quorvane.desktop"
appstreamcli validate --no-net --explain "$source_dir/desktop/org.quorvane.Quorvane.metainfo.xml"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$source_dir/desktop/quorvane.1" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "$warnings"
    exit 1
fi
echo "desktop files valid"
