// Helpers for the matching tests: edge lists, running the phase search on
// them, an independent validity check of the resulting mates, and the
// maximum matching size computed by Boost Graph as the oracle.
#pragma once

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/max_cardinality_matching.hpp>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "matching/Graph.h"
#include "matching/MV.h"
#include "matching/greedy.h"

namespace matchtest {

struct edge_list {
    int n = 0;
    std::vector<std::pair<int, int>> edges;
};

inline graph* build(const edge_list& e) {
    list<vertex_pair> edges;
    list_init(edges, static_cast<int>(e.edges.size()));
    for (auto [u, v] : e.edges) list_append(edges, vertex_pair{u, v});
    return new_graph(e.n, edges);
}

// Checks that the mates are symmetric, lie on edges of the input, and that
// their number is g->matched. Returns an empty string when all holds.
inline std::string check_matching(const edge_list& e, graph* g) {
    std::vector<std::vector<int>> adj(e.n);
    for (auto [u, v] : e.edges) {
        adj[u].push_back(v);
        adj[v].push_back(u);
    }
    int ends = 0;
    for (int i = 0; i < e.n; ++i) {
        int j = g->node_array[i].mate;
        if (j == NONE) continue;
        if (j == i) return "vertex " + std::to_string(i) + " is its own mate";
        if (g->node_array[j].mate != i)
            return "mates of " + std::to_string(i) + " and " + std::to_string(j) + " disagree";
        bool edge = false;
        for (int w : adj[i]) edge = edge || w == j;
        if (!edge) return "mates " + std::to_string(i) + "-" + std::to_string(j) + " are not adjacent";
        ++ends;
    }
    if (ends != 2 * g->matched)
        return "matched is " + std::to_string(g->matched) + " but " + std::to_string(ends / 2) +
               " pairs are matched";
    return "";
}

inline int boost_matching_size(const edge_list& e) {
    using bgraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS>;
    bgraph bg(e.n);
    for (auto [u, v] : e.edges)
        if (u != v) boost::add_edge(u, v, bg);
    std::vector<boost::graph_traits<bgraph>::vertex_descriptor> mate(e.n);
    boost::edmonds_maximum_cardinality_matching(bg, &mate[0]);
    return static_cast<int>(boost::matching_size(bg, &mate[0]));
}

// Random graph with m edges drawn uniformly (repeats and loops possible
// only when allowed).
inline edge_list random_edges(int n, int m, uint32_t seed, bool allow_repeats = false) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> pick(0, n - 1);
    edge_list e{n, {}};
    std::vector<std::vector<char>> seen(allow_repeats ? 0 : n, std::vector<char>(n, 0));
    long long possible = static_cast<long long>(n) * (n - 1) / 2;
    if (!allow_repeats && m > possible) m = static_cast<int>(possible);
    while (static_cast<int>(e.edges.size()) < m) {
        int u = pick(rng), v = pick(rng);
        if (!allow_repeats) {
            if (u == v || seen[u][v]) continue;
            seen[u][v] = seen[v][u] = 1;
        }
        e.edges.push_back({u, v});
    }
    return e;
}

}  // namespace matchtest
