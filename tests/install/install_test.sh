#!/usr/bin/env bash
# Installs the built game with scripts/install.sh into a temporary game folder (its name holds a
# space, and it is given relative to the current folder, as VIRELUNE_HOME may be), with the
# desktop entry, icons and AppStream file going to a temporary XDG_DATA_HOME; then installs again
# over a player's map folder and settings and checks that they are byte for byte what they were;
# a folder whose name holds $, %, quotes and a backslash still gives a valid desktop entry; the
# uninstaller removes the entry, icons and picture cache and keeps the game folder.
# The packs of challenges land in the folder "Défis": a second install never writes over them,
# and a later one never writes through a link that stands in the folder's place.
# Usage: install_test.sh PATH_TO_install.sh BUILD_DIR
set -u
installer="$1"
build="$(cd "$2" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

export XDG_DATA_HOME="$work/data"
export HOME="$work/home"
mkdir -p "$HOME"
game="$work/mon jeu"
apps="$XDG_DATA_HOME/applications"
app_id="org.virelune.Virelune"
icon="$XDG_DATA_HOME/icons/hicolor/scalable/apps/$app_id.svg"
metainfo="$XDG_DATA_HOME/metainfo/$app_id.metainfo.xml"

install_game() {
  (cd "$work" && bash "$installer" "$build" "mon jeu") >"$work/install.log" 2>&1 ||
    fail "the installer failed: $(cat "$work/install.log")"
}

# The guide page: French, complete in itself (every picture inside it, drawn from the game's
# SVG art, and nothing fetched from elsewhere), with a picture for each kind of cell.
check_guide() {
  local page="$1" kind n
  [ -s "$page" ] || fail "no Virelune.html in the game folder"
  grep -q '<html lang="fr">' "$page" || fail "the guide is not a French page"
  grep -q '@[A-Za-z]*/[A-Za-z]*\.svg@' "$page" && fail "the guide still names pictures by file"
  grep -Eiq '(src|href)="(https?:|//|file:)|url\(|@import' "$page" &&
    fail "the guide loads something from outside itself"
  for kind in Mur Sol But Stop Virage "Virage inverse" Bouton "Porte baissée" "Porte levée" Pion; do
    grep -q "<img src=\"data:image/svg+xml;base64,[A-Za-z0-9+/=]*\" alt=\"$kind\">" "$page" ||
      fail "the guide has no picture of '$kind'"
  done
  # The pictures are the game's own: the wall's, byte for byte.
  n="$(base64 -w0 "$(dirname "$installer")/../assets/rised/Wall.svg")"
  grep -qF "$n" "$page" || fail "the wall picture is not the game's"
  for n in cases regles touches aides editeur packs fichiers; do
    grep -q "<section id=\"$n\">" "$page" || fail "the guide has no section '$n'"
  done
}

# What an installed game folder holds, wherever the player's files are.
check_installed() {
  [ -x "$game/Virelune" ] || fail "no program in the game folder"
  cmp -s "$build/Virelune" "$game/Virelune" || fail "the installed program is not the one built"
  [ -s "$game/Virelune.txt" ] || fail "no Virelune.txt in the game folder"
  check_guide "$game/Virelune.html"
  [ -s "$icon" ] || fail "no icon at $icon"
  grep -q '<svg' "$icon" || fail "the icon is no SVG picture"
  local size png
  for size in 48 128 256; do
    png="$XDG_DATA_HOME/icons/hicolor/${size}x${size}/apps/$app_id.png"
    [ -s "$png" ] || fail "no $size pixel icon"
    if command -v identify >/dev/null; then
      [ "$(identify -format '%w %h %m' "$png")" = "$size $size PNG" ] ||
        fail "the $size pixel icon is $(identify -format '%w %h %m' "$png")"
    fi
  done
  [ -s "$metainfo" ] || fail "no AppStream file"
  grep -q "<id>$app_id</id>" "$metainfo" || fail "the AppStream file names another id"
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$metainfo" >/dev/null || fail "the AppStream file is not valid"
  fi
  [ -e "$apps/virelune.desktop" ] && fail "the entry of earlier installs is still there"
  local desktop="$apps/$app_id.desktop"
  [ -f "$desktop" ] || fail "no desktop entry in $apps"
  [ "$(head -n1 "$desktop")" = "[Desktop Entry]" ] || fail "the desktop entry has no header"
  local key
  for key in "Type=Application" "Name=Virelune" "Icon=$app_id" "Exec=\"$game/Virelune\"" \
    "Path=$game" "Comment[en]=Puzzle game: bring every pawn onto a goal"; do
    grep -qxF "$key" "$desktop" || fail "the desktop entry lacks '$key': $(cat "$desktop")"
  done
  if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$desktop" || fail "the desktop entry is not valid"
  fi
  ls -A "$game" | grep -q '^\.Virelune\.new$' && fail "the installer left its temporary program"
  local pack
  for pack in "1 Défis faciles" "2 Défis moyens" "3 Défis difficiles" "4 Défis experts"; do
    [ -s "$game/Défis/$pack.vrp" ] || fail "no pack '$pack' in the folder Défis"
  done
  ls -A "$game/Défis" | grep -q '^\.' && fail "the installer left a temporary pack"
  return 0
}

install_game
check_installed
[ "$(ls -A "$game" | LC_ALL=C sort | tr '\n' ' ')" = "Défis Virelune Virelune.html Virelune.txt " ] ||
  fail "a fresh game folder holds: $(ls -A "$game")"
packs="$(dirname "$installer")/../assets/packs"
for pack in "$packs"/*.vrp; do
  cmp -s "$pack" "$game/Défis/$(basename "$pack")" || fail "$(basename "$pack") is not the one shipped"
done
[ "$(ls -A "$game/Défis" | wc -l)" = 4 ] || fail "the folder Défis holds: $(ls -A "$game/Défis")"

# The player's files: a map folder with a map (CR LF lines, an emoji in its title), a pack, a
# file the game does not list, and the settings.
mkdir -p "$game/mes cartes"
printf 'VRM1-\r\nMa carte 🧩\r\n0\r\n0\r\n1R\r\n23\r\n%s\r\n' \
  "AAAAAAAAAAAABBBBBBBBBAABBBBBBBBBAABBBBBBBCAABBBBBBBBBAABBBBBBBBBAABBBBBBBBBAAAAAAAAAAAA" \
  >"$game/mes cartes/ma carte.vrm"
printf 'VRP1-1\r\nMon pack\r\n0\r\n' >"$game/mes cartes/mon pack.vrp"
cat "$game/mes cartes/ma carte.vrm" >>"$game/mes cartes/mon pack.vrp"
echo "notes" >"$game/mes cartes/notes.txt"
# A shipped pack the player changed, and one deleted: the first stays as the player left it, the
# second comes back.
printf 'VRP1-1\r\nMes défis\r\n0\r\n' >"$game/Défis/1 Défis faciles.vrp"
cat "$game/mes cartes/ma carte.vrm" >>"$game/Défis/1 Défis faciles.vrp"
rm "$game/Défis/4 Défis experts.vrp"
printf '[Window]\nWidth=800\nHeight=600\n[Map]\nLoadedMap=0\nFileName=mes cartes/ma carte.vrm\n' \
  >"$game/Virelune.ini"
chmod 600 "$game/Virelune.ini"
mkdir -p "$work/before"
cp -a "$game/mes cartes" "$game/Virelune.ini" "$game/Défis/1 Défis faciles.vrp" "$work/before/"
listing() { (cd "$1" && find . -path ./Virelune -prune -o -path ./Virelune.txt -prune -o \
  -path ./Virelune.html -prune -o -print | sort); }
before_listing="$(listing "$game" | grep -v '4 Défis experts')"

install_game
check_installed
diff -r "$work/before/mes cartes" "$game/mes cartes" || fail "the player's map folder changed"
cmp "$work/before/Virelune.ini" "$game/Virelune.ini" || fail "the settings changed"
cmp "$work/before/1 Défis faciles.vrp" "$game/Défis/1 Défis faciles.vrp" ||
  fail "the installer wrote over the player's pack"
cmp -s "$packs/4 Défis experts.vrp" "$game/Défis/4 Défis experts.vrp" ||
  fail "the deleted pack did not come back"
[ "$(stat -c %a "$game/Virelune.ini")" = 600 ] || fail "the settings lost their permissions"
[ "$(listing "$game" | grep -v '4 Défis experts')" = "$before_listing" ] ||
  fail "the game folder holds other files now: $(listing "$game")"

# A folder Défis that is a link leading out of the game folder: nothing is written through it.
elsewhere="$work/ailleurs"
mkdir -p "$elsewhere"
rm -rf "$game/Défis"
ln -s "$elsewhere" "$game/Défis"
install_game
[ -z "$(ls -A "$elsewhere")" ] || fail "the installer wrote through a link: $(ls -A "$elsewhere")"
rm "$game/Défis"

# An earlier install's entry and icon, under the names they had before the application id, are
# replaced by the new ones.
printf '[Desktop Entry]\nName=Virelune\n' >"$apps/virelune.desktop"
install_game
check_installed

# A folder name with every character that a desktop entry's Exec treats specially.
odd="$work/jeu \$HOME & %f \"q\" \`x\` a\\b"
mkdir -p "$odd"
(cd "$work" && bash "$installer" "$build" "$odd") >"$work/install.log" 2>&1 ||
  fail "the installer failed on an odd folder name: $(cat "$work/install.log")"
desktop="$apps/$app_id.desktop"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "the entry of an odd folder name is not valid: $(cat "$desktop")"
fi
grep -qxF 'Exec="'"$work"'/jeu \\$HOME & %%f \\"q\\" \\`x\\` a\\\\b/Virelune"' "$desktop" ||
  fail "Exec does not quote the odd folder name: $(grep Exec "$desktop")"
grep -qxF 'Path='"$work"'/jeu $HOME & %f "q" `x` a\\b' "$desktop" ||
  fail "Path does not name the odd folder: $(grep Path "$desktop")"

# The uninstaller: the entry, icons and picture cache go; the game folder and its maps stay.
mkdir -p "$HOME/.cache/Virelune/pictures"
echo x >"$HOME/.cache/Virelune/pictures/a.pict"
XDG_CACHE_HOME="" bash "$(dirname "$installer")/uninstall.sh" "$game" >"$work/uninstall.log" 2>&1 ||
  fail "the uninstaller failed: $(cat "$work/uninstall.log")"
[ -e "$desktop" ] && fail "the uninstaller left the desktop entry"
[ -e "$icon" ] && fail "the uninstaller left the icon"
[ -n "$(find "$XDG_DATA_HOME/icons" -name "$app_id.*")" ] && fail "the uninstaller left an icon"
[ -e "$HOME/.cache/Virelune/pictures" ] && fail "the uninstaller left the picture cache"
diff -r "$work/before/mes cartes" "$game/mes cartes" || fail "the uninstaller touched the maps"
grep -qF "The game folder $game is kept" "$work/uninstall.log" ||
  fail "the uninstaller does not say the game folder is kept: $(cat "$work/uninstall.log")"
grep -q "rm -rf" "$work/uninstall.log" || fail "the uninstaller does not say how to remove the game folder"
echo "PASS: installed four times; the player's maps and settings kept byte for byte"
