#!/usr/bin/env bash
# Installs what is missing, then builds the project against Qt 6 and Qt 5 and
# runs every test of both builds.
#   TZPROFILE_QT_MAJORS="6"   build and test one Qt version only
#   BUILD_ROOT=dir            where the build trees go (default: build/)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

build_root=${BUILD_ROOT:-$root/build}
jobs=$(nproc)
status=0
for qt in ${TZPROFILE_QT_MAJORS:-6 5}; do
    dir="$build_root/qt$qt"
    echo "== Qt $qt: building in $dir"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTZPROFILE_QT_MAJOR="$qt"
    cmake --build "$dir" --parallel "$jobs"
    echo "== Qt $qt: running the tests"
    (cd "$dir" && ctest --output-on-failure --parallel "$jobs") || status=1
done
exit $status
