#!/usr/bin/env bash
# No black frame while Résoudre runs: in the editor, Ctrl+R solves a six-pawn map that takes a
# few seconds, ten times over, while the screen over the main window is grabbed every 100 ms
# from the key press until the answer's dialog is drawn. A window shown before its first paint
# (the dialog mapped while the game is still busy) shows as a wide black rectangle there; no
# grab may hold one. Prints, per solve, the grabs taken and the largest black area seen, and
# keeps a few grabs of the first solve as pictures. Run by hand (about 50 s in the Debug build):
#   cmake --build build --target Virelune e2e_frame_grab
#   bash tests/e2e/e2e_solve_frames.sh "$PWD/build/Virelune" /tmp/frames \
#        "$PWD/build/tests/e2e/e2e_frame_grab"
# Usage: e2e_solve_frames.sh PATH_TO_Virelune ARTEFACT_DIR PATH_TO_frame_grab [SOLVES]
. "$(dirname "$0")/e2e_common.sh"

grab="$3"
solves="${4:-10}"
game="$work/game"
ini="$game/Virelune.ini"
frames="$work/frames"

# Six pawns in an open room with four walls: 21 moves at the fewest, a few seconds of search.
write_map() {
  mkdir -p "$game/cartes"
  printf '%s\r\n' 'VRM1-SIXPAWNS0000C5' 'Six pions' 0 0 '' 434121661361 \
    'AAAAAAAAAAAACBBBBBBBBAABBCBBBCBCAABBBBBABBBAAABBBBCBBAAABBBBCABBBAABBBBBBBBBAAAAAAAAAAAA' \
    >"$game/cartes/six.vrm"
}

start_xvfb
mkdir -p "$game"
cp "$bin" "$game/Virelune"
write_map
printf '[Param]\nSpeed=0\nEditMode=1\n\n[Map]\nLoadedMap=0\nFileName=cartes/six.vrm\n' >"$ini"
start_game "$game"
wait_title "Virelune  ●  Six pions"
measure
read -r gx gy gw gh < <(xwininfo -id "$wid" |
  awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4}
       /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')

total=0
blackest=0
bad=0
for n in $(seq "$solves"); do
  rm -rf "$frames"
  mkdir -p "$frames"
  focus_game
  "$grab" "$gx" "$gy" "$gw" "$gh" 100 30000 40 5 "$frames" >"$work/grabs.txt" &
  grab_pid=$!
  start="${EPOCHREALTIME/./}"
  xdotool key --clearmodifiers ctrl+r
  d="$(wait_dialog "Résoudre $n")"
  took=$(((${EPOCHREALTIME/./} - start) / 1000))
  sleep 0.3 # a few grabs of the dialog drawn
  kill "$grab_pid" 2>/dev/null
  wait "$grab_pid" 2>/dev/null
  grabs="$(wc -l <"$work/grabs.txt")"
  most="$(awk 'BEGIN {m=0} $3 > m {m=$3} END {print m}' "$work/grabs.txt")"
  black="$(awk '$3 > 0' "$work/grabs.txt" | wc -l)"
  echo "solve $n: answered after $took ms, $grabs grabs, $black with black, largest black area $most px"
  total=$((total + grabs))
  [ "$most" -gt "$blackest" ] && blackest="$most"
  bad=$((bad + black))
  if [ "$n" -eq 1 ] || [ "$black" -gt 0 ]; then
    for f in "$frames"/frame_*.ppm; do
      [ -f "$f" ] && convert "$f" "$out/e2e_solve_frames_${n}_$(basename "$f" .ppm).png"
    done
  fi
  # The answer offers to write the solution: Escape declines.
  xdotool key Escape
  wait_no_dialog "Résoudre $n"
done
echo "$solves solves, $total grabs every 100 ms, $bad with a black area, the largest $blackest px"
[ "$bad" -eq 0 ] || fail "$bad grabs show a black rectangle over the game"

echo "PASS: no black frame in $total grabs across $solves solves"
