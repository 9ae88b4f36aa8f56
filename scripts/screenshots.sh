#!/usr/bin/env bash
# Redraws the pictures in docs/ with the demo host of a Qt 6 build: English,
# German, zoom 1.5, a dark theme and a screen of device pixel ratio 2. The
# demo runs offscreen with empty settings, so the user's own profiles and
# settings never show up in the pictures.
#   ./scripts/screenshots.sh [path/to/tzprofile-demo]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
demo=${1:-${BUILD_ROOT:-$root/build}/qt6/examples/tzprofile-demo}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"

shoot() {
    local platform=$1 folder=$2
    shift 2
    QT_QPA_PLATFORM=$platform "$demo" --screenshot "$root/docs/$folder" "$@" >/dev/null 2>&1 ||
        { echo "screenshots.sh: the demo could not draw docs/$folder" >&2; exit 1; }
}

# A screen large enough for the picker at twice the pixels.
cat >"$scratch/dense-screen.json" <<'JSON'
{ "screens": [ { "name": "dense", "x": 0, "y": 0, "width": 1600, "height": 1200,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 2 } ] }
JSON

shoot offscreen en
shoot offscreen de --lang de
shoot offscreen en-zoom1.5 --zoom 1.5
shoot offscreen en-dark --dark
shoot "offscreen:configfile=$scratch/dense-screen.json" en-2x
echo "Pictures redrawn in $root/docs"
