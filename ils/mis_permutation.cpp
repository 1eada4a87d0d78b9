/*
 * Keeps the block array, the tightness counts, the neighbour numbers and the one-tight list in
 * step while vertices enter and leave the set. construct builds them all from the partition
 * indices; afterwards add_to_solution and remove_from_solution update them together, first moving
 * the vertex itself and then each neighbour whose tightness leaves or reaches zero. The three
 * block moves change only the array, the positions and the block sizes, so calling one directly
 * leaves the other records untouched. The check functions recompute the state from the graph and
 * compare.
 */
#include "ils/mis_permutation.h"

#include <cstdio>
#include <cstdlib>

#include "ils/operation_log.h"

void mis_permutation::construct(graph_access& graph) {
  solution_size = 0;
  free_size = 0;
  total_size = graph.node_count();
  order.assign(total_size, 0);
  position.assign(total_size, 0);
  tightness.assign(total_size, 0);
  solution_neighbours.assign(total_size, 0);
  onetight_list.init(total_size);

  // Vertex i starts just past the blocks built so far, which counts as the
  // non-free block, and is then moved where it belongs.
  for (NodeID i = 0; i < total_size; ++i) {
    order[i] = i;
    position[i] = i;
    if (graph.partition_index(i) == 1) {
      // Tightness and solution_neighbours of a set vertex keep the 0 given by assign, which is
      // right because an independent set puts none of its neighbours inside.
      move_to_solution(i, graph);
      continue;
    }
    // Counted from partition indices, not blocks: later vertices have not been placed yet and
    // their position entry is still 0, so is_solution_node could not be relied on here.
    tightness[i] = calculate_tightness(i, graph);
    if (tightness[i] == 0) {
      move_to_free(i, graph);
    } else {
      move_to_non_free(i, graph);
      if (tightness[i] == 1) onetight_list.insert(i);
    }
  }
  // Folds each set vertex into the entries of its neighbours. With 5 and 9 as set neighbours the
  // entry is 5 ^ 9 = 12; folding 9 in again when it leaves gives 5, the one that remains.
  for (NodeID v = 0; v < total_size; ++v) {
    if (graph.partition_index(v) != 1) continue;
    for (EdgeID e = graph.first_edge(v); e < graph.edge_end(v); ++e) solution_neighbours[graph.edge_target(e)] ^= v;
  }
}

// Taking v from the non-free block with s = 2, f = 3 and p = 7 swaps positions 5 and 7, then 2 and
// 5. v ends at 2, the displaced free vertex at 5, and the free block is 3..5, still three long.
void mis_permutation::move_to_solution(NodeID v, graph_access& /*graph*/) {
  const unsigned int p = position[v];
  const unsigned int s = solution_size;
  const unsigned int f = free_size;
  if (p < s) return;
  if (p < s + f) {
    if (s != p) swap_nodes(s, p);
    --free_size;
  } else {
    // v becomes the first non-free entry, then trades places with the first
    // free entry, which goes to the end of the free block.
    if (s + f != p) swap_nodes(s + f, p);
    if (s != s + f) swap_nodes(s, s + f);
  }
  ++solution_size;
}

// A solution vertex is swapped to the last slot of its block, which becomes the first free slot
// when solution_size shrinks. A non-free vertex is swapped to the slot just past the free block,
// which then grows over it. A vertex that is already free matches neither branch.
void mis_permutation::move_to_free(NodeID v, graph_access& /*graph*/) {
  const unsigned int p = position[v];
  const unsigned int s = solution_size;
  const unsigned int f = free_size;
  if (p < s) {
    if (s - 1 != p) swap_nodes(s - 1, p);
    --solution_size;
    ++free_size;
  } else if (p >= s + f) {
    if (s + f != p) swap_nodes(s + f, p);
    ++free_size;
  }
}

void mis_permutation::move_to_non_free(NodeID v, graph_access& /*graph*/) {
  const unsigned int p = position[v];
  const unsigned int s = solution_size;
  const unsigned int f = free_size;
  if (p >= s + f) return;
  if (p < s) {
    // v goes to the end of the solution block, then trades places with the
    // last free entry so that it lands on the first non-free position.
    if (s - 1 != p) swap_nodes(s - 1, p);
    if (f != 0) swap_nodes(s - 1, s + f - 1);
    --solution_size;
  } else {
    if (s + f - 1 != p) swap_nodes(s + f - 1, p);
    --free_size;
  }
}

void mis_permutation::add_to_solution(NodeID v, graph_access& graph) {
  // Returning before the journal call keeps calls without effect out of the log, so that each
  // record stands for a real change.
  if (is_solution_node(v)) return;
  graph.set_partition_index(v, 1);
  move_to_solution(v, graph);

  for (EdgeID e = graph.first_edge(v); e < graph.edge_end(v); ++e) {
    const NodeID w = graph.edge_target(e);
    if (is_solution_node(w)) {
      std::fprintf(stderr, "Inconsistency\n");
      std::exit(255);
    }
    // w is outside the set, so tightness 0 means it sits in the free block and has to leave it now
    // that v is its neighbour.
    if (tightness[w] == 0) move_to_non_free(w, graph);
    // The list is adjusted on both sides of the increment: going from 1 to 2 takes w out here,
    // going from 0 to 1 puts it in below.
    if (tightness[w] == 1) onetight_list.remove(w);
    ++tightness[w];
    solution_neighbours[w] ^= v;
    if (tightness[w] == 1) onetight_list.insert(w);
  }
  journal.report_insert(v);
}

void mis_permutation::remove_from_solution(NodeID v, graph_access& graph) {
  if (!is_solution_node(v)) return;
  graph.set_partition_index(v, 0);
  // A vertex of an independent set has tightness 0, so v normally becomes free.
  if (tightness[v] != 0)
    move_to_non_free(v, graph);
  else
    move_to_free(v, graph);

  for (EdgeID e = graph.first_edge(v); e < graph.edge_end(v); ++e) {
    const NodeID w = graph.edge_target(e);
    // Mirror image of the insertion: a step from 1 to 0 takes w off the list and frees it, a step
    // from 2 to 1 lists it, and its solution_neighbours entry is then the single neighbour left.
    if (tightness[w] == 1) onetight_list.remove(w);
    --tightness[w];
    solution_neighbours[w] ^= v;
    if (tightness[w] == 1) onetight_list.insert(w);
    if (tightness[w] == 0) move_to_free(w, graph);
  }
  journal.report_remove(v);
}

int mis_permutation::calculate_tightness(NodeID v, graph_access& graph) const {
  int count = 0;
  for (EdgeID e = graph.first_edge(v); e < graph.edge_end(v); ++e)
    if (graph.partition_index(graph.edge_target(e)) != 0) ++count;
  return count;
}

// Mode 1 adds the tightness in brackets. A bar precedes the first entry of the free and of the
// non-free block; with no free vertices both bars stand together, and a block starting at
// total_size gets none.
void mis_permutation::print(int mode) const {
  std::fprintf(stderr, "Permutation (solution %u, free %u, total %u):\n", solution_size, free_size, total_size);
  for (unsigned int i = 0; i < total_size; ++i) {
    if (i == solution_size) std::fprintf(stderr, "| ");
    if (i == solution_size + free_size) std::fprintf(stderr, "| ");
    if (mode == 1)
      std::fprintf(stderr, "%u(%d) ", order[i], tightness[order[i]]);
    else
      std::fprintf(stderr, "%u ", order[i]);
  }
  std::fprintf(stderr, "\n");
}

void mis_permutation::print_position() const {
  std::fprintf(stderr, "Positions:\n");
  for (unsigned int v = 0; v < total_size; ++v) std::fprintf(stderr, "%u:%u ", v, position[v]);
  std::fprintf(stderr, "\n");
}

void mis_permutation::print_tightness() const {
  std::fprintf(stderr, "Tightness:\n");
  for (unsigned int v = 0; v < total_size; ++v) std::fprintf(stderr, "%u:%d ", v, tightness[v]);
  std::fprintf(stderr, "\n");
}

bool mis_permutation::check_permutation() const {
  if (order.size() != total_size || position.size() != total_size) {
    std::fprintf(stderr, "Permutation has the wrong size\n");
    return false;
  }
  if (solution_size + free_size > total_size) {
    std::fprintf(stderr, "Blocks exceed the vertex count\n");
    return false;
  }
  for (unsigned int i = 0; i < total_size; ++i) {
    // The range test must come first because the entry is used as an index. Passing for every i
    // also rules out duplicates: a vertex at both 2 and 6 would need two different positions.
    if (order[i] >= total_size || position[order[i]] != i) {
      std::fprintf(stderr, "Position of entry %u is wrong\n", i);
      return false;
    }
  }
  return true;
}

bool mis_permutation::check_consistency(graph_access& graph) const {
  // The block tests below index position, so the permutation has to be sound before they are used.
  if (!check_permutation()) return false;
  if (total_size != graph.node_count()) {
    std::fprintf(stderr, "Permutation and graph differ in size\n");
    return false;
  }
  unsigned int onetight_count = 0;
  for (NodeID v = 0; v < total_size; ++v) {
    int in_set = 0;
    NodeID neighbours_xor = 0;
    // Recounts from the blocks, independently of the stored tightness and of the partition
    // indices, which are both compared with the result.
    for (EdgeID e = graph.first_edge(v); e < graph.edge_end(v); ++e)
      if (is_solution_node(graph.edge_target(e))) {
        ++in_set;
        neighbours_xor ^= graph.edge_target(e);
      }
    if (neighbours_xor != solution_neighbours[v]) {
      std::fprintf(stderr, "Solution neighbours of %u are out of date\n", v);
      return false;
    }
    const bool solution = is_solution_node(v);
    if (graph.partition_index(v) != (solution ? 1u : 0u)) {
      std::fprintf(stderr, "Partition index of %u does not match its block\n", v);
      return false;
    }
    if (solution) {
      if (in_set != 0) {
        std::fprintf(stderr, "Solution vertex %u has a solution neighbour\n", v);
        return false;
      }
      if (tightness[v] != 0 || onetight_list.contains(v)) {
        std::fprintf(stderr, "Solution vertex %u has stale tightness\n", v);
        return false;
      }
      continue;
    }
    if (tightness[v] != in_set) {
      std::fprintf(stderr, "Tightness of %u is %d, should be %d\n", v, tightness[v], in_set);
      return false;
    }
    if (is_free_node(v) != (in_set == 0)) {
      std::fprintf(stderr, "Vertex %u is in the wrong block\n", v);
      return false;
    }
    if (onetight_list.contains(v) != (in_set == 1)) {
      std::fprintf(stderr, "One-tight list is wrong for %u\n", v);
      return false;
    }
    if (in_set == 1) ++onetight_count;
  }
  // The loop asks only about vertices of the graph, so comparing totals catches list entries it
  // could not see.
  if (onetight_count != onetight_list.size()) {
    std::fprintf(stderr, "One-tight list holds extra vertices\n");
    return false;
  }
  return true;
}
