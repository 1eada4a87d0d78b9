#!/usr/bin/env python3
"""coversolve and CBC side by side on weighted vertex-cover instances.

run_bench.py GRAPH_DIR WEIGHT_DIR [-t SECONDS] [-j JOBS] [-b BUILD] [-o OUT.tsv] [NAMES...]

Every GRAPH_DIR/NAME.gr with a WEIGHT_DIR/NAME.gr.w (made by
make_weights.py or make_random.py) is solved by `coversolve --weights`
and by CBC (one thread) on the integer program min sum w_v x_v,
x_u + x_v >= 1 on every edge, x binary, written as an LP file. Both answers
are checked here, independently of either program: the cover must touch
every edge and weigh what the program says. Prints instance, n, m, then for
each program the cover weight, the seconds (wall clock, whole process) and
whether it proved the cover minimum, then whether the weights agree; and a
summary: instances proven by each, by both, and the geometric mean of the
seconds over those both proved. JOBS runs go side by side (default 1).
"""
import argparse
import concurrent.futures
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time


def read_graph(path):
    n, edges = 0, []
    with open(path) as f:
        for line in f:
            if not line.strip() or line[0] == "c":
                continue
            fields = line.split()
            if fields[0] == "p":
                n = int(fields[2])
                continue
            u, v = int(fields[0]), int(fields[1])
            if u != v:
                edges.append((u, v))
    return n, edges


def read_weights(path, n):
    weights = [1] * (n + 1)
    with open(path) as f:
        for line in f:
            fields = line.split()
            if not fields or fields[0][0] in "#c":
                continue
            weights[int(fields[0])] = int(fields[1])
    return weights


def check_cover(cover, edges, weights):
    """The weight of a cover given as a set of 1-based vertices; None when
    an edge is uncovered."""
    for u, v in edges:
        if u not in cover and v not in cover:
            return None
    return sum(weights[v] for v in cover)


def run_coversolve(build, graph, weights_file, seconds):
    start = time.monotonic()
    proc = subprocess.run([os.path.join(build, "app", "coversolve"), "--weights=" + weights_file,
                           "--total_time_limit=%g" % seconds],
                          stdin=open(graph), capture_output=True, text=True)
    elapsed = time.monotonic() - start
    cover, claimed = set(), None
    for line in proc.stdout.splitlines():
        if line.startswith("s vc"):
            claimed = int(line.split()[4])
        elif line and line[0].isdigit():
            cover.add(int(line))
    return {"cover": cover, "claimed": claimed, "seconds": elapsed, "proven": proc.returncode == 0,
            "error": None if proc.returncode in (0, 10) else proc.stderr.strip()}


def write_lp(path, n, edges, weights):
    with open(path, "w") as f:
        f.write("Minimize\n obj:")
        for v in range(1, n + 1):
            f.write(" + %d x%d" % (weights[v], v))
            if v % 20 == 0:
                f.write("\n")
        f.write("\nSubject To\n")
        for i, (u, v) in enumerate(edges):
            f.write(" e%d: x%d + x%d >= 1\n" % (i, u, v))
        f.write("Binary\n")
        for v in range(1, n + 1):
            f.write(" x%d\n" % v)
        f.write("End\n")


def run_cbc(graph_name, n, edges, weights, seconds, tmp):
    lp = os.path.join(tmp, graph_name + ".lp")
    solution = os.path.join(tmp, graph_name + ".sol")
    write_lp(lp, n, edges, weights)
    start = time.monotonic()
    proc = subprocess.run(["cbc", lp, "threads", "1", "sec", "%g" % seconds, "solve", "solu", solution],
                          capture_output=True, text=True)
    elapsed = time.monotonic() - start
    cover, claimed, proven = set(), None, False
    if os.path.exists(solution):
        with open(solution) as f:
            first = f.readline()
            proven = first.startswith("Optimal")
            if "objective value" in first:
                claimed = int(round(float(first.split("objective value")[1].split()[0])))
            for line in f:
                fields = line.split()
                if len(fields) >= 3 and fields[1].startswith("x") and float(fields[2]) > 0.5:
                    cover.add(int(fields[1][1:]))
    os.remove(lp)
    return {"cover": cover, "claimed": claimed, "seconds": elapsed, "proven": proven,
            "error": None if cover or claimed is not None else (proc.stdout[-300:] + proc.stderr[-300:])}


def judge(result, edges, weights):
    """Cover weight as checked here, or a word saying what is wrong."""
    if result["error"]:
        return "error"
    weight = check_cover(result["cover"], edges, weights)
    if weight is None:
        # CBC stopped by its time limit before an integer solution prints
        # the LP's values instead.
        return "uncovered" if result["proven"] else "none"
    if result["claimed"] is not None and weight != result["claimed"]:
        return "claims %d" % result["claimed"]
    return weight


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("graph_dir")
    parser.add_argument("weight_dir")
    parser.add_argument("names", nargs="*", help="instance names or numbers (default: all)")
    parser.add_argument("-t", type=float, default=120, help="seconds per run (default 120)")
    parser.add_argument("-j", type=int, default=1, help="runs side by side (default 1)")
    parser.add_argument("-b", default="build", help="coversolve build folder (default build)")
    parser.add_argument("-o", help="also write the table as TSV here")
    args = parser.parse_intermixed_args()

    instances = sorted(f[:-3] for f in os.listdir(args.graph_dir)
                       if f.endswith(".gr") and os.path.exists(os.path.join(args.weight_dir, f + ".w")))
    if args.names:
        instances = [i for i in instances if any(i == x or i.endswith("_" + x) for x in args.names)]
    tmp = tempfile.mkdtemp(prefix="weighted_bench.")
    data = {}
    jobs = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.j) as pool:
        for name in instances:
            graph = os.path.join(args.graph_dir, name + ".gr")
            weights_file = os.path.join(args.weight_dir, name + ".gr.w")
            n, edges = read_graph(graph)
            weights = read_weights(weights_file, n)
            data[name] = (n, edges, weights)
            jobs[(name, "coversolve")] = pool.submit(run_coversolve, args.b, graph, weights_file, args.t)
            jobs[(name, "cbc")] = pool.submit(run_cbc, name, n, edges, weights, args.t, tmp)

        header = ["instance", "n", "m", "coversolve", "seconds", "proven", "cbc", "seconds", "proven", "agree"]
        rows = []
        print("\t".join(header), flush=True)
        for name in instances:
            n, edges, weights = data[name]
            ours, theirs = jobs[(name, "coversolve")].result(), jobs[(name, "cbc")].result()
            w_ours, w_theirs = judge(ours, edges, weights), judge(theirs, edges, weights)
            both_proven = ours["proven"] and theirs["proven"]
            agree = ("yes" if w_ours == w_theirs else "NO") if both_proven else "-"
            row = [name, n, len(edges), w_ours, "%.2f" % ours["seconds"], "yes" if ours["proven"] else "no",
                   w_theirs, "%.2f" % theirs["seconds"], "yes" if theirs["proven"] else "no", agree]
            rows.append((row, ours, theirs, w_ours, w_theirs))
            print("\t".join(str(x) for x in row), flush=True)
    shutil.rmtree(tmp)

    ours_proven = sum(1 for _, o, _, w, _ in rows if o["proven"] and isinstance(w, int))
    cbc_proven = sum(1 for _, _, t, _, w in rows if t["proven"] and isinstance(w, int))
    both = [(o["seconds"], t["seconds"]) for _, o, t, _, _ in rows if o["proven"] and t["proven"]]
    def bad(w, result):
        return not isinstance(w, int) and (result["proven"] or w != "none")
    wrong = sum(1 for r in rows if r[0][-1] == "NO" or bad(r[3], r[1]) or bad(r[4], r[2]))
    print("coversolve proved %d, cbc proved %d of %d; %d with a wrong, missing or disagreeing answer"
          % (ours_proven, cbc_proven, len(rows), wrong))
    if both:
        g_ours = math.exp(sum(math.log(max(o, 1e-3)) for o, _ in both) / len(both))
        g_cbc = math.exp(sum(math.log(max(t, 1e-3)) for _, t in both) / len(both))
        print("both proved %d: geometric mean seconds coversolve %.3f, cbc %.3f, ratio %.3f"
              % (len(both), g_ours, g_cbc, g_ours / g_cbc))
    if args.o:
        with open(args.o, "w") as out:
            out.write("\t".join(header) + "\n")
            for r in rows:
                out.write("\t".join(str(x) for x in r[0]) + "\n")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
