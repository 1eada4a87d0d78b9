#pragma once

// The current independent set of the local search. All vertices sit in one
// array split into three consecutive blocks:
//
//   [ solution | free | non-free ]
//
// A solution vertex is in the set; a free vertex is outside it with no
// neighbour in it (it could be added at once); a non-free vertex is outside
// it with at least one neighbour in it. For every vertex outside the set the
// tightness counts its neighbours in the set, and the vertices of tightness
// exactly 1 are kept in a candidate list as well. Moving a vertex between
// blocks is one or two swaps in the array, so membership tests, picking the
// i-th vertex of a block and block moves are all constant time, and adding or
// removing a vertex costs its degree. The graph's partition indices mirror
// the solution block (1 inside, 0 outside), and every effective insertion or
// removal is reported to the operation log so that a perturbation can be
// undone.

#include <vector>

#include "graph/graph_access.h"
#include "ils/candidate_list.h"
#include "ils/operation_log.h"

class mis_permutation {
 public:
  virtual ~mis_permutation() = default;

  // Rebuilds all blocks from the graph's partition indices (1 = in the set).
  // The marked vertices must be independent.
  void construct(graph_access& graph);

  unsigned int get_solution_size() const { return solution_size; }
  unsigned int get_free_size() const { return free_size; }
  unsigned int get_total_size() const { return total_size; }

  NodeID get_solution_node(unsigned int i) const { return order[i]; }
  NodeID get_free_node(unsigned int i) const { return order[solution_size + i]; }
  // Free and non-free blocks taken together, free block first.
  NodeID get_non_solution_node(unsigned int i) const { return order[solution_size + i]; }
  NodeID get_non_free_node(unsigned int i) const { return order[solution_size + free_size + i]; }

  bool is_solution_node(NodeID v) const { return position[v] < solution_size; }
  bool is_free_node(NodeID v) const {
    return position[v] >= solution_size && position[v] < solution_size + free_size;
  }
  // Tests the non-free block only.
  bool is_non_solution_node(NodeID v) const { return position[v] >= solution_size + free_size; }
  bool is_maximal() const { return free_size == 0; }

  int get_tightness(NodeID v) const { return tightness[v]; }
  // The one neighbour of v in the set; meaningful when v is one-tight.
  NodeID solution_neighbour_of_onetight(NodeID v) const { return solution_neighbours[v]; }
  candidate_list& get_onetight_list() { return onetight_list; }
  const candidate_list& get_onetight_list() const { return onetight_list; }

  // The two moves of the search; both keep every invariant. Adding a vertex
  // with a neighbour in the set prints "Inconsistency" on standard error and
  // ends the process with status 255.
  void add_to_solution(NodeID v, graph_access& graph);
  void remove_from_solution(NodeID v, graph_access& graph);
  // The journal the two moves report to (see operation_log.h).
  operation_log& log() { return journal; }
  const operation_log& log() const { return journal; }

  // Block moves without tightness bookkeeping.
  void move_to_solution(NodeID v, graph_access& graph);
  void move_to_free(NodeID v, graph_access& graph);
  void move_to_non_free(NodeID v, graph_access& graph);

  void swap_nodes(unsigned int i, unsigned int j) {
    const NodeID a = order[i];
    const NodeID b = order[j];
    order[i] = b;
    order[j] = a;
    position[b] = i;
    position[a] = j;
  }

  int calculate_tightness(NodeID v, graph_access& graph) const;

  // Debugging aids, printing on standard error. The checks return false
  // (and name the first fault) when the state is broken.
  void print(int mode) const;
  void print_position() const;
  void print_tightness() const;
  bool check_permutation() const;
  bool check_consistency(graph_access& graph) const;

 private:
  std::vector<NodeID> order;
  std::vector<unsigned int> position;
  std::vector<int> tightness;
  // Exclusive or of the numbers of each vertex's neighbours in the set, kept
  // by the two moves: for a one-tight vertex it is that one neighbour.
  std::vector<NodeID> solution_neighbours;
  unsigned int solution_size = 0;
  unsigned int free_size = 0;
  unsigned int total_size = 0;
  candidate_list onetight_list;
  operation_log journal;
};
