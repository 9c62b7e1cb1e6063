#!/usr/bin/env bash
# Challenges in the real game under Xvfb with real X input. The key n makes a new map of the
# first level, Moyen, titled "Défi moyen M-…" and shown with its information; the Solution button
# plays its stored solution to the flag verdict, which the checker confirms on the same code's
# map. "Défi par code…" from the board's menu refuses a code that is none. A close and a restart
# on the generated map make it again with the game in progress. Screenshots are kept next to the
# test.
# Usage: e2e_challenge.sh PATH_TO_Virelune ARTEFACT_DIR PATH_TO_wm_close PATH_TO_virelune-check
. "$(dirname "$0")/e2e_common.sh"

game="$work/game"
ini="$game/Virelune.ini"
code=""

# Polls the main window's title until it begins with $1, and prints it.
wait_title_prefix() {
  local t="" limit
  limit="$(deadline)"
  while before "$limit"; do
    t="$(title "$wid")"
    [ "${t#"$1"}" != "$t" ] && {
      echo "$t"
      return 0
    }
    sleep 0.1
  done
  fail "window title is '$t', not '$1…'"
}

stage_new() {
  mkdir -p "$game"
  cp "$bin" "$game/Virelune"
  printf '[Param]\nSpeed=0\nEditMode=0\n\n[Map]\nLoadedMap=1\n' >"$ini"
  start_game "$game"
  wait_title "Virelune  ●  Exemple 1"
  measure
  focus_game
  xdotool key --clearmodifiers n
  local t
  t="$(wait_title_prefix "Virelune  ●  Défi moyen M-")"
  code="${t#Virelune  ●  Défi moyen }"
  [[ "$code" =~ ^M-[0-9A-HJKMNP-TV-Z]{6}$ ]] || fail "the title '$t' holds no code"
  shot e2e_challenge_1_map.png
}

stage_solution() {
  xdotool key --clearmodifiers s
  local d
  d="$(wait_dialog "the verdict of the stored solution")"
  [ "$(title "$d")" = "Virelune - Message" ] || fail "the verdict came in '$(title "$d")'"
  shot e2e_challenge_2_verdict.png root
  xdotool key Return
  wait_no_dialog "verdict"
  # The same code makes the same map: the checker plays its stored solution to the flag.
  (cd "$work" && "$checker" --generate moyen --count 1 --seed "$code" --out c.vrp) >/dev/null ||
    fail "the checker made no map of $code"
  local report
  report="$(cd "$work" && "$checker" c.vrp)" || fail "the checker refused $code: $report"
  grep -qx "mtFlag:    Terminé 🥷" <<<"$report" || fail "no flag verdict for $code: $report"
}

stage_bad_code() {
  focus_game
  # The board's menu: its last item is Défi par code….
  xdotool mousemove --window "$wid" $(cell_xy 5 4) click 3
  local m
  m="$(wait_dialog "the board's menu")"
  xdotool key Up
  wait_settled "$m" "the board's menu"
  keep_settled e2e_challenge_3_menu.png || true
  xdotool key Return
  local d
  d="$(wait_dialog "Défi par code")"
  [ "$(title "$d")" = "Défi par code" ] || fail "the dialog is '$(title "$d")'"
  xdotool type --delay 30 "Q-1234"
  shot e2e_challenge_4_code.png "$d"
  xdotool key Return
  local e=""
  for _ in $(seq 100); do
    e="$(dialog_window)"
    [ -n "$e" ] && [ "$e" != "$d" ] && [ "$(title "$e")" = "Virelune - Message" ] && break
    sleep 0.1
  done
  [ -n "$e" ] && [ "$(title "$e")" = "Virelune - Message" ] || fail "no error for a bad code"
  shot e2e_challenge_5_error.png root
  xdotool key Return
  wait_no_dialog "the error"
  wait_title "Virelune  ●  Défi moyen $code"
}

stage_restart() {
  focus_game
  key_and_settle "undo the last stored move" BackSpace
  close_game
  cp "$ini" "$out/e2e_challenge.ini"
  [ "$(ini_value "$ini" Map Challenge)" = "$code" ] ||
    fail "[Map] Challenge is '$(ini_value "$ini" Map Challenge)'"
  [ "$(ini_value "$ini" Map LoadedMap)" = "0" ] || fail "[Map] LoadedMap is not 0"
  local moves id
  moves="$(ini_value "$ini" Play MoveCount)"
  id="$(ini_value "$ini" Play ID)"
  [ "$moves" -gt 0 ] || fail "no game in progress was kept"
  start_game "$game"
  wait_title "Virelune  ●  Défi moyen $code"
  shot e2e_challenge_6_restarted.png
  close_game
  [ "$(ini_value "$ini" Play MoveCount)" = "$moves" ] ||
    fail "the game in progress came back with $(ini_value "$ini" Play MoveCount) moves, not $moves"
  [ "$(ini_value "$ini" Play ID)" = "$id" ] || fail "the map came back with another ID"
}

start_xvfb
stage_new
stage_solution
stage_bad_code
stage_restart
echo "PASS: n made $code, its solution won, a bad code refused, the game kept across a restart"
