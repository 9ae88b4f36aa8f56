#!/usr/bin/env bash
# Installs what is missing, builds the project against Qt 6 and runs the demo
# host on the sample catalogue. Without a display the demo renders offscreen
# and writes screenshots instead. Extra arguments go to the demo, for example
#   ./scripts/demo.sh --lang de --zoom 1.5 --enable-3d
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

dir=${BUILD_ROOT:-$root/build}/qt6
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTZPROFILE_QT_MAJOR=6
cmake --build "$dir" --parallel "$(nproc)"

demo="$dir/examples/tzprofile-demo"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    shots="$dir/screenshots"
    QT_QPA_PLATFORM=offscreen "$demo" --screenshot "$shots" "$@"
    echo "No display: the demo was rendered offscreen; the screenshots are in $shots"
else
    exec "$demo" "$@"
fi
