#!/usr/bin/env bash
# Rebuilds the database seeds of the fuzz corpus from data/schema.sql and
# fuzz/seeds/catalogue.sql. A small page size keeps them a few kilobytes.
set -euo pipefail
fuzz=$(cd "$(dirname "$0")" && pwd)
schema="$fuzz/../data/schema.sql"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

sqlite3 -bail "$tmp/small.db" "PRAGMA page_size=512;" ".read $schema" ".read $fuzz/seeds/catalogue.sql" "VACUUM;"
sqlite3 -bail "$tmp/empty.db" "PRAGMA page_size=512;" ".read $schema" "VACUUM;"
for target in cataloguedb inputfilter; do
    mkdir -p "$fuzz/corpus/$target"
    cp "$tmp/small.db" "$tmp/empty.db" "$fuzz/corpus/$target/"
done
