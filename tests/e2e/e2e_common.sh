# Helpers of the end-to-end runs: Xvfb, the game started from its folder, the caption, the
# window's size and board geometry, screenshots and a close through the window manager's close
# request. Sourced first by every end-to-end script, with that script's own arguments.
# Nothing here sleeps a fixed time for the game: each wait polls what the test checks next (a
# title, a file, a dialog, a still picture) until a deadline, and fails saying what it awaited.

# The script's arguments: the program, the folder for artefacts, and for some the window
# manager's close helper and the checker.
set -u
# xdotool types and xprop reads titles through the locale's encoding: without UTF-8 an accent
# typed or read is lost (a bare CI shell has no LANG at all).
export LC_ALL=C.UTF-8
bin="$1"
out="$2"
wm_close="${3:-}"
checker="${4:-}"
work="$(mktemp -d)"
# A failure inside a command substitution (such as d="$(wait_dialog ...)") ends the whole run
# too, not only the subshell.
fail() {
  echo "FAIL: $*" >&2
  [ "$BASHPID" != "$$" ] && kill -TERM "$$"
  exit 1
}
trap 'exit 1' TERM

xvfb_pid=""
game_pid=""
wid=""

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
  for tool in Xvfb xdotool xprop xwininfo import convert; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
  # Xvfb picks a free display itself and writes its number to fd 3.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 150); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || fail "Xvfb did not start"
    sleep 0.1
  done
  [ -s "$work/display" ] || fail "Xvfb gave no display"
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  export XDG_RUNTIME_DIR="$work/runtime"
  # The game keeps its rendered pictures there, away from the player's own cache.
  export XDG_CACHE_HOME="$work/cache"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# Polling. Every wait below asks again and again for what the test checks next, until a
# deadline: E2E_WAIT seconds (20 by default, room for a sanitizer build on a loaded machine).
E2E_WAIT="${E2E_WAIT:-20}"

# The deadline of a wait that starts now, in microseconds.
deadline() {
  local now="${EPOCHREALTIME/./}"
  echo $((now + E2E_WAIT * 1000000))
}

# True while the deadline $1 is still ahead.
before() {
  local now="${EPOCHREALTIME/./}"
  [ "$now" -lt "$1" ]
}

# Captures window $1 (or "root") into file $2 as a plain picture (no time stamps), so that two
# captures of the same picture are the same bytes.
capture() {
  import -window "$1" "ppm:$2" 2>/dev/null
}

# The number of pixels that differ between the pictures $1 and $2 (a large number when they
# cannot be compared, such as after a resize).
pixels_differing() {
  local n
  n="$(compare -metric AE "$1" "$2" null: 2>&1)"
  [[ "$n" =~ ^[0-9]+$ ]] && echo "$n" || echo 999999999
}

# Waits until window $1 (or "root") shows more than a blank window; $2 names it.
wait_drawn() {
  local limit colours=0
  limit="$(deadline)"
  while before "$limit"; do
    if capture "$1" "$work/drawn.ppm"; then
      colours="$(convert "$work/drawn.ppm" -format %k info:)"
      [ "$colours" -gt 50 ] && return 0
    fi
    sleep 0.1
  done
  fail "$2 has only $colours colours after ${E2E_WAIT} s: nothing drawn"
}

# Waits until the picture of window $1 (the main window by default; "root" for the whole screen)
# has settled: three captures 300 ms apart show the same picture, a still longer than the game's
# longest pause (a playback pause lasts up to 500 ms, an undo chain steps every 350 ms). The
# last capture is left in $work/settled.ppm. $2 says what is awaited. Other windows than the main
# one may differ by a text cursor's blink (up to 64 pixels) and still count as still.
wait_settled() {
  local win="${1:-$wid}" what="${2:-the picture}" allowed=64 limit same=0 n=0
  [ "$win" = "$wid" ] && allowed=0
  limit="$(deadline)"
  local next=$((${EPOCHREALTIME/./} + 300000)) now
  capture "$win" "$work/settled.ppm" || rm -f "$work/settled.ppm"
  while before "$limit"; do
    now="${EPOCHREALTIME/./}"
    [ "$now" -lt "$next" ] && sleep "$(printf '0.%06d' $((next - now)))"
    next=$((${EPOCHREALTIME/./} + 300000))
    capture "$win" "$work/capture.ppm" || {
      same=0
      continue
    }
    if [ -f "$work/settled.ppm" ]; then
      if cmp -s "$work/capture.ppm" "$work/settled.ppm"; then
        same=$((same + 1))
      elif [ "$allowed" -gt 0 ] &&
        [ "$(pixels_differing "$work/capture.ppm" "$work/settled.ppm")" -le "$allowed" ]; then
        same=$((same + 1))
      else
        same=0
      fi
    fi
    mv "$work/capture.ppm" "$work/settled.ppm"
    n=$((n + 1))
    [ "$same" -ge 2 ] && return 0
  done
  fail "$what: the window's picture still changes after ${E2E_WAIT} s ($n captures)"
}

# Sends the keys $2... to the game and waits until the main window's picture has changed from
# what it showed before and then settled, or until a dialog shows; $1 says what the keys do.
key_and_settle() {
  local what="$1"
  shift
  input_and_settle "$what" xdotool key --clearmodifiers "$@"
}

# Runs the input command $2... (keys, a click) and waits until the main window's picture has
# changed from what it showed before and then settled, or until a dialog shows; $1 says what the
# input does. A picture still before the game took the input is never taken for its result.
input_and_settle() {
  local what="$1" limit
  shift
  capture "$wid" "$work/before.ppm" || fail "no capture before $what"
  "$@"
  limit="$(deadline)"
  rm -f "$work/settled.ppm"
  while before "$limit"; do
    [ -n "$(dialog_window)" ] && return 0
    capture "$wid" "$work/after.ppm" && ! cmp -s "$work/before.ppm" "$work/after.ppm" && break
    sleep 0.1
  done
  before "$limit" || fail "$what: nothing changed on the board in ${E2E_WAIT} s"
  wait_settled "$wid" "$what"
}

# Gives the game's main window the keyboard and waits until the display says it has it.
focus_game() {
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
  wait_focus
}

# Waits until the main window has the keyboard.
wait_focus() {
  local limit f=""
  limit="$(deadline)"
  while before "$limit"; do
    f="$(xdotool getwindowfocus 2>/dev/null)"
    [ "$f" = "$wid" ] && return 0
    sleep 0.1
  done
  fail "the game's window has not got the keyboard (window $f has it)"
}

# Starts the game from the folder $1 (the game folder is the executable's folder) and waits until
# its window shows a drawn picture. Xvfb now and then refuses a client's connection when clients
# come and go quickly: a start that ends at once with "could not connect to display", and only
# such a start, is tried again a few times, so that a run fails for the game's faults and not
# for the test display's.
start_game() {
  local attempt
  for attempt in 1 2 3 4; do
    local log_start
    log_start=$(($(stat -c %s "$work/game.log" 2>/dev/null || echo 0) + 1))
    (cd "$1" && exec ./Virelune) >>"$work/game.log" 2>&1 &
    game_pid=$!
    wid=""
    if find_game_window; then
      wait_drawn "$wid" "the game's window"
      return 0
    fi
    [ -n "$wid" ] && break
    wait "$game_pid" 2>/dev/null
    game_pid=""
    if ! tail -c "+$log_start" "$work/game.log" | grep -q "could not connect to display"; then
      cat "$work/game.log" >&2
      fail "the game ended early"
    fi
    echo "retry: the test display refused the game's connection (start $attempt)" >&2
    # A short breath for the display before it is asked again.
    sleep 0.2
  done
  [ -n "$wid" ] && fail "no game window appeared"
  cat "$work/game.log" >&2
  fail "the test display refused the game's connection $attempt times"
}

# Looks for the game's main window into $wid; false when the game ended first or no window
# appeared before the deadline (then $wid holds "none").
find_game_window() {
  local limit
  limit="$(deadline)"
  while before "$limit"; do
    kill -0 "$game_pid" 2>/dev/null || return 1
    wid="$(xdotool search --onlyvisible --pid "$game_pid" --name '^Virelune' 2>/dev/null | head -n1)"
    [ -n "$wid" ] && return 0
    sleep 0.1
  done
  wid="none"
  return 1
}

title() {
  xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME([A-Z0-9_]*) = "\(.*\)"$/\1/p'
}

wait_title() {
  local t=""
  for _ in $(seq 150); do
    t="$(title "$wid")"
    [ "$t" = "$1" ] && return 0
    sleep 0.1
  done
  fail "window title is '$t', not '$1'"
}

# The newest visible window of the game other than the main window (a dialog) and other than
# window $1 if given, or nothing.
dialog_window() {
  xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -vx -e "$wid" -e "${1:-$wid}" |
    tail -n1
}

# Waits until a dialog shows and its picture is still, and prints its window; $1 names it. A
# dialog opened from another one, window $2, waits for a window other than $2.
wait_dialog() {
  local d=""
  for _ in $(seq 150); do
    d="$(dialog_window "${2:-}")"
    [ -n "$d" ] && break
    sleep 0.1
  done
  [ -n "$d" ] || fail "no dialog opened ($1)"
  wait_settled "$d" "the dialog of $1"
  echo "$d"
}

wait_no_dialog() {
  for _ in $(seq 150); do
    [ -z "$(dialog_window)" ] && return 0
    sleep 0.1
  done
  fail "a dialog stays open ($1)"
}

# Waits until window $1 no longer shows ($2 names it).
wait_gone() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  fail "the $2 stays open"
}

# Takes a screenshot of window $2 (the main window by default; "root" for the whole screen)
# into $out/$1 once its picture has settled and shows more than a blank window.
shot() {
  local win="${2:-$wid}" limit
  limit="$(deadline)"
  while before "$limit"; do
    wait_settled "$win" "screenshot $1"
    keep_settled "$1" && return 0
  done
  fail "$1 has only $(convert "$work/settled.ppm" -format %k info:) colours: nothing drawn"
}

# Keeps the picture that the last wait for a still window ended on (wait_settled, wait_dialog,
# key_and_settle) as screenshot $out/$1, with no input sent since; false when it shows no more
# than a blank window.
keep_settled() {
  [ -f "$work/settled.ppm" ] || fail "no still picture to keep as $1"
  [ "$(convert "$work/settled.ppm" -format %k info:)" -gt 50 ] || return 1
  convert "$work/settled.ppm" "$out/$1" || fail "no screenshot"
  echo "screenshot: $out/$1"
}

# The client size of window $1 as "W H".
window_size() {
  xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'
}

# Waits until the main window is $1 by $2.
wait_size() {
  local size=""
  for _ in $(seq 150); do
    size="$(window_size "$wid")"
    [ "$size" = "$1 $2" ] && return 0
    sleep 0.1
  done
  fail "window is ${size/ /x}, not $1x$2"
}

# Resizes the main window to $1 by $2 and waits until it has that size.
resize_window() {
  xdotool windowsize "$wid" "$1" "$2"
  wait_size "$1" "$2"
}

# Waits until the file or folder $1 exists; $2 says what should have made it.
wait_file() {
  for _ in $(seq 150); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  fail "$2"
}

# The main window's geometry, as the game computes it from the client size: W by H, the cell
# size CS, the toolbar's height TB, the side panel's width PW and the board's corner BX, BY.
measure() {
  read -r W H < <(window_size "$wid")
  local a=$((W / 53)) b=$((H / 41))
  CS=$((4 * (a < b ? a : b)))
  TB=$((CS * 5 / 7))
  PW=$((CS * 7 / 5))
  local freeX=$((W - PW - 11 * CS)) freeY=$((H - TB - 8 * CS))
  BX=$((freeX > CS ? freeX / 2 : freeX * 3 / 5))
  BY=$((TB + (freeY > CS ? freeY / 2 : freeY * 3 / 5)))
}

# Window coordinates of the centre of cell ($1, $2), after measure.
cell_xy() {
  echo "$((BX + $1 * CS + CS / 2)) $((BY + $2 * CS + CS / 2))"
}

# Window coordinates of a point given in the toolbar's design units (764 × 40), after measure.
toolbar_xy() {
  awk -v x="$1" -v y="$2" -v w="$W" -v tb="$TB" 'BEGIN {printf "%d %d", x * w / 764, y * tb / 40}'
}

# A left click at main window point "x y". No pause follows a click: the game takes its input in
# order, and what a test checks next is polled.
click_at() {
  local x y
  read -r x y <<<"$1"
  xdotool mousemove --window "$wid" "$x" "$y" click 1
}

# A left click at a point of the toolbar given in its design units.
click_toolbar() {
  measure
  click_at "$(toolbar_xy "$1" "$2")"
}

# A left click in window $1 at the fractions $2, $3 of its width and height.
click_window() {
  local w h
  read -r w h < <(xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
  xdotool mousemove --window "$1" "$(awk -v f="$2" -v w="$w" 'BEGIN {printf "%d", f * w}')" \
    "$(awk -v f="$3" -v h="$h" 'BEGIN {printf "%d", f * h}')" click 1
}

# Asks the game to close as a window manager does; the game may still show a message.
request_close() {
  "$wm_close" "$wid" || fail "the close request could not be sent"
}

# Closes the game as a window manager asks it to, and waits for the program to end.
close_game() {
  request_close
  wait_game_end
}

wait_game_end() {
  for _ in $(seq 150); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game did not end on the close request"
  wait "$game_pid" 2>/dev/null
  game_pid=""
}

# Value of key $3 of section $2 in the settings file $1.
ini_value() {
  awk -v s="[$2]" -v k="$3" '
    { sub(/\r$/, "") }
    /^\[/ { in_s = ($0 == s); next }
    in_s && index($0, k "=") == 1 { print substr($0, length(k) + 2); exit }' "$1"
}
