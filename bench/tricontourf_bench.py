"""Filled contours of the band benchmark's TIN with matplotlib, for comparison.

Usage: tricontourf_bench.py INPUT REPEATS

INPUT holds three int64 (points, triangles, levels), the points as float64
(x, y, z) triples, the triangles as int32 triples of 0-based point numbers and
the levels as float64. The filled-contour generator behind tricontourf runs
over every level interval (with one level below and one above the surface
added, so that the whole surface is banded, as the library's split does), and
so does tricontourf itself on an Agg figure. Prints one JSON object: the
median seconds of the generator (its triangulation's topology built
beforehand) and of tricontourf, and the area of every interval.
"""
import json
import statistics
import sys
import time

import numpy as np
import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import matplotlib.tri as mtri  # noqa: E402
from matplotlib import _tri  # noqa: E402


def polygon_area(vertices, codes):
    """Net area of one path: the shoelace sum over its parts (holes run the
    other way round and subtract)."""
    total = 0.0
    starts = list(np.nonzero(codes == 1)[0]) + [len(codes)]
    for a, b in zip(starts[:-1], starts[1:]):
        x, y = vertices[a:b, 0], vertices[a:b, 1]
        total += 0.5 * float(np.dot(x, np.roll(y, -1)) - np.dot(np.roll(x, -1), y))
    return total


def main(path, repeats):
    with open(path, "rb") as f:
        n, nt, nl = np.fromfile(f, dtype=np.int64, count=3)
        xyz = np.fromfile(f, dtype=np.float64, count=3 * n).reshape(n, 3)
        tri = np.fromfile(f, dtype=np.int32, count=3 * nt).reshape(nt, 3)
        lev = np.fromfile(f, dtype=np.float64, count=nl)
    x, y, z = (np.ascontiguousarray(xyz[:, k]) for k in range(3))
    triang = mtri.Triangulation(x, y, tri)
    levels = np.concatenate(([z.min() - 1.0], np.sort(lev), [z.max() + 1.0]))
    cpp = triang.get_cpp_triangulation()  # topology, built once

    generator = []
    for _ in range(repeats):
        t0 = time.perf_counter()
        gen = _tri.TriContourGenerator(cpp, z)
        out = [gen.create_filled_contour(lo, hi) for lo, hi in zip(levels[:-1], levels[1:])]
        generator.append(time.perf_counter() - t0)

    fig, ax = plt.subplots()
    ax.tricontourf(triang, z, levels=levels)  # warm-up
    full = []
    for _ in range(repeats):
        t0 = time.perf_counter()
        ax.tricontourf(triang, z, levels=levels)
        full.append(time.perf_counter() - t0)
    plt.close(fig)

    areas = []
    for verts, codes in out:
        areas.append(abs(sum(polygon_area(v, c) for v, c in zip(verts, codes))))
    print(json.dumps({"generator_s": statistics.median(generator),
                      "tricontourf_s": statistics.median(full),
                      "areas": areas}))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
