#!/bin/sh
# Builds the call-by-call comparison driver next to this script
# (declarations from the repository's public header; the library itself is
# dlopen'ed at run time, so one binary serves every build compared; the
# survey points come from the benchmarks' generator).
set -e
cd "$(dirname "$0")"
HDR=${TARVIK_INCLUDE:-../../src/api}
g++ -std=c++20 -O2 -ffp-contract=off -Wall -Wextra -I"$HDR" -I../../bench -o compare_builds compare_builds.cpp -ldl
