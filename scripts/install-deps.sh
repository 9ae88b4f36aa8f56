#!/usr/bin/env bash
# Installs what building, testing, fuzzing and running the demo need on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    sqlite3 libsqlite3-dev python3
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6sql6-sqlite libqt6opengl6-dev
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
    qtbase5-dev qtbase5-dev-tools qtbase5-private-dev libqt5sql5-sqlite qttools5-dev qttools5-dev-tools
    libgl-dev fonts-dejavu-core
    clang libclang-rt-14-dev
    ffmpeg parallel jq
    exfat-fuse exfatprogs
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
