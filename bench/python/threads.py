"""Times coversolve.min_vertex_cover on a few PACE instances one after
another and then all at once, one thread each, and checks that the threads
give the same covers.

    PYTHONPATH=build/python python3 bench/python/threads.py PACE_DIR [NUMBER...] [--rounds R]

Defaults: the instances 041 049 059 077 (similar solve times), 3 rounds.
Prints, per round, the seconds in a row and in threads and their ratio,
then the median ratio. Threads can only run side by side on free cores:
with k instances the ratio is at best 1/k on a machine with k idle cores."""

import os
import statistics
import sys
import threading
import time

import coversolve


def read_pace(path):
    n, edges = 0, []
    with open(path) as f:
        for line in f:
            if line.startswith("c") or not line.strip():
                continue
            parts = line.split()
            if parts[0] == "p":
                n = int(parts[2])
            else:
                edges.append((int(parts[0]) - 1, int(parts[1]) - 1))
    return n, edges


def main():
    args = sys.argv[1:]
    rounds = 3
    if "--rounds" in args:
        i = args.index("--rounds")
        rounds = int(args[i + 1])
        del args[i:i + 2]
    folder = args[0]
    numbers = args[1:] or ["041", "049", "059", "077"]
    graphs = [read_pace(os.path.join(folder, "vc-exact_%s.gr" % k)) for k in numbers]

    ratios = []
    for r in range(rounds):
        started = time.monotonic()
        alone = [coversolve.min_vertex_cover(n, e) for n, e in graphs]
        in_a_row = time.monotonic() - started

        together = [None] * len(graphs)

        def solve(i):
            together[i] = coversolve.min_vertex_cover(*graphs[i])

        threads = [threading.Thread(target=solve, args=(i,)) for i in range(len(graphs))]
        started = time.monotonic()
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        in_threads = time.monotonic() - started
        if together != alone:
            print("WRONG: the threads gave other covers than the calls in a row")
            sys.exit(1)
        ratios.append(in_threads / in_a_row)
        print("round %d: %d instances, %.3f s in a row, %.3f s in threads, ratio %.2f"
              % (r + 1, len(graphs), in_a_row, in_threads, ratios[-1]))
    print("median ratio %.2f (covers: %s)" % (statistics.median(ratios), " ".join(str(len(c)) for c in alone)))


main()
