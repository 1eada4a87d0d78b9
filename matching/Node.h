// Vertex record of the matching program.
//
// Every vertex carries the whole per-phase state of the phase search: its
// two search levels, its place in the level graph (predecessors and
// successors), the petal it was absorbed into (bud) and the links that the
// double depth-first search leaves for path extraction. Only `neighbours`
// and `mate` live across phases; reset_node clears the rest.
#pragma once

#include "matching/List.h"

// Level value meaning "not reached yet in this phase".
constexpr int NO_LEVEL_YET = 1 << 30;

struct node;

// A successor in the level graph, with the index of this vertex in the
// successor's `preds`, so that erasing this vertex can empty that entry.
struct succ_entry {
    node* vertex;
    int pred_index;
};

struct node {
    int id;
    int min_level;   // smaller of the two levels, NO_LEVEL_YET before reached
    int max_level;   // larger level, given when the vertex joins a petal
    int odd_level;   // -1 when undefined
    int even_level;  // -1 when undefined
    list<node*> neighbours;
    node* mate;
    list<node*> preds;  // entries become null when the predecessor is erased
    list<succ_entry> succs;
    node* bud;          // bottleneck of the petal this vertex belongs to
    node* ddfs_parent;  // vertex the double DFS came from
    node* ddfs_next;    // vertex the double DFS went on to (the path link)
    node* ddfs_entry;   // predecessor of ddfs_parent through which the
                        // search reached this vertex (it may lie in a petal
                        // below this vertex)
    node* bridge_first;
    node* bridge_second;
    int deleted;
    int visited;
    int live_preds;
    list<node*> anomalies;  // neighbours met before the needed level existed
    int free_scan;  // short-path pre-pass: neighbours before these indices
    int far_scan;   // offer no candidate any more (see short_paths.cpp)
};

void init_node(node* x, int id, int capacity);
void reset_node(node* x);
void uninit_node(node* x);

// The outermost petal bottleneck above x (x itself when it has no bud).
inline node* bud_star(node* x) {
    while (x->bud != nullptr) x = x->bud;
    return x;
}

// Whether x is p or is reached from p by following bud links.
inline bool bud_star_includes(node* p, node* x) {
    for (node* y = p; y != nullptr; y = y->bud)
        if (y == x) return true;
    return false;
}
