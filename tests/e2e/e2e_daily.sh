#!/usr/bin/env bash
# The daily map in the real game under Xvfb with real X input. The game is told that today is
# Monday 14 December 2026 (a Facile day); the key j shows "Défi du jour du 14 décembre 2026" with
# its information and the series line, and the player wins it by typing its shortest solution,
# read from the checker's --daily: the win is in [Daily] and [Progress] before the verdict shows.
# Usage: e2e_daily.sh PATH_TO_Virelune ARTEFACT_DIR PATH_TO_wm_close PATH_TO_virelune-check
. "$(dirname "$0")/e2e_common.sh"

game="$work/game"
ini="$game/Virelune.ini"
day="2026-12-14"
export VIRELUNE_TEST_TODAY="$day"

mkdir -p "$game"
cp "$bin" "$game/Virelune"
printf '[Param]\nSpeed=0\nEditMode=0\n\n[Map]\nLoadedMap=1\n\n[Daily]\n2026-12-13=40\n' >"$ini"
(cd "$work" && "$checker" --daily "$day" --out daily.vrm) >/dev/null || fail "no daily map from the checker"
# The map file: its ID, title, the count and lines of its information, the count and lines of
# its help, its stored solution (a pawn's number and a direction per move), its pawns' places.
read -r solution places < <(tr -d '\r' <"$work/daily.vrm" | awk '
  NR == 3 { info = $0 + 0; next }
  NR == 4 + info { help = $0 + 0; next }
  NR == 5 + info + help { s = $0; next }
  NR == 6 + info + help { print s, $0; exit }')
[[ "$solution" =~ ^([1-6][LURD])+$ ]] || fail "the daily map's solution is '$solution'"
pawns=$((${#places} / 2))

start_xvfb
start_game "$game"
wait_title "Virelune  ●  Exemple 1"
measure
focus_game
xdotool key --clearmodifiers j
wait_title "Virelune  ●  Défi du jour du 14 décembre 2026"
shot e2e_daily_1_map.png

# Space selects the next pawn (the first is selected at the start); the arrows push it.
selected=1
declare -A arrow=([L]=Left [U]=Up [R]=Right [D]=Down)
n=0
for ((i = 0; i < ${#solution}; i += 2)); do
  p="${solution:i:1}"
  while [ "$selected" != "$p" ]; do
    key_and_settle "select the next pawn" space
    selected=$((selected % pawns + 1))
  done
  n=$((n + 1))
  key_and_settle "move $n" "${arrow[${solution:i+1:1}]}"
done
d="$(wait_dialog "the verdict")"
shot e2e_daily_2_verdict.png root
moves=$((${#solution} / 2))
cp "$ini" "$out/e2e_daily.ini"
[ "$(ini_value "$ini" Daily "$day")" = "$moves" ] ||
  fail "[Daily] $day is '$(ini_value "$ini" Daily "$day")', not $moves"
[ "$(ini_value "$ini" Daily 2026-12-13)" = "40" ] || fail "[Daily] lost an earlier day"
id="$(tr -d '\r' <"$work/daily.vrm" | sed -n 1p)"
id="${id#VRM1-}"
[ "$(ini_value "$ini" Progress "$id")" = "$moves" ] || fail "[Progress] has no win for $id"
xdotool key Escape
wait_no_dialog "the verdict"
close_game
echo "PASS: the daily map of $day won in $moves moves, kept in [Daily]"
