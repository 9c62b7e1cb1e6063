#!/usr/bin/env bash
# Makes the four packs of challenges the game ships in its folder "Défis": the checker generates
# three batches of 20 maps per level, and pick_packs.py keeps 20 of each level whose optimum
# never falls from one map to the next, no two of the 80 on the same board or from the same
# start. The packs are kept in the repository as data; the build never runs this.
# Usage: assets/packs/make_packs.sh PATH_TO_virelune-check
set -euo pipefail
checker="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for level in facile moyen difficile expert; do
  letter="$(printf '%s' "${level:0:1}" | tr a-z A-Z)"
  for batch in PACK01 PACK02 PACK03; do
    "$checker" --generate "$level" --count 20 --seed "$letter-$batch" --out "$work/$level-$batch.vrp"
  done
done
python3 "$here/pick_packs.py" "$work" "$here"
