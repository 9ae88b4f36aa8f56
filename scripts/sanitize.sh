#!/usr/bin/env bash
# Builds the library, its programs and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer (CMake option TZPROFILE_SANITIZE) and runs the
# whole test suite under them. Any finding fails its test; only leaks inside
# Qt's platform plugins and fontconfig are suppressed (scripts/lsan.supp).
#   SANITIZE_BUILD_DIR=dir   build tree (default: $BUILD_ROOT/asan, BUILD_ROOT defaulting to build/)
#   TZPROFILE_QT_MAJOR=5     build against Qt 5 instead of Qt 6
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"

dir=${SANITIZE_BUILD_DIR:-${BUILD_ROOT:-$root/build}/asan}
cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTZPROFILE_SANITIZE=ON \
    -DTZPROFILE_QT_MAJOR="${TZPROFILE_QT_MAJOR:-6}"
cmake --build "$dir" --parallel "$(nproc)"

export ASAN_OPTIONS=detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp":print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd "$dir"
ctest --output-on-failure --parallel "$(nproc)"
