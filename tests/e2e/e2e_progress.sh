#!/usr/bin/env bash
# Progress, redo and the next map in the real game under Xvfb, with real X key presses: PageDown
# from example 1 shows example 2; on example 1, two undos and two redos give back the very same
# window; the seven moves of its solution win it, the game is killed right after the verdict
# shows, and the settings file already holds the win beside a key the game does not know; after
# a restart the Load menu shows the example's star. Screenshots are kept next to the test.
# Usage: e2e_progress.sh PATH_TO_Virelune ARTEFACT_DIR
. "$(dirname "$0")/e2e_common.sh"

ini="$work/game/Virelune.ini"
start_xvfb
mkdir -p "$work/game"
cp "$bin" "$work/game/Virelune"
printf '[Mine]\nunknown=kept\n' >"$ini"
start_game "$work/game"
resize_window 764 556
focus_game

# The number of gold pixels of the full star in screenshot $1.
gold_pixels() {
  convert "$1" -fuzz 10% -fill black +opaque '#ffc21a' -fill white -opaque '#ffc21a' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}

# Opens the Load menu and keeps a screenshot of it alone as $1.
load_menu_shot() {
  click_toolbar 111 20
  wait_dialog "the Load menu" >/dev/null
  keep_settled "$1" || fail "the Load menu shows nothing"
  xdotool key Escape
  wait_no_dialog "the Load menu"
}

load_menu_shot e2e_progress_menu_before.png
[ "$(gold_pixels "$out/e2e_progress_menu_before.png")" -eq 0 ] || fail "a star shows before any win"

xdotool key Next
wait_title "Virelune  ●  Exemple 2"
xdotool key Prior
wait_title "Virelune  ●  Exemple 1"

# The first three moves of the solution, then two undos and two redos.
for k in Down Right Up; do
  key_and_settle "the move $k" "$k"
done
keep_settled e2e_progress_three_moves.png || fail "nothing drawn after three moves"
key_and_settle "the first undo" BackSpace
key_and_settle "the second undo" BackSpace
keep_settled e2e_progress_undone.png || fail "nothing drawn after two undos"
key_and_settle "the first redo" ctrl+y
key_and_settle "the second redo" shift+BackSpace
keep_settled e2e_progress_redone.png || fail "nothing drawn after two redos"
compare -metric AE "$out/e2e_progress_three_moves.png" "$out/e2e_progress_redone.png" null: 2>/dev/null ||
  fail "two redos did not give back the position and counter of three moves"
compare -metric AE "$out/e2e_progress_three_moves.png" "$out/e2e_progress_undone.png" null: 2>/dev/null &&
  fail "two undos changed nothing"

# The rest of the solution: the verdict shows, and the game is killed at once.
for k in Right Down Left Up; do
  key_and_settle "the move $k" "$k"
done
wait_dialog "the verdict" >/dev/null
kill -9 "$game_pid"
wait "$game_pid" 2>/dev/null
game_pid=""
[ "$(ini_value "$ini" Progress 00000000000101)" = "7" ] || {
  cat "$ini" >&2
  fail "the win is not in the settings file"
}
[ "$(ini_value "$ini" Mine unknown)" = "kept" ] || fail "an unknown key was lost"

start_game "$work/game"
focus_game
load_menu_shot e2e_progress_menu_after.png
[ "$(gold_pixels "$out/e2e_progress_menu_after.png")" -gt 20 ] ||
  fail "the Load menu shows no star for example 1 after the restart"
echo "PASS: next map, redo, and the win kept through a killed game"
