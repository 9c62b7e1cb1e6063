#!/usr/bin/env bash
# Removes what ./run.sh installed outside the game folder: the desktop entry, the icons, the
# AppStream file and the picture cache. The game folder, with the player's maps, packs and
# settings, is kept.
# Usage: scripts/uninstall.sh [GAME_FOLDER]   (default: $VIRELUNE_HOME, else ~/Virelune)
set -euo pipefail
app_id="org.virelune.Virelune"
game="${1:-${VIRELUNE_HOME:-$HOME/Virelune}}"
data="${XDG_DATA_HOME:-$HOME/.local/share}"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/Virelune"

removed=()
remove() {
  local f
  for f in "$@"; do
    if [ -e "$f" ] || [ -L "$f" ]; then
      rm -f -- "$f"
      removed+=("$f")
    fi
  done
}
remove "$data/applications/$app_id.desktop" "$data/applications/virelune.desktop" \
  "$data/icons/hicolor/scalable/apps/$app_id.svg" "$data/icons/hicolor/scalable/apps/virelune.svg" \
  "$data/metainfo/$app_id.metainfo.xml"
for size in 48 128 256; do
  remove "$data/icons/hicolor/${size}x${size}/apps/$app_id.png"
done
if [ -d "$cache/pictures" ] && [ ! -L "$cache/pictures" ] && [ ! -L "$cache" ]; then
  rm -rf -- "$cache/pictures"
  removed+=("$cache/pictures")
  rmdir -- "$cache" 2>/dev/null || true
fi
if ((${#removed[@]})); then
  printf 'Removed: %s\n' "${removed[@]}"
else
  echo "Nothing of Virelune's desktop entry, icons or picture cache was found."
fi
if [ -d "$game" ]; then
  echo "The game folder $game is kept, with your maps, packs and settings."
  printf 'To remove it too: rm -rf %q\n' "$game"
fi
