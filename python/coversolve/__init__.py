"""Exact minimum vertex cover, and maximum matching, from Python.

    >>> import coversolve
    >>> coversolve.min_vertex_cover(4, [(0, 1), (1, 2), (2, 3)])
    [0, 2]
    >>> coversolve.max_matching(4, [(0, 1), (1, 2), (2, 3)])
    [(0, 1), (2, 3)]

Graphs are a vertex count n and edges between vertices 0..n-1: any iterable
of pairs, or a NumPy integer array of shape (m, 2). Self-loops and repeated
edges are ignored. The networkx helpers take a graph with nodes of any
hashable type and answer in its own nodes; networkx itself is not needed by
this module.

Calls release the GIL while they solve and run side by side in several
threads; Ctrl-C interrupts a long solve or matching with KeyboardInterrupt.
Bad input raises ValueError, a graph too large for the memory left
MemoryError.
"""

from ._coversolve import max_matching, min_vertex_cover  # noqa: F401

__all__ = ["min_vertex_cover", "max_matching", "min_vertex_cover_nx", "max_matching_nx"]


def _numbered(graph):
    """The nodes of a networkx-like graph, and its edges in their numbers."""
    nodes = list(graph.nodes())
    number = {node: i for i, node in enumerate(nodes)}
    edges = [(number[u], number[v]) for u, v in graph.edges()]
    return nodes, edges


def min_vertex_cover_nx(graph, *, seed=0, strategy=None):
    """A minimum vertex cover of a networkx graph, as a set of its nodes."""
    nodes, edges = _numbered(graph)
    return {nodes[i] for i in min_vertex_cover(len(nodes), edges, seed=seed, strategy=strategy)}


def max_matching_nx(graph):
    """A maximum-cardinality matching of a networkx graph, as a set of node pairs."""
    nodes, edges = _numbered(graph)
    return {(nodes[u], nodes[v]) for u, v in max_matching(len(nodes), edges)}
