#!/usr/bin/env bash
# Hints and Résoudre in the real game under Xvfb with real X input. Example 3, the key i pressed
# again and again: each press plays one move of a shortest solution, and the verdict comes with
# the twelfth: "🧭 Résolu en 12 coups avec 12 indices.", with only an OK button; the win is kept
# in [Progress] and marked in [Assisted] with its 12 hints, and the settings file written at the
# close keeps those 12 moves. Then, in the editor, example 3 is edited with one click, Ctrl+R solves it (12 moves,
# the map's solution as one more edit), the map is saved through the real save dialog and the
# game's checker plays the solution found from the file. Screenshots are kept next to the test.
# Usage: e2e_hint.sh PATH_TO_Virelune ARTEFACT_DIR PATH_TO_wm_close PATH_TO_virelune-check
. "$(dirname "$0")/e2e_common.sh"

game="$work/game"
ini="$game/Virelune.ini"

# Example 3 at the fastest speed, so that each hinted move has ended before the next press.
stage_start() {
  mkdir -p "$game"
  cp "$bin" "$game/Virelune"
  printf '[Param]\nSpeed=0\nEditMode=0\n\n[Map]\nLoadedMap=3\n' >"$ini"
  start_game "$game"
  wait_title "Virelune  ●  Exemple 3"
  measure
  shot e2e_hint_0_start.png
  focus_game
}

stage_hints() {
  local presses=0
  # Each press waits for its move to be played and the board to be still (or for the verdict),
  # so that no press falls while a move runs or a search is under way.
  while [ -z "$(dialog_window)" ] && [ "$presses" -lt 20 ]; do
    presses=$((presses + 1))
    key_and_settle "press $presses of i" i
  done
  local d
  d="$(wait_dialog "verdict")"
  [ "$(title "$d")" = "Virelune - Message" ] || fail "the verdict came in '$(title "$d")'"
  shot e2e_hint_1_verdict.png root
  [ "$presses" -eq 12 ] || fail "the verdict came after $presses presses of i, not 12"
  # A win with hints offers no save: OK alone, which Return presses.
  xdotool key Return
  wait_no_dialog "verdict"
  close_game
  cp "$ini" "$out/e2e_hint.ini"
  [ "$(ini_value "$ini" Play MoveCount)" = "12" ] ||
    fail "[Play] MoveCount is '$(ini_value "$ini" Play MoveCount)'"
  local stack
  stack="$(ini_value "$ini" Play SolutionStack)"
  [ "${#stack}" -eq 24 ] || fail "[Play] SolutionStack is '$stack'"
  local assisted progress
  assisted="$(sed -n '/^\[Assisted\]/,/^\[/p' "$ini" | grep -c '^[0-9A-Za-z]\{14\}=12\r\?$')"
  progress="$(sed -n '/^\[Progress\]/,/^\[/p' "$ini" | grep -c '^[0-9A-Za-z]\{14\}=12\r\?$')"
  [ "$assisted" = 1 ] || fail "[Assisted] does not mark example 3 with 12 hints"
  [ "$progress" = 1 ] || fail "[Progress] does not hold example 3's 12 moves"
}

# In the editor: one click makes example 3 a map of the player's own; Ctrl+R solves it.
stage_solve() {
  start_game "$game"
  wait_title "Virelune  ●  Exemple 3"
  measure
  click_at "$(toolbar_xy 724 20)" # Editer
  click_at "$(cell_xy 0 0)"       # the cell tool turns the corner over: the same puzzle
  wait_title "Virelune  ●  Nouveau tableau"
  xdotool key --clearmodifiers ctrl+r
  local d
  d="$(wait_dialog "Résoudre")"
  shot e2e_hint_2_solved.png root
  xdotool key Return
  wait_no_dialog "Résoudre"
  click_at "$(toolbar_xy 167 20)" # Sauver
  local s=""
  for _ in $(seq 50); do
    s="$(dialog_window)"
    [ -n "$s" ] && [ "$(title "$s")" = "Sauver le tableau" ] && break
    sleep 0.1
  done
  [ -n "$s" ] && [ "$(title "$s")" = "Sauver le tableau" ] || fail "Sauver opened no save dialog"
  wait_settled "$s" "the save dialog"
  click_window "$s" 0.814 0.098 # Nom
  xdotool type --delay 30 resolus
  click_window "$s" 0.323 0.064 # Créer dossier
  wait_file "$game/resolus" "Créer dossier made no folder"
  click_window "$s" 0.814 0.098
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 30 trois
  click_window "$s" 0.90 0.93 # Sauver
  wait_no_dialog "save"
  local file="$game/resolus/trois.vrm"
  wait_file "$file" "no resolus/trois.vrm written"
  cp "$file" "$out/e2e_hint_solved.vrm"
  local solution
  solution="$(tr -d '\r' <"$file" | sed -n 5p)"
  [ "${#solution}" -eq 24 ] || fail "the saved solution is '$solution'"
  local report
  report="$(cd "$game" && "$checker" resolus/trois.vrm)" ||
    fail "virelune-check refused the saved map: $report"
  echo "$report"
  [ "$(tail -n1 <<<"$report")" = "mtFlag:    Terminé 🥷" ] ||
    fail "the solution found does not solve the map: $report"
  close_game
}

start_xvfb
stage_start
stage_hints
stage_solve
echo "PASS: example 3 hinted to its verdict in 12 moves; Résoudre's solution saved and checked"
