// Vertex record of the matching program.
//
// Every vertex carries the per-phase state of the phase search in one
// compact record of 32-bit fields: its search levels, the number of its
// live predecessors in the level graph, the petal it was absorbed into
// (bud) and the links that the double depth-first search leaves for path
// extraction. Links are vertex numbers, NONE when absent. Only `mate`
// and `dead` live across phases; reset_node clears the rest, and starts
// every phase with the dead vertices erased.
//
// The level graph itself is not stored. A predecessor of x is a neighbour
// one level below x's first level over an edge of the right kind (an
// unmatched edge into an odd level, the matched edge into an even one), and
// that relation can be read off the levels whenever it is needed (see
// level_graph.h). Storing it would cost more memory than the whole graph.
#pragma once

// Level value meaning "not reached yet in this phase".
constexpr int NO_LEVEL_YET = 1 << 30;
// Absent vertex link.
constexpr int NONE = -1;

struct node {
    int mate;        // matched partner, NONE when free
    int min_level;   // smaller of the two levels, NO_LEVEL_YET before reached
    int even_level;  // -1 when undefined
    int odd_level;   // -1 when undefined
    int live_preds;  // predecessors not yet erased
    int bud;         // bottleneck of the petal this vertex belongs to
    int ddfs_parent; // vertex the double DFS came from
    int ddfs_next;   // vertex the double DFS went on to (the path link)
    int ddfs_entry;  // predecessor of ddfs_parent through which the search
                     // reached this vertex (it may lie in a petal below)
    int petal;       // the double DFS (its bridge) that visited this vertex
    unsigned char deleted;  // erased in the current phase (or dead)
    unsigned char visited;  // visited by a double DFS in the current phase
    unsigned char dead;     // on no augmenting path for good: left out of
                            // every later phase and search
};

void reset_node(node* x);

// The level of x of the given parity (0 even, 1 odd), -1 when undefined.
inline int level_of_parity(const node& x, int parity) {
    return parity == 0 ? x.even_level : x.odd_level;
}
