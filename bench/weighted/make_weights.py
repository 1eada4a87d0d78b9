#!/usr/bin/env python3
"""Writes seeded vertex weights for PACE graphs, one file per graph.

make_weights.py [--shape uniform|heavy] [--seed S] OUT_DIR GRAPH.gr...

uniform: integers 1..200, each equally likely. heavy: a heavy-tailed
(Pareto, shape 1.2) weight, rounded up, capped at 10^6, so a few vertices
outweigh thousands of others. The weights of a graph depend on the shape,
the seed and the graph's file name only; OUT_DIR/NAME.w gets lines "id weight".
"""
import argparse
import os
import random
import zlib


def vertex_count(path):
    with open(path) as f:
        for line in f:
            if line.startswith("p"):
                return int(line.split()[2])
    raise SystemExit(f"{path}: no p line")


def weight(rng, shape):
    if shape == "uniform":
        return rng.randint(1, 200)
    return min(10**6, int(rng.paretovariate(1.2)) + 1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--shape", choices=["uniform", "heavy"], default="uniform")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("out_dir")
    parser.add_argument("graphs", nargs="+")
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    for path in args.graphs:
        name = os.path.basename(path)
        rng = random.Random(args.seed * 1000003 + zlib.crc32(name.encode()))
        n = vertex_count(path)
        with open(os.path.join(args.out_dir, name + ".w"), "w") as out:
            out.write(f"c {args.shape} weights, seed {args.seed}\n")
            out.write("".join(f"{v} {weight(rng, args.shape)}\n" for v in range(1, n + 1)))


if __name__ == "__main__":
    main()
