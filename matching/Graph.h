// Graph record of the matching program.
//
// The graph owns the vertex records and the per-phase structures of the
// phase search: the vertices of every level, the bridges bucketed by
// tenacity, the two stacks of the double depth-first search and the list
// that receives an augmenting path. All lists keep their storage across
// phases; reset_graph only empties them.
#pragma once

#include "matching/List.h"
#include "matching/Node.h"

// (from, vertex): a step of a double depth-first search that is still to
// be tried; also used for bridges (both ends).
struct node_pair {
    node* first;
    node* second;
};

struct graph {
    int n_read;  // vertex count as given
    int n;       // vertex count the algorithms use
    node* node_array;
    list<list<node*>> levels;       // levels[i]: vertices that reached level i
    list<list<node_pair>> bridges;  // bridges[k]: bridges of tenacity 2k + 1
    int matched;                    // size of the current matching
    int pending_bridges;            // bridges added and not yet taken up
    int pending_level_nodes;        // level entries added and not yet taken up
    list<node*> support;            // vertices visited by the last double DFS
    node* bottleneck;               // bottleneck found by the last double DFS
    list<node_pair> first_stack;    // stack of the search from a bridge's u
    list<node_pair> second_stack;   // stack of the search from a bridge's v
    list<node*> path;  // augmenting path, then the stack of vertices to erase
};

graph* new_graph(int n, int capacity_hint);
// Per-vertex capacity twice the average degree, but at least 4.
graph* new_graph_edges(int n, long long m);
void delete_graph(graph* g);

// Records the undirected edge u-v in both neighbour lists (self-loops and
// repeated edges are stored as given).
void add_edge(graph* g, int u, int v);

void reset_graph(graph* g);
void add_to_level(graph* g, int level, node* x);
void add_to_bridges(graph* g, int index, node* u, node* v);
