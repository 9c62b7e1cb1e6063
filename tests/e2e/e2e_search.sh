#!/usr/bin/env bash
# A hint on a large map, stopped with Escape, in the real game under Xvfb. The map is one of the
# solver benchmark's hard maps (six pawns, doors), copied into the game folder: its search runs
# for seconds. The key i starts the hint; the waiting callout shows with its progress line; a
# second later, Escape. Then the callout goes, the window shows exactly what it showed before the
# hint (the position and the move counter), no message opens, the process's CPU falls to idle
# within half a second, and the settings written at the close hold no move.
# Usage: e2e_search.sh PATH_TO_Virelune ARTEFACT_DIR PATH_TO_wm_close HARD_MAP
. "$(dirname "$0")/e2e_common.sh"

hard_map="${4:?the hard map to search}"
game="$work/game"
ini="$game/Virelune.ini"
# The caption shows the map's title, the second line of its file.
caption="Virelune  ●  $(sed -n 2p "$hard_map" | tr -d '\r')"

# CPU time the game has used so far, in clock ticks (utime + stime of /proc/PID/stat).
cpu_ticks() {
  # The fields after the command's name, which ends with the last ")".
  local rest
  rest="$(sed 's/.*) //' "/proc/$game_pid/stat")" || fail "the game's /proc entry is gone"
  awk '{print $12 + $13}' <<<"$rest"
}

stage_start() {
  mkdir -p "$game"
  cp "$bin" "$game/Virelune"
  cp "$hard_map" "$game/grand.vrm"
  # A stored file name is relative to the game folder.
  printf '[Param]\nSpeed=0\nEditMode=0\n\n[Map]\nLoadedMap=0\nFileName=grand.vrm\n' >"$ini"
  start_game "$game"
  wait_title "$caption"
  measure
  focus_game
  wait_settled "$wid" "the map at its start"
  cp "$work/settled.ppm" "$work/start.ppm"
  convert "$work/start.ppm" "$out/e2e_search_0_start.png"
}

stage_escape() {
  local t0 limit busy0 busy1 now
  busy0="$(cpu_ticks)"
  t0="${EPOCHREALTIME/./}"
  xdotool key --clearmodifiers i
  # The callout shows after half a second of searching: the picture changes.
  limit="$(deadline)"
  while before "$limit"; do
    capture "$wid" "$work/callout.ppm" && ! cmp -s "$work/callout.ppm" "$work/start.ppm" && break
    sleep 0.05
  done
  before "$limit" || fail "no waiting callout showed after the key i"
  [ -z "$(dialog_window)" ] || fail "a message opened instead of the search running"
  # One second after the press: the search still runs, the callout shows its progress.
  now="${EPOCHREALTIME/./}"
  [ "$now" -lt $((t0 + 1000000)) ] && sleep "$(printf '0.%06d' $((t0 + 1000000 - now)))"
  busy1="$(cpu_ticks)"
  capture "$wid" "$work/callout.ppm"
  cmp -s "$work/callout.ppm" "$work/start.ppm" && fail "the search ended within a second"
  [ -z "$(dialog_window)" ] || fail "the search ended with a message within a second"
  echo "CPU in the search's first second: $((busy1 - busy0)) ticks"
  # Even on a loaded machine the search has taken some time, where the idle game takes none.
  [ $((busy1 - busy0)) -ge 2 ] || fail "the game used $((busy1 - busy0)) ticks: no search runs"

  xdotool key --clearmodifiers Escape
  convert "$work/callout.ppm" "$out/e2e_search_1_callout.png"
  echo "screenshot: $out/e2e_search_1_callout.png"
  # Within half a second the search has stopped; the next half second is idle.
  sleep 0.5
  local idle0 idle1 hz
  idle0="$(cpu_ticks)"
  sleep 0.5
  idle1="$(cpu_ticks)"
  hz="$(getconf CLK_TCK)"
  echo "CPU after Escape: $((idle1 - idle0)) ticks of 1/$hz s in 0.5 s"
  # Idle: under a tenth of one core (a repaint, a timer), where the search took every core.
  [ $((idle1 - idle0)) -le $((hz / 20)) ] ||
    fail "the game still used $((idle1 - idle0)) ticks of 1/$hz s in the 0.5 s after Escape"
  # The callout has gone and nothing else changed: the same picture as before the hint.
  limit="$(deadline)"
  while before "$limit"; do
    capture "$wid" "$work/after.ppm" && cmp -s "$work/after.ppm" "$work/start.ppm" && break
    sleep 0.1
  done
  convert "$work/after.ppm" "$out/e2e_search_2_stopped.png"
  cmp -s "$work/after.ppm" "$work/start.ppm" ||
    fail "after Escape the window differs from its start by" \
      "$(pixels_differing "$work/after.ppm" "$work/start.ppm") pixels"
  [ -z "$(dialog_window)" ] || fail "Escape opened a message"
  [ "$(title "$wid")" = "$caption" ] || fail "the title changed to '$(title "$wid")'"
  close_game
  cp "$ini" "$out/e2e_search.ini"
  local moves
  moves="$(ini_value "$ini" Play MoveCount)"
  [ -z "$moves" ] || [ "$moves" = "0" ] || fail "[Play] MoveCount is '$moves' after Escape"
}

start_xvfb
stage_start
stage_escape
echo "PASS: a hint on a large map stopped by Escape: callout gone, nothing changed, CPU idle"
