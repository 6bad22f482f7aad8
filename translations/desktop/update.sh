#!/bin/sh
# Brings the desktop files' template (corvanta-desktop.pot, from the desktop
# entry and the AppStream file, by xgettext) and each language's .po (the
# languages in LINGUAS; msgmerge, or msginit for a new one) up to date.
# When no text changed, every file stays as it was.
set -eu
cd "$(dirname "$0")/../.."
folder=translations/desktop
pot=$folder/corvanta-desktop.pot
made=$(mktemp)
trap 'rm -f "$made"' EXIT
options="--add-location=file --from-code=UTF-8 --package-name=corvanta --msgid-bugs-address=support@corvanta.com"
# shellcheck disable=SC2086
xgettext $options --language=Desktop --add-comments=Translators: -o "$made" dist/linux/com.corvanta.corvantavpn.desktop
sed -i 's/charset=CHARSET/charset=UTF-8/' "$made"
# shellcheck disable=SC2086
xgettext $options --join-existing -o "$made" dist/linux/com.corvanta.corvantavpn.metainfo.xml
if [ -f "$pot" ] && diff -q -I '^"POT-Creation-Date:' "$pot" "$made" >/dev/null; then
  changed=no
else
  cp "$made" "$pot"
  changed=yes
fi
for language in $(cat "$folder/LINGUAS"); do
  po=$folder/$language.po
  if [ ! -f "$po" ]; then
    msginit --no-translator -l "$language.UTF-8" -i "$pot" -o "$po"
    sed -i 's/charset=ASCII/charset=UTF-8/' "$po"
  elif [ "$changed" = yes ]; then
    msgmerge --quiet --update --backup=none --add-location=file "$po" "$pot"
  fi
done
