#!/usr/bin/env python3
"""Writes seeded random weighted graphs for the weighted benchmark.

make_random.py OUT_DIR [--seed S]

Graphs G(n, m) with n from 300 to 20000 and mean degree 4, 8 and 16, and
random geometric graphs (points in the unit square, an edge between points
closer than a radius chosen for the mean degree), each once with uniform
weights 1..200 and once with heavy-tailed ones (see make_weights.py).
OUT_DIR/NAME.gr gets the graph in PACE format, OUT_DIR/NAME.gr.w its
weights. Everything depends on the seed only.
"""
import argparse
import math
import os
import random

from make_weights import weight


def gnm(n, degree, rng):
    m = n * degree // 2
    edges = set()
    while len(edges) < m:
        u, v = rng.randrange(n), rng.randrange(n)
        if u != v:
            edges.add((min(u, v), max(u, v)))
    return sorted(edges)


def geometric(n, degree, rng):
    radius = math.sqrt(degree / (math.pi * n))
    points = [(rng.random(), rng.random()) for _ in range(n)]
    cells = {}
    for i, (x, y) in enumerate(points):
        cells.setdefault((int(x / radius), int(y / radius)), []).append(i)
    edges = []
    for i, (x, y) in enumerate(points):
        cx, cy = int(x / radius), int(y / radius)
        for dx in (-1, 0, 1):
            for dy in (-1, 0, 1):
                for j in cells.get((cx + dx, cy + dy), ()):
                    if j > i and (points[j][0] - x) ** 2 + (points[j][1] - y) ** 2 < radius * radius:
                        edges.append((i, j))
    return edges


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("out_dir")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    rng = random.Random(args.seed)
    for kind, make in (("gnm", gnm), ("geo", geometric)):
        for n in (300, 1000, 5000, 20000):
            for degree in (4, 8, 16):
                edges = make(n, degree, rng)
                for shape in ("uniform", "heavy"):
                    name = "%s_n%d_d%d_%s.gr" % (kind, n, degree, shape)
                    with open(os.path.join(args.out_dir, name), "w") as out:
                        out.write("p td %d %d\n" % (n, len(edges)))
                        out.write("".join("%d %d\n" % (u + 1, v + 1) for u, v in edges))
                    with open(os.path.join(args.out_dir, name + ".w"), "w") as out:
                        out.write("c %s weights, seed %d\n" % (shape, args.seed))
                        out.write("".join("%d %d\n" % (v, weight(rng, shape)) for v in range(1, n + 1)))


if __name__ == "__main__":
    main()
