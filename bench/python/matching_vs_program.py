"""Times coversolve.max_matching from Python against the maxmatch program
(a whole process: read, match, print) on the same random graph.

    PYTHONPATH=build/python python3 bench/python/matching_vs_program.py [BUILD] [N] [MEAN_DEGREE]

Defaults: build, 100000 vertices, mean degree 3. Prints the median of five
runs of each and their ratio; the Python figure counts the call only, with
the edges already in a list of pairs, as a caller would have them."""

import random
import statistics
import subprocess
import sys
import tempfile
import time

import coversolve

build = sys.argv[1] if len(sys.argv) > 1 else "build"
n = int(sys.argv[2]) if len(sys.argv) > 2 else 100000
degree = float(sys.argv[3]) if len(sys.argv) > 3 else 3.0
rng = random.Random(1)
edges = set()
while len(edges) < int(n * degree / 2):
    u, v = rng.randrange(n), rng.randrange(n)
    if u != v:
        edges.add((min(u, v), max(u, v)))
edges = list(edges)

with tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
    f.write(f"{n} {len(edges)}\n")
    f.write("".join(f"{u} {v}\n" for u, v in edges))
    f.flush()
    program, python = [], []
    for _ in range(5):
        start = time.perf_counter()
        out = subprocess.run([f"{build}/matching/maxmatch", f.name], capture_output=True, text=True, check=True)
        program.append(time.perf_counter() - start)
        start = time.perf_counter()
        size = len(coversolve.max_matching(n, edges))
        python.append(time.perf_counter() - start)
        assert size == int(out.stdout.split()[-1])
print(f"n {n}, m {len(edges)}, matching {size}")
print(f"maxmatch program {statistics.median(program):.4f} s, from Python {statistics.median(python):.4f} s, "
      f"ratio {statistics.median(python) / statistics.median(program):.2f}")
