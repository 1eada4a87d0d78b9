"""Exact minimum vertex cover, maximum independent set, maximum clique and
maximum matching, from Python.

    >>> import coversolve
    >>> coversolve.min_vertex_cover(4, [(0, 1), (1, 2), (2, 3)])
    [0, 2]
    >>> coversolve.max_independent_set(4, [(0, 1), (1, 2), (2, 3)])
    [1, 3]
    >>> coversolve.max_clique(4, [(0, 1), (1, 2), (0, 2), (2, 3)])
    [0, 1, 2]
    >>> coversolve.max_matching(4, [(0, 1), (1, 2), (2, 3)])
    [(0, 1), (2, 3)]

Graphs are a vertex count n and edges between vertices 0..n-1: any iterable
of pairs, or a NumPy integer array of shape (m, 2). Self-loops and repeated
edges are ignored. With `weights` (n non-negative integers, summing to less
than 2**63) the cover is one of minimum weight and the independent set one
of maximum weight. The networkx helpers take a graph with nodes of any
hashable type and answer in its own nodes, with the weights from a node
attribute (`weight="weight"`, 1 for a node without it); networkx itself is
not needed by this module.

The cover, independent-set and clique functions return a sorted list of
vertices (a set of nodes from the networkx helpers) with an attribute
`proven`: True when the answer is proven optimal, False when `time_limit`
seconds ran out first (the answer is then the best one found, and valid).
Without a time limit every answer is proven. `seed` seeds the local search:
the same seed gives the same answer.

Calls release the GIL while they solve and run side by side in several
threads; Ctrl-C interrupts a long solve or matching with KeyboardInterrupt.
Bad input raises ValueError, a graph too large for the memory left
MemoryError.
"""

from ._coversolve import max_matching
from ._coversolve import solve as _solve

__all__ = [
    "min_vertex_cover", "max_independent_set", "max_clique", "max_matching",
    "min_vertex_cover_nx", "max_independent_set_nx", "max_clique_nx", "max_matching_nx",
    "Vertices", "Nodes",
]


class Vertices(list):
    """A sorted list of vertices; `proven` says whether it is optimal."""

    def __init__(self, vertices, proven):
        super().__init__(vertices)
        self.proven = proven


class Nodes(set):
    """A set of networkx nodes; `proven` says whether it is optimal."""

    def __init__(self, nodes, proven):
        super().__init__(nodes)
        self.proven = proven


def _answer(kind, n, edges, seed, strategy, time_limit, weights=None):
    if time_limit is not None and not time_limit > 0:
        raise ValueError("time_limit must be a positive number of seconds")
    vertices, proven = _solve(n, edges, kind, seed=seed, strategy=strategy,
                              time_limit=0.0 if time_limit is None else float(time_limit), weights=weights)
    return Vertices(vertices, proven)


def min_vertex_cover(n, edges, *, seed=0, strategy=None, time_limit=None, weights=None):
    """The vertices of a minimum vertex cover of the graph on 0..n-1; of
    minimum weight with `weights` (a sequence of n non-negative integers).

    strategy is "interleaved" (the default) or "cascade"; time_limit is in
    seconds (None: until proven)."""
    return _answer("cover", n, edges, seed, strategy, time_limit, weights)


def max_independent_set(n, edges, *, seed=0, strategy=None, time_limit=None, weights=None):
    """The vertices of a maximum independent set (the complement of a
    minimum vertex cover) of the graph on 0..n-1; of maximum weight with
    `weights`."""
    return _answer("independent-set", n, edges, seed, strategy, time_limit, weights)


def max_clique(n, edges, *, seed=0, strategy=None, time_limit=None):
    """The vertices of a maximum clique of the graph on 0..n-1."""
    return _answer("clique", n, edges, seed, strategy, time_limit)


def _numbered(graph):
    """The nodes of a networkx-like graph, and its edges in their numbers."""
    nodes = list(graph.nodes())
    number = {node: i for i, node in enumerate(nodes)}
    edges = [(number[u], number[v]) for u, v in graph.edges()]
    return nodes, edges


def _nx(function, graph, weight=None, **options):
    nodes, edges = _numbered(graph)
    if weight is not None:
        options["weights"] = [graph.nodes[node].get(weight, 1) for node in nodes]
    found = function(len(nodes), edges, **options)
    return Nodes((nodes[i] for i in found), found.proven)


def min_vertex_cover_nx(graph, *, seed=0, strategy=None, time_limit=None, weight=None):
    """A minimum vertex cover of a networkx graph, as a set of its nodes; of
    minimum weight when `weight` names the node attribute of the weights
    (e.g. weight="weight")."""
    return _nx(min_vertex_cover, graph, weight, seed=seed, strategy=strategy, time_limit=time_limit)


def max_independent_set_nx(graph, *, seed=0, strategy=None, time_limit=None, weight=None):
    """A maximum independent set of a networkx graph, as a set of its nodes;
    of maximum weight when `weight` names the node attribute of the
    weights."""
    return _nx(max_independent_set, graph, weight, seed=seed, strategy=strategy, time_limit=time_limit)


def max_clique_nx(graph, *, seed=0, strategy=None, time_limit=None):
    """A maximum clique of a networkx graph, as a set of its nodes."""
    return _nx(max_clique, graph, seed=seed, strategy=strategy, time_limit=time_limit)


def max_matching_nx(graph):
    """A maximum-cardinality matching of a networkx graph, as a set of node pairs."""
    nodes, edges = _numbered(graph)
    return {(nodes[u], nodes[v]) for u, v in max_matching(len(nodes), edges)}
