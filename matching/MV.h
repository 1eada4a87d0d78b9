// Phase search for a maximum-cardinality matching.
//
// Function map:
//   MV.cpp          max_match, max_match_phase, MIN (level step), MAX
//                   (bridge step), step_to, tenacity
//   level_graph.h   predecessors and successors read off the levels
//   DDFS.cpp        DDFS, the double depth-first search from a bridge
//   Path.cpp        find_path and the walks through petals, augment_path,
//                   erase_path
//   components.cpp  components that can no longer augment
//   blossom_search.cpp  the single-source search that finishes a run whose
//                   last phase had to abandon a double DFS
#pragma once

#include "matching/Graph.h"

// Labels the components and places the free vertices that may still
// augment on level 0: the state the first phase starts from.
void prepare_first_phase(graph* g);

// Turns the current matching of g into a maximum one; the result is in the
// vertices' `mate` fields and its size in g->matched. Once g->stop is set
// it returns at the end of the phase, with a valid matching.
void max_match(graph* g);

// Completes a run whose last phase found no augmenting path but abandoned a
// double DFS (which may have hidden one): single-source searches from all
// free vertices make the matching maximum.
void settle_last_phase(graph* g);

// One phase on prepared levels; returns 1 when it augmented, 0 when it
// found no augmenting path (then the matching is maximum, unless the phase
// had to abandon a double DFS: see g->abandoned_searches).
int max_match_phase(graph* g);

// Level step: assigns level i + 1 from the vertices of level i and records
// the bridges met on the way.
void MIN(graph* g, int i);

// Bridge step for the bridges of tenacity 2i + 1: forms petals or augments.
// Returns 1 when at least one augmentation happened.
int MAX(graph* g, int i);

// Handles the edge from v (at level i) to u.
void step_to(graph* g, int u, int v, int i);

// Tenacity of the edge u-v, or -1 when a level it needs is undefined.
int tenacity(const graph* g, int u, int v);

// Return values of DDFS.
enum ddfs_result { DDFS_EMPTY = 0, DDFS_PETAL = 1, DDFS_PATH = 2 };

// Double depth-first search from the bridge (u, v); see DDFS.cpp.
int DDFS(graph* g, int u, int v);

// Augmentation (Path.cpp). find_path fills g->path; erase_path removes the
// path's vertices, and those left without a live predecessor, from the
// phase (it reads the mates from before the flip, so it runs first);
// augment_path flips the matching along g->path.
void find_path(int u, int v, graph* g);
void erase_path(graph* g);
void augment_path(graph* g);
