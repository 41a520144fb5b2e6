#!/bin/sh
# Starts Tavelmoor. The editor keeps its settings ("config.txt") and reads its language files
# in its own folder, which an installation makes read-only; so each user runs it from a folder
# of their own, refreshed from the installed program whenever that is newer. Language files
# that the user added there stay.
set -e
installe="$(dirname "$(readlink -f "$0")")/../lib/tavelmoor"
dossier="${XDG_DATA_HOME:-$HOME/.local/share}/tavelmoor"
mkdir -p "$dossier"
if [ ! -e "$dossier/tavelmoor" ] || [ "$installe/tavelmoor" -nt "$dossier/tavelmoor" ]; then
  # Copied beside and renamed, so that a copy still running is not disturbed.
  cp "$installe/tavelmoor" "$dossier/.tavelmoor.nouveau"
  mv -f "$dossier/.tavelmoor.nouveau" "$dossier/tavelmoor"
fi
cp -u "$installe"/*.lng "$dossier/"
exec "$dossier/tavelmoor" "$@"
