#!/usr/bin/env bash
# Lists the exports of src/api/tarvik.h that no fuzz target calls, and fails
# when there is one. A target calls an export by its name, or through the
# TWINS(item) table of local_origin.cpp (QX_JCL_item and QX_JCS_item).
#
#   fuzz/exports.sh
set -euo pipefail
cd "$(dirname "$0")/.."

declared=$(grep -oE '^(int32_t|double|void) QX_[A-Z0-9_]+\(' src/api/tarvik.h |
  sed -E 's/^[a-z0-9_]+ //; s/\($//' | sort -u)
called=$( {
  grep -ohE '\bQX_[A-Z0-9_]+\b' fuzz/*.cpp fuzz/*.hpp
  grep -ohE '\bTWINS\([A-Z0-9_]+\)' fuzz/*.cpp | sed -E 's/TWINS\((.*)\)/QX_JCL_\1\nQX_JCS_\1/'
} | sort -u)
missing=$(comm -23 <(echo "$declared") <(echo "$called"))
total=$(echo "$declared" | grep -c . || true)
if [ -n "$missing" ]; then
  echo "exports no fuzz target calls:"
  echo "$missing" | sed 's/^/  /'
  echo "fuzz targets call $((total - $(echo "$missing" | grep -c .))) of $total exports"
  exit 1
fi
echo "fuzz targets call all $total exports"
