#!/usr/bin/env bash
# Installs a built Virelune into a game folder: the program, its readme and guide page, a desktop
# entry, icons and the AppStream file. Never touches the player's maps, folders or settings
# already in the game folder.
# Usage: scripts/install.sh BUILD_DIR GAME_FOLDER
set -euo pipefail
build="$1"
dest="$2"
src="$(cd "$(dirname "$0")/.." && pwd)"
app_id="org.virelune.Virelune"
mkdir -p "$dest"
# The desktop entry needs the folder's full path, whatever folder the script was started from.
dest="$(cd "$dest" && pwd)"
# Replace the program atomically, so a running copy is not disturbed.
install -m 755 "$build/Virelune" "$dest/.Virelune.new"
mv -f "$dest/.Virelune.new" "$dest/Virelune"
install -m 644 "$src/install/Virelune.txt" "$dest/Virelune.txt"
"$src/scripts/build_guide.sh" "$dest/Virelune.html"

data="${XDG_DATA_HOME:-$HOME/.local/share}"
apps="$data/applications"
icons="$data/icons/hicolor"
mkdir -p "$apps" "$icons/scalable/apps"
install -m 644 "$src/assets/emblem/Emblem.svg" "$icons/scalable/apps/$app_id.svg"
for size in 48 128 256; do
  png="$build/icons/${size}x${size}/$app_id.png"
  if [ -f "$png" ]; then
    mkdir -p "$icons/${size}x${size}/apps"
    install -m 644 "$png" "$icons/${size}x${size}/apps/$app_id.png"
  fi
done
# The shipped packs of challenges go into the game folder's folder "Défis", each only where no
# file of its name is there yet: a player's edited pack, or anything else of that name, stays as
# it is, and nothing is written through a link.
challenges="$dest/Défis"
if [ -L "$challenges" ] || { [ -e "$challenges" ] && [ ! -d "$challenges" ]; }; then
  echo "$challenges is not a folder of the game: the packs of challenges are not installed" >&2
else
  mkdir -p "$challenges"
  for pack in "$src"/assets/packs/*.vrp; do
    target="$challenges/$(basename "$pack")"
    if [ ! -e "$target" ] && [ ! -L "$target" ]; then
      install -m 644 "$pack" "$challenges/.pack.new"
      mv -n "$challenges/.pack.new" "$target"
      rm -f "$challenges/.pack.new"
    fi
  done
fi

if [ -f "$build/$app_id.metainfo.xml" ]; then
  mkdir -p "$data/metainfo"
  install -m 644 "$build/$app_id.metainfo.xml" "$data/metainfo/$app_id.metainfo.xml"
fi
# The entry and icon of earlier installs, named before the game had its application id.
rm -f "$apps/virelune.desktop" "$icons/scalable/apps/virelune.svg"

# A desktop entry's values are strings whose backslashes, line breaks and leading space are
# escaped; Exec quotes the program's path, inside which ", `, $ and \ take a backslash, and a
# literal % is written %%. So any folder name stays one valid argument.
desktop_string() {
  local s="${1//\\/\\\\}"
  s="${s//$'\n'/\\n}"
  s="${s//$'\t'/\\t}"
  s="${s//$'\r'/\\r}"
  [ "${s:0:1}" = " " ] && s="\\s${s:1}"
  printf '%s' "$s"
}
exec_argument() {
  local s="${1//\\/\\\\}"
  s="${s//\"/\\\"}"
  s="${s//\`/\\\`}"
  s="${s//\$/\\\$}"
  s="$(desktop_string "\"$s\"")"
  printf '%s' "${s//%/%%}"
}
exec_line="$(exec_argument "$dest/Virelune")"
path_line="$(desktop_string "$dest")"
{
  while IFS= read -r line; do
    line="${line//@VIRELUNE_APP_ID@/"$app_id"}"
    line="${line//@VIRELUNE_EXEC@/"$exec_line"}"
    printf '%s\n' "$line"
  done <"$src/install/Virelune.desktop.in"
  printf 'Path=%s\n' "$path_line"
} >"$apps/.$app_id.desktop.new"
chmod 644 "$apps/.$app_id.desktop.new"
mv -f "$apps/.$app_id.desktop.new" "$apps/$app_id.desktop"
echo "Virelune installed in $dest"
