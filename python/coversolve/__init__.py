"""Exact minimum vertex cover, and maximum matching, from Python.

    >>> import coversolve
    >>> coversolve.min_vertex_cover(4, [(0, 1), (1, 2), (2, 3)])
    [0, 2]
    >>> coversolve.max_matching(4, [(0, 1), (1, 2), (2, 3)])
    [(0, 1), (2, 3)]

Graphs are a vertex count n and edges between vertices 0..n-1: any iterable
of pairs, or a NumPy integer array of shape (m, 2). Self-loops and repeated
edges are ignored. With `weights` (n non-negative integers, summing to less
than 2**63) the cover is one of minimum weight, and the independent set one
of maximum weight. The networkx helpers take a graph with nodes of any
hashable type and answer in its own nodes; networkx itself is not needed by
this module.

Calls release the GIL while they solve and are serialised across threads;
Ctrl-C interrupts a long solve with KeyboardInterrupt. Bad input raises
ValueError, a graph too large for the memory left MemoryError.
"""

from ._coversolve import max_matching, min_vertex_cover  # noqa: F401

__all__ = ["min_vertex_cover", "max_independent_set", "max_matching", "min_vertex_cover_nx",
           "max_independent_set_nx", "max_matching_nx"]


def max_independent_set(n, edges, *, seed=0, strategy=None, weights=None):
    """Sorted vertices of a maximum (maximum-weight, with `weights`)
    independent set: the vertices outside a minimum cover."""
    cover = set(min_vertex_cover(n, edges, seed=seed, strategy=strategy, weights=weights))
    return [v for v in range(n) if v not in cover]


def _numbered(graph):
    """The nodes of a networkx-like graph, and its edges in their numbers."""
    nodes = list(graph.nodes())
    number = {node: i for i, node in enumerate(nodes)}
    edges = [(number[u], number[v]) for u, v in graph.edges()]
    return nodes, edges


def _node_weights(graph, nodes, weight):
    """The weights of the nodes from their attribute `weight` (1 where a
    node has none), or None for an unweighted graph."""
    if weight is None:
        return None
    return [graph.nodes[node].get(weight, 1) for node in nodes]


def min_vertex_cover_nx(graph, *, seed=0, strategy=None, weight=None):
    """A minimum vertex cover of a networkx graph, as a set of its nodes; of
    minimum weight when `weight` names a node attribute holding the weights
    (e.g. weight="weight")."""
    nodes, edges = _numbered(graph)
    weights = _node_weights(graph, nodes, weight)
    return {nodes[i] for i in min_vertex_cover(len(nodes), edges, seed=seed, strategy=strategy, weights=weights)}


def max_independent_set_nx(graph, *, seed=0, strategy=None, weight=None):
    """A maximum independent set of a networkx graph, as a set of its nodes;
    of maximum weight when `weight` names a node attribute holding the
    weights."""
    return set(graph.nodes()) - min_vertex_cover_nx(graph, seed=seed, strategy=strategy, weight=weight)


def max_matching_nx(graph):
    """A maximum-cardinality matching of a networkx graph, as a set of node pairs."""
    nodes, edges = _numbered(graph)
    return {(nodes[u], nodes[v]) for u, v in max_matching(len(nodes), edges)}
