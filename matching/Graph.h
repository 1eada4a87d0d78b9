// Graph record of the matching program.
//
// The graph holds the adjacency in compressed form (the neighbours of
// vertex x are adj[first[x]] .. adj[first[x + 1] - 1], in input order), one
// vertex record per vertex, and the per-phase structures of the phase
// search: the vertices of every level, the bridges bucketed by tenacity,
// the two stacks of the double depth-first search and the list that
// receives an augmenting path. All lists keep their storage across phases;
// reset_graph only empties them.
#pragma once

#include <cstddef>

#include "matching/List.h"
#include "matching/Node.h"
#include "support/stop_token.h"

// (from, vertex): a step of a double depth-first search that is still to
// be tried; also used for bridges and edges (both ends).
struct vertex_pair {
    int first;
    int second;
};

struct graph {
    int n;
    unsigned* first;     // n + 1 offsets into adj (the reader keeps the
                         // edges below 2^31, so 2m fits)
    int* adj;            // neighbours, self-loops and repeats as given
    node* node_array;
    list<list<int>> levels;           // levels[i]: vertices that reached level i
    list<list<vertex_pair>> bridges;  // bridges[k]: bridges of tenacity 2k + 1
    list<vertex_pair> petals;         // the bridge of every double DFS of the phase
    int matched;                      // size of the current matching
    int pending_bridges;              // bridges added and not yet taken up
    int pending_level_nodes;          // level entries added and not yet taken up
    int level;                        // level i of the step the phase is in
    int abandoned_searches;           // double DFS abandoned in this phase
    long long work;                   // edges looked at in this phase
    list<int> support;                // vertices visited by the last double DFS
    int bottleneck;                   // bottleneck found by the last double DFS
    list<vertex_pair> first_stack;    // stack of the search from a bridge's u
    list<vertex_pair> second_stack;   // stack of the search from a bridge's v
    list<int> path;         // augmenting path
    list<int> erase_stack;  // vertices still to erase after an augmentation
    int* component;        // connected component of every vertex
    int* component_free;   // free vertices of every component
    int* scratch;          // 2n ints for the passes before the phases, or null
    // Set by a caller that may want the phases to end early, with a valid
    // matching that may not be maximum (null: they run to the end).
    const stop_token* stop;
};

// Builds the graph from n and the edge list, in input order, and releases
// the edge list's storage (before the vertex records are allocated, so that
// both never take memory at once).
graph* new_graph(int n, list<vertex_pair>& edges);
void delete_graph(graph* g);

inline int degree(const graph* g, int x) { return static_cast<int>(g->first[x + 1] - g->first[x]); }
inline int* neighbours(const graph* g, int x) { return g->adj + g->first[x]; }

// Scratch space of 2n ints that the passes before the phases (the
// degree-one rule, the short-path pass, the component search) take in turn,
// so that each does not fault in fresh pages of its own. Contents are left
// from the last user.
int* scratch_ints(graph* g);
void release_scratch(graph* g);

void reset_graph(graph* g);
void add_to_level(graph* g, int level, int x);
void add_to_bridges(graph* g, int index, int u, int v);

// Makes u and v mates of each other; their former mates are not touched.
inline void match_pair(graph* g, int u, int v) {
    g->node_array[u].mate = v;
    g->node_array[v].mate = u;
}
