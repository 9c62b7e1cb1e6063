#!/usr/bin/env bash
# The Debian package as a player gets it: lintian finds no error, its desktop entry and AppStream
# file are valid; unpacked with dpkg-deb -x into a temporary root, the game runs under Xvfb as
# the unprivileged user nobody with a fresh HOME: the window opens, the shipped packs land in the
# game folder's Défis, a win of example 1 is kept in ~/.local/share/Virelune/virelune.ini, the
# close shows no error, and nothing is written beside the program.
# Usage: scripts/check_package.sh PACKAGE.deb ARTEFACT_DIR WM_CLOSE_HELPER
set -u
deb="$(realpath "$1")"
. "$(dirname "$0")/../tests/e2e/e2e_common.sh"

for tool in lintian desktop-file-validate appstreamcli dpkg-deb runuser; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ "$(id -u)" -eq 0 ] || fail "the game is started as the user nobody: run as root"

echo "== lintian"
# Errors fail; the warnings kept are said in the README.
lintian --fail-on error --tag-display-limit 0 "$deb" | tee "$work/lintian.log"
[ "${PIPESTATUS[0]}" -eq 0 ] || fail "lintian reports an error"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "the package does not unpack"
chmod 755 "$work" "$root"
app_id="org.virelune.Virelune"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" ||
  fail "the package's desktop entry is not valid"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the package's AppStream file is not valid"
program="$root/usr/games/virelune"
[ -x "$program" ] || fail "no /usr/games/virelune"
[ -x "$root/usr/bin/virelune-check" ] || fail "no /usr/bin/virelune-check"
for f in usr/share/virelune/Virelune.txt usr/share/virelune/Virelune.html \
  usr/share/man/man6/virelune.6.gz usr/share/man/man1/virelune-check.1.gz \
  usr/share/doc/virelune/copyright usr/share/doc/virelune/changelog.gz \
  usr/share/icons/hicolor/scalable/apps/$app_id.svg \
  usr/share/icons/hicolor/48x48/apps/$app_id.png usr/share/icons/hicolor/128x128/apps/$app_id.png \
  usr/share/icons/hicolor/256x256/apps/$app_id.png; do
  [ -s "$root/$f" ] || fail "the package lacks /$f"
done
file "$program" | grep -q 'not stripped' && fail "the game is not stripped"
version="$(dpkg-deb -f "$deb" Version)"
[ "$("$root/usr/bin/virelune-check" --version 2>/dev/null | grep -o '[0-9][0-9.]*' | head -n1)" = "$version" ] ||
  echo "note: virelune-check --version does not print $version"
depends="$(dpkg-deb -f "$deb" Depends)"
for p in libqt6widgets6 libqt6svg6 qt6-qpa-plugins fonts-liberation2 fonts-noto-color-emoji \
  qt6-translations-l10n; do
  grep -q "$p" <<<"$depends" || fail "the package does not depend on $p: $depends"
done

echo "== the unpacked game as nobody"
home="$work/home"
mkdir -p "$home"
chown nobody "$home"
find "$root" -printf '%P %s %T@ %m\n' | sort >"$work/tree.before"
start_xvfb
chown nobody "$XDG_RUNTIME_DIR"
unset XDG_CACHE_HOME XDG_DATA_HOME XDG_CONFIG_HOME
runuser -u nobody -- env HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" \
  LC_ALL=C.UTF-8 "$program" >"$work/game.log" 2>&1 &
runner=$!
trap 'kill "$runner" 2>/dev/null; cleanup' EXIT
wid=""
for _ in $(seq 150); do
  kill -0 "$runner" 2>/dev/null || {
    cat "$work/game.log" >&2
    fail "the game ended early"
  }
  wid="$(xdotool search --onlyvisible --name '^Virelune' 2>/dev/null | head -n1)"
  [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no game window appeared"
game_pid="$(xdotool getwindowpid "$wid")"
[ "$(stat -c %U "/proc/$game_pid")" = nobody ] || fail "the game does not run as nobody"
wait_title "Virelune  ●  Exemple 1"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
sleep 0.5
shot package_game.png

game="$home/.local/share/Virelune"
[ -d "$game" ] || fail "no game folder in ~/.local/share/Virelune"
[ "$(stat -c %U "$game")" = nobody ] || fail "the game folder is not the player's"
shipped="$root/usr/share/virelune/Défis"
if compgen -G "$shipped/*.vrp" >/dev/null; then
  for pack in "$shipped"/*.vrp; do
    cmp -s "$pack" "$game/Défis/$(basename "$pack")" ||
      fail "the shipped pack $(basename "$pack") is not in the game folder's Défis"
  done
else
  echo "note: the package ships no packs"
fi

# Example 1's seven moves win it; the win is written at once, before the verdict shows.
for k in Down Right Up Right Down Left Up; do
  xdotool key "$k"
  sleep 1
done
verdict="$(wait_dialog "the verdict")"
shot package_verdict.png "$verdict"
ini="$game/virelune.ini"
[ "$(ini_value "$ini" Progress 00000000000101)" = "7" ] || fail "the win is not kept in $ini"
xdotool key Return
wait_no_dialog "the verdict"

# The close writes the settings with no message; the program ends by itself.
request_close
for _ in $(seq 150); do
  kill -0 "$runner" 2>/dev/null || break
  [ -n "$(dialog_window)" ] && {
    shot package_close_error.png "$(dialog_window)"
    fail "the close showed a message"
  }
  sleep 0.1
done
kill -0 "$runner" 2>/dev/null && fail "the game did not end on the close request"
wait "$runner" || fail "the game ended with status $?: $(cat "$work/game.log")"
game_pid=""
grep -qi 'erreur\|permission denied' "$work/game.log" && fail "the game said: $(cat "$work/game.log")"
[ "$(ini_value "$ini" Map LoadedMap)" = "1" ] || fail "the close did not write the settings"
[ -e "$root/usr/games/virelune.ini" ] && fail "settings written beside the program"
find "$root" -printf '%P %s %T@ %m\n' | sort >"$work/tree.after"
diff "$work/tree.before" "$work/tree.after" >&2 || fail "something was written beside the program"
echo "PASS: the package installs, validates and runs as an ordinary player"
