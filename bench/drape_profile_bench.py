"""The draping and route-profile benchmark's peer: a plan polyline cut by a
TIN's edges (shapely) with heights from matplotlib's LinearTriInterpolator
and stations along the line.

Usage: drape_profile_bench.py INPUT REPEATS

INPUT holds three int64 (points, triangles, line vertices), the points as
float64 (x, y, z) triples, the triangles as int32 triples of 0-based point
numbers and the line as float64 (x, y) pairs. Each repeat builds the
interpolator, the edge lines and their tree, cuts every segment of the line
with the edges it meets and takes the heights of the vertices and the
crossings, and the stations of all the points along the line. Prints one
JSON object: the median seconds and the number of
points of the draped line.
"""
import json
import statistics
import sys
import time

import numpy as np
import matplotlib.tri as mtri
from shapely.geometry import LineString, Point
from shapely.strtree import STRtree


def main(path, repeats):
    with open(path, "rb") as f:
        n, nt, nl = np.fromfile(f, dtype=np.int64, count=3)
        xyz = np.fromfile(f, dtype=np.float64, count=3 * n).reshape(n, 3)
        tri = np.fromfile(f, dtype=np.int32, count=3 * nt).reshape(nt, 3)
        line = np.fromfile(f, dtype=np.float64, count=2 * nl).reshape(nl, 2)
    x, y, z = (np.ascontiguousarray(xyz[:, k]) for k in range(3))
    times = []
    points = 0
    for _ in range(repeats):
        t0 = time.perf_counter()
        triang = mtri.Triangulation(x, y, tri)
        interp = mtri.LinearTriInterpolator(triang, z)
        edges = triang.edges
        lines = [LineString([(x[a], y[a]), (x[b], y[b])]) for a, b in edges]
        tree = STRtree(lines)
        px, py = [], []
        for k in range(nl - 1):
            seg = LineString([tuple(line[k]), tuple(line[k + 1])])
            start = Point(line[k])
            cuts = []
            for e in tree.query(seg):
                hit = seg.intersection(e)
                if hit.geom_type == "Point":
                    cuts.append((start.distance(hit), hit.x, hit.y))
            cuts.sort()
            px.append(line[k][0])
            py.append(line[k][1])
            for _, cx, cy in cuts:
                px.append(cx)
                py.append(cy)
        px.append(line[-1][0])
        py.append(line[-1][1])
        px, py = np.array(px), np.array(py)
        zz = interp(px, py)
        stations = np.concatenate(([0.0], np.cumsum(np.hypot(np.diff(px), np.diff(py)))))
        times.append(time.perf_counter() - t0)
        points = len(stations)
    print(json.dumps({"seconds": statistics.median(times), "points": points}))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
