#!/bin/sh
# Merges the translations of translations/desktop/<language>.po (the
# languages in its LINGUAS file) into the desktop entry (Name[de]=...) and
# the AppStream file (<p xml:lang="de">...) with gettext's msgfmt.
#   merge-translations.sh DESKTOP-TEMPLATE METAINFO-TEMPLATE PO-FOLDER OUT-DESKTOP OUT-METAINFO
set -eu
[ "$#" -eq 5 ] || { echo "usage: $0 desktop-template metainfo-template po-folder out-desktop out-metainfo" >&2; exit 2; }
msgfmt --desktop --template="$1" -d "$3" -o "$4"
msgfmt --xml --template="$2" -d "$3" -o "$5"
