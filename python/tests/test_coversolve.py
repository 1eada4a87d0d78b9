"""Tests of the Python module: covers against brute force, matchings against
networkx, node mapping of networkx graphs, bad input, and interruption."""

import itertools
import os
import random
import signal
import subprocess
import sys
import threading
import time

import pytest

import coversolve


def random_graph(n, p, rng):
    return [(u, v) for u, v in itertools.combinations(range(n), 2) if rng.random() < p]


def brute_force_cover_size(n, edges):
    for k in range(n + 1):
        for chosen in itertools.combinations(range(n), k):
            s = set(chosen)
            if all(u in s or v in s for u, v in edges):
                return k
    return n


def is_cover(edges, cover):
    s = set(cover)
    return all(u in s or v in s for u, v in edges)


@pytest.mark.parametrize("strategy", [None, "interleaved", "cascade"])
def test_min_vertex_cover_matches_brute_force(strategy):
    rng = random.Random(7)
    for n in (0, 1, 4, 9, 13):
        for p in (0.0, 0.2, 0.5, 0.9):
            edges = random_graph(n, p, rng)
            cover = coversolve.min_vertex_cover(n, edges, strategy=strategy)
            assert cover == sorted(set(cover))
            assert all(0 <= v < n for v in cover)
            assert is_cover(edges, cover)
            assert len(cover) == brute_force_cover_size(n, edges)


def brute_force_clique_size(n, edges):
    adjacent = {frozenset(e) for e in edges if e[0] != e[1]}
    for k in range(n, 0, -1):
        for chosen in itertools.combinations(range(n), k):
            if all(frozenset(p) in adjacent for p in itertools.combinations(chosen, 2)):
                return k
    return 0


def complement(n, edges):
    present = {frozenset(e) for e in edges}
    return [(u, v) for u, v in itertools.combinations(range(n), 2) if frozenset((u, v)) not in present]


def test_independent_sets_and_cliques_match_brute_force_and_each_other():
    rng = random.Random(9)
    for n in (0, 1, 2, 5, 9, 12):
        for p in (0.0, 0.3, 0.6, 1.0):
            edges = random_graph(n, p, rng)
            independent = coversolve.max_independent_set(n, edges)
            assert independent.proven
            assert not any(u in independent and v in independent for u, v in edges)
            assert len(independent) == n - brute_force_cover_size(n, edges)
            assert independent == sorted(set(range(n)) - set(coversolve.min_vertex_cover(n, edges)))
            clique = coversolve.max_clique(n, edges)
            assert clique.proven
            adjacent = {frozenset(e) for e in edges}
            assert all(frozenset(q) in adjacent for q in itertools.combinations(clique, 2))
            assert len(clique) == brute_force_clique_size(n, edges)
            # A clique of the graph is an independent set of its complement.
            assert len(clique) == len(coversolve.max_independent_set(n, complement(n, edges)))


def test_time_limit_gives_a_valid_unproven_answer_and_answers_say_proven():
    rng = random.Random(1)
    n = 2000
    while True:  # a random cubic graph: no method proves it within a second
        ends = [v for v in range(n) for _ in range(3)]
        rng.shuffle(ends)
        edges = {(min(a, b), max(a, b)) for a, b in zip(ends[::2], ends[1::2])}
        if len(edges) == 3 * n // 2 and all(a != b for a, b in edges):
            break
    edges = list(edges)
    started = time.monotonic()
    cover = coversolve.min_vertex_cover(n, edges, time_limit=0.5, seed=2)
    assert time.monotonic() - started < 20
    assert not cover.proven
    assert is_cover(edges, cover)
    assert coversolve.min_vertex_cover(3, [(0, 1), (1, 2)], time_limit=60).proven
    with pytest.raises(ValueError, match="time_limit"):
        coversolve.min_vertex_cover(3, [], time_limit=0)


def test_edges_in_any_form():
    path = [(0, 1), (1, 2), (2, 3)]
    expected = coversolve.min_vertex_cover(4, path)
    assert len(expected) == 2
    assert coversolve.min_vertex_cover(4, iter(path)) == expected
    assert coversolve.min_vertex_cover(4, [[0, 1], [2, 1], (3, 2), (1, 1), (0, 1)]) == expected
    numpy = pytest.importorskip("numpy")
    assert coversolve.min_vertex_cover(4, numpy.array(path, dtype=numpy.int32)) == expected
    assert coversolve.min_vertex_cover(4, numpy.zeros((0, 2), dtype=numpy.int64)) == []


def test_same_seed_same_cover():
    rng = random.Random(3)
    edges = random_graph(120, 0.08, rng)
    assert coversolve.min_vertex_cover(120, edges, seed=4) == coversolve.min_vertex_cover(120, edges, seed=4)


@pytest.mark.parametrize(
    "n, edges, message",
    [
        (3, [(0, 3)], "Invalid node ID: 3"),
        (3, [(-1, 2)], "Invalid node ID: -1"),
        (-2, [], "negative vertex count -2"),
        (3, [(0, 1, 2)], "every edge must be a pair of vertices"),
        (3, [(0, "1")], "vertices must be integers"),
        (3, [0, 1], "every edge must be a pair of vertices"),
    ],
)
def test_bad_input_raises_value_error(n, edges, message):
    with pytest.raises(ValueError, match=message):
        coversolve.min_vertex_cover(n, edges)


def test_bad_arrays_and_options():
    numpy = pytest.importorskip("numpy")
    with pytest.raises(ValueError, match=r"shape \(m, 2\)"):
        coversolve.min_vertex_cover(3, numpy.zeros((2, 3), dtype=numpy.int64))
    with pytest.raises(ValueError, match="integers"):
        coversolve.min_vertex_cover(3, numpy.zeros((2, 2)))
    with pytest.raises(ValueError, match="unknown strategy"):
        coversolve.min_vertex_cover(2, [(0, 1)], strategy="fast")


def test_networkx_graphs_with_any_nodes():
    nx = pytest.importorskip("networkx")
    g = nx.Graph()
    g.add_edges_from([("a", "b"), ("b", "c"), ("c", "d"), ("d", "a"), ("a", "hub"), (("x", 1), "hub")])
    g.add_node("alone")
    cover = coversolve.min_vertex_cover_nx(g)
    assert all(u in cover or v in cover for u, v in g.edges())
    assert len(cover) == 3
    assert cover <= set(g.nodes())
    petersen = nx.petersen_graph()
    assert len(coversolve.min_vertex_cover_nx(petersen)) == 6
    independent = coversolve.max_independent_set_nx(g)
    assert independent == set(g.nodes()) - cover or len(independent) == len(g) - 3
    assert independent.proven and "alone" in independent
    karate = nx.karate_club_graph()
    clique = coversolve.max_clique_nx(karate)
    assert clique.proven
    assert all(karate.has_edge(u, v) for u, v in itertools.combinations(clique, 2))
    assert len(clique) == max(len(c) for c in nx.find_cliques(karate))


def test_calls_from_several_threads():
    # Solves in threads side by side, half of them weighted, give the covers
    # they give one by one.
    rng = random.Random(11)
    graphs = [(60, random_graph(60, 0.1, rng)) for _ in range(8)]
    weights = [[rng.randint(1, 200) for _ in range(60)] if i % 2 else None for i in range(len(graphs))]
    expected = [coversolve.min_vertex_cover(n, e, weights=w) for (n, e), w in zip(graphs, weights)]
    results = [None] * len(graphs)

    def solve(i):
        results[i] = coversolve.min_vertex_cover(*graphs[i], weights=weights[i])

    threads = [threading.Thread(target=solve, args=(i,)) for i in range(len(graphs))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert results == expected
    assert all(is_cover(e, r) for (n, e), r in zip(graphs, results))


# A random cubic graph of 4000 vertices: far beyond what any method finishes
# in a minute.
HARD_GRAPH = """
import random, threading, coversolve
rng = random.Random(1)
n = 4000
while True:
    ends = [v for v in range(n) for _ in range(3)]
    rng.shuffle(ends)
    edges = {(min(a, b), max(a, b)) for a, b in zip(ends[::2], ends[1::2])}
    if len(edges) == 3 * n // 2 and all(a != b for a, b in edges):
        break
"""

HARD_SOLVE = HARD_GRAPH + """
print("solving", flush=True)
try:
    coversolve.min_vertex_cover(n, list(edges))
    print("finished")
except KeyboardInterrupt:
    print("interrupted")
    print(len(coversolve.min_vertex_cover(3, [(0, 1), (1, 2)])))
"""


def test_ctrl_c_interrupts_a_long_solve():
    process = subprocess.Popen([sys.executable, "-c", HARD_SOLVE], stdout=subprocess.PIPE, text=True,
                               env=dict(os.environ))
    assert process.stdout.readline().strip() == "solving"
    time.sleep(1.0)
    started = time.monotonic()
    process.send_signal(signal.SIGINT)
    out, _ = process.communicate(timeout=60)
    assert out.split() == ["interrupted", "1"]  # and later calls still work
    assert time.monotonic() - started < 10


# The hard solve in a daemon thread; meanwhile the main thread solves a
# small graph, prints its cover and ends the program.
SOLVE_BESIDE_A_HARD_ONE = HARD_GRAPH + """
hard = threading.Thread(target=coversolve.min_vertex_cover, args=(n, list(edges)), daemon=True)
hard.start()
print(coversolve.min_vertex_cover(3, [(0, 1), (1, 2)]), flush=True)
"""


def test_a_solve_runs_beside_a_long_one_and_exit_stops_it():
    # The small solve does not wait for the hard one, and the interpreter's
    # exit during the hard solve stops it and ends the process cleanly.
    result = subprocess.run([sys.executable, "-c", SOLVE_BESIDE_A_HARD_ONE], capture_output=True,
                            text=True, timeout=120)
    assert result.stdout.split() == ["[1]"]
    assert result.returncode == 0, result.stderr


# A random graph with three million vertices and six million edges, matched
# once in full and once stopped by SIGINT a quarter of that time in.
LONG_MATCHING = """
import os, signal, threading, time
import numpy as np
import coversolve
n, m = 3000000, 6000000
edges = np.random.default_rng(1).integers(0, n, size=(m, 2))
started = time.monotonic()
coversolve.max_matching(n, edges)
full = time.monotonic() - started
threading.Timer(full / 4, os.kill, args=(os.getpid(), signal.SIGINT)).start()
started = time.monotonic()
try:
    coversolve.max_matching(n, edges)
    print("finished")
except KeyboardInterrupt:
    print("interrupted", time.monotonic() - started < full * 0.75)
"""


def test_ctrl_c_interrupts_a_long_matching():
    pytest.importorskip("numpy")
    result = subprocess.run([sys.executable, "-c", LONG_MATCHING], capture_output=True, text=True,
                            timeout=300)
    assert result.stdout.split() == ["interrupted", "True"], result.stderr


def is_matching(edges, matching):
    edge_set = {frozenset(e) for e in edges}
    ends = [v for pair in matching for v in pair]
    return len(ends) == len(set(ends)) and all(frozenset(p) in edge_set for p in matching)


def matching_graphs(rng):
    yield 0, []
    yield 1, []
    yield 5, [(0, 1), (1, 2), (2, 3), (3, 4), (4, 0)]  # an odd cycle
    yield 10, [(i, i + 1) for i in range(9)]  # a path
    # A blossom with a stem: needs the blossom to reach the free vertex.
    yield 8, [(0, 1), (1, 2), (2, 3), (3, 4), (4, 5), (5, 1), (5, 6), (3, 7)]
    side = 7
    yield side * side, [(r * side + c, r * side + c + 1) for r in range(side) for c in range(side - 1)] + [
        (r * side + c, (r + 1) * side + c) for r in range(side - 1) for c in range(side)]
    for n in (6, 15, 40, 120, 300):
        for p in (0.02, 0.08, 0.3):
            yield n, random_graph(n, p, rng)


def test_max_matching_matches_networkx():
    nx = pytest.importorskip("networkx")
    rng = random.Random(5)
    for n, edges in matching_graphs(rng):
        matching = coversolve.max_matching(n, edges)
        assert all(u < v for u, v in matching)
        assert is_matching(edges, matching)
        g = nx.Graph()
        g.add_nodes_from(range(n))
        g.add_edges_from(edges)
        assert len(matching) == len(nx.max_weight_matching(g, maxcardinality=True)), (n, edges)


def test_max_matching_inputs_and_errors():
    path = [(0, 1), (1, 2), (2, 3)]
    assert coversolve.max_matching(4, path + [(2, 2), (1, 0)]) == [(0, 1), (2, 3)]
    numpy = pytest.importorskip("numpy")
    assert len(coversolve.max_matching(4, numpy.array(path))) == 2
    with pytest.raises(ValueError, match="Invalid node ID: 4"):
        coversolve.max_matching(4, [(0, 4)])
    with pytest.raises(ValueError, match="negative vertex count -1"):
        coversolve.max_matching(-1, [])


def test_max_matching_of_networkx_graphs():
    nx = pytest.importorskip("networkx")
    g = nx.Graph([("a", "b"), ("b", "c"), ("c", "a"), ("c", ("d", 4))])
    matching = coversolve.max_matching_nx(g)
    assert len(matching) == 2
    assert all(g.has_edge(u, v) for u, v in matching)


def brute_force_cover_weight(n, edges, weights):
    best = sum(weights)
    for chosen in itertools.product((0, 1), repeat=n):
        if all(chosen[u] or chosen[v] for u, v in edges):
            best = min(best, sum(w for w, c in zip(weights, chosen) if c))
    return best


def test_weighted_cover_and_set_match_brute_force():
    rng = random.Random(11)
    for n in (0, 1, 5, 9, 12):
        for p in (0.0, 0.3, 0.7):
            edges = random_graph(n, p, rng)
            weights = [rng.choice((0, 1, 2, 3, 50, 200)) for _ in range(n)]
            cover = coversolve.min_vertex_cover(n, edges, weights=weights)
            assert is_cover(edges, cover)
            assert sum(weights[v] for v in cover) == brute_force_cover_weight(n, edges, weights)
            independent = coversolve.max_independent_set(n, edges, weights=weights)
            assert sorted(set(independent) | set(cover)) == list(range(n))
            assert not set(independent) & set(cover)


def test_weights_of_one_give_minimum_covers():
    rng = random.Random(5)
    edges = random_graph(12, 0.4, rng)
    assert len(coversolve.min_vertex_cover(12, edges, weights=[1] * 12)) == brute_force_cover_size(12, edges)


def test_networkx_node_weights():
    nx = pytest.importorskip("networkx")
    g = nx.star_graph(3)  # centre 0 and leaves 1, 2, 3
    assert coversolve.min_vertex_cover_nx(g) == {0}
    nx.set_node_attributes(g, {0: 10, 1: 2, 2: 2}, "weight")  # leaf 3 weighs 1
    assert coversolve.min_vertex_cover_nx(g, weight="weight") == {1, 2, 3}
    assert coversolve.max_independent_set_nx(g, weight="weight") == {0}
    assert coversolve.max_independent_set_nx(g) == {1, 2, 3}


@pytest.mark.parametrize("weights, message", [
    ([1, 2], "2 weights for 3 vertices"),
    ([1, -2, 3], "negative weight of vertex 1"),
    ([1, 2**63, 3], "does not fit in 64 bits"),
    ([2**62, 2**62, 1], "add up to more than fits in 64 bits"),
    ([1, "a", 3], "weights must be integers"),
])
def test_bad_weights_raise_value_error(weights, message):
    with pytest.raises(ValueError, match=message):
        coversolve.min_vertex_cover(3, [(0, 1), (1, 2)], weights=weights)
    with pytest.raises(ValueError, match="interleaved strategy only"):
        coversolve.min_vertex_cover(3, [(0, 1)], weights=[1, 1, 1], strategy="cascade")
