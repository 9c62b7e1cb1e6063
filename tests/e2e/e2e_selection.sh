#!/usr/bin/env bash
# The selected pawn after hints, in the real game under Xvfb: on Exemple 8, four presses of i
# each select the pawn a hint moves; afterwards exactly one pawn is drawn blue (the selected
# one), the others green, with no resize to repaint them. Screenshot kept next to the test.
# Usage: e2e_selection.sh PATH_TO_Virelune ARTEFACT_DIR
. "$(dirname "$0")/e2e_common.sh"

game="$work/game"
ini="$game/Virelune.ini"

# The number of blue and green pawns on the board in picture $1: the centre pixel of each
# cell, blue when its blue channel clearly leads, green when its green channel does.
count_pawns() {
  local col row x y rgb r g b blue=0 green=0
  for row in $(seq 0 7); do
    for col in $(seq 0 10); do
      x=$((BX + col * CS + CS / 2))
      y=$((BY + row * CS + CS / 2))
      rgb="$(convert "$1" -format "%[fx:int(255*p{$x,$y}.r)] %[fx:int(255*p{$x,$y}.g)] %[fx:int(255*p{$x,$y}.b)]" info:)"
      read -r r g b <<<"$rgb"
      if [ "$b" -gt $((r + 40)) ] && [ "$b" -gt $((g + 20)) ]; then
        blue=$((blue + 1))
      elif [ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 20)) ]; then
        green=$((green + 1))
      fi
    done
  done
  echo "$blue $green"
}

start_xvfb
mkdir -p "$game"
cp "$bin" "$game/Virelune"
printf '[Param]\nSpeed=0\nEditMode=0\n\n[Map]\nLoadedMap=8\n' >"$ini"
start_game "$game"
wait_title "Virelune  ●  Exemple 8"
measure
focus_game
for n in 1 2 3 4; do
  key_and_settle "hint $n" i
  [ -z "$(dialog_window)" ] || fail "a message came with hint $n"
done
shot e2e_selection_4_hints.png
read -r blue green <<<"$(count_pawns "$out/e2e_selection_4_hints.png")"
[ "$blue" -eq 1 ] || fail "after four hints $blue pawns are drawn selected (and $green not)"
[ "$green" -ge 1 ] || fail "after four hints no pawn is drawn unselected"
echo "PASS: four hints on Exemple 8 leave one selected pawn on screen ($green others)"
