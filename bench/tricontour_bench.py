"""Contour lines of the contour benchmark's TIN with matplotlib, for comparison.

Usage: tricontour_bench.py INPUT REPEATS

INPUT holds three int64 (points, triangles, levels), the points as float64
(x, y, z) triples, the triangles as int32 triples of 0-based point numbers and
the levels as float64. The line generator behind tricontour runs over every
level (its triangulation's topology built beforehand). Prints one JSON object:
the median seconds of the generator and the number of points it gave.
"""
import json
import statistics
import sys
import time

import numpy as np
import matplotlib.tri as mtri
from matplotlib import _tri


def main(path, repeats):
    with open(path, "rb") as f:
        n, nt, nl = np.fromfile(f, dtype=np.int64, count=3)
        xyz = np.fromfile(f, dtype=np.float64, count=3 * n).reshape(n, 3)
        tri = np.fromfile(f, dtype=np.int32, count=3 * nt).reshape(nt, 3)
        lev = np.fromfile(f, dtype=np.float64, count=nl)
    x, y, z = (np.ascontiguousarray(xyz[:, k]) for k in range(3))
    triang = mtri.Triangulation(x, y, tri)
    cpp = triang.get_cpp_triangulation()  # topology, built once

    times = []
    points = 0
    for _ in range(repeats):
        t0 = time.perf_counter()
        gen = _tri.TriContourGenerator(cpp, z)
        out = [gen.create_contour(level) for level in lev]
        times.append(time.perf_counter() - t0)
        points = sum(sum(len(v) for v in verts) for verts, _ in out)
    print(json.dumps({"generator_s": statistics.median(times), "points": points}))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
