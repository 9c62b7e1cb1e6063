#!/usr/bin/env bash
# Builds the French guide page from install/Virelune.html.in: each @folder/name.svg@ becomes a
# data URI of the game's own SVG picture, so the page shows complete with no other file.
# Usage: scripts/build_guide.sh OUTPUT_FILE
set -euo pipefail
out="$1"
src="$(cd "$(dirname "$0")/.." && pwd)"
page="$(cat "$src/install/Virelune.html.in")"
for picture in $(grep -o '@[A-Za-z]*/[A-Za-z]*\.svg@' "$src/install/Virelune.html.in" | sort -u); do
  svg="$src/assets/${picture//@/}"
  [ -f "$svg" ] || { echo "The guide names a missing picture: $svg" >&2; exit 1; }
  page="${page//"$picture"/data:image/svg+xml;base64,$(base64 -w0 "$svg")}"
done
tmp="$(dirname "$out")/.$(basename "$out").new"
printf '%s\n' "$page" >"$tmp"
chmod 644 "$tmp"
mv -f "$tmp" "$out"
