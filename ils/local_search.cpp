#include "ils/local_search.h"

#include <algorithm>
#include <cassert>

#include "ils/random_functions.h"

namespace {

#ifndef NDEBUG
bool check_sorted_edges(graph_access& graph) {
  for (NodeID v = 0; v < graph.node_count(); ++v)
    for (EdgeID e = graph.first_edge(v); e + 1 < graph.edge_end(v); ++e)
      if (graph.edge_target(e) >= graph.edge_target(e + 1)) return false;
  return true;
}
#endif

}  // namespace

void local_search::preprocess_graph(graph_access& graph) {
  assert(check_sorted_edges(graph));
  perm.construct(graph);
  candidates.init(graph.node_count());
  list_all_solution_vertices(graph);

  // With unit edge weights the weighted degree is the degree; the plain
  // degree is taken as well so that a graph built without edge weights still
  // gets buffers large enough.
  EdgeID max_degree = 0;
  for (NodeID v = 0; v < graph.node_count(); ++v) max_degree = std::max(max_degree, graph.degree(v));
  const EdgeID size = std::max<EdgeID>(max_degree, static_cast<EdgeID>(std::max(0, graph.max_weighted_degree())));
  onetight_buffer.assign(size, 0);
  neighbour_buffer.assign(size, 0);
  onetight_count = 0;
  neighbour_count = 0;
}

void local_search::list_all_solution_vertices(graph_access& /*graph*/) {
  for (unsigned int i = 0; i < perm.get_solution_size(); ++i) candidates.insert(perm.get_solution_node(i));
}

void local_search::make_maximal(graph_access& graph) {
  while (perm.get_free_size() != 0) {
    const unsigned int r = random_functions::next_int(0, perm.get_free_size() - 1);
    const NodeID v = perm.get_free_node(r);
    perm.add_to_solution(v, graph);
    add_candidate(v);
  }
}

void local_search::update_candidates(NodeID x, graph_access& graph) {
  for (EdgeID e = graph.first_edge(x); e < graph.edge_end(x); ++e) {
    const NodeID y = graph.edge_target(e);
    if (perm.get_tightness(y) != 1) continue;
    for (EdgeID f = graph.first_edge(y); f < graph.edge_end(y); ++f) {
      const NodeID z = graph.edge_target(f);
      if (perm.is_solution_node(z)) {
        add_candidate(z);
        break;
      }
    }
  }
}

void local_search::direct_improvement(graph_access& graph, bool hold_back, NodeID held_vertex) {
  if (candidates.is_empty()) {
    candidates.init(graph.node_count());
    list_all_solution_vertices(graph);
  }

  for (;;) {
    if (candidates.is_empty()) {
      if (!hold_back) return;
      hold_back = false;
      examine(held_vertex, graph);
      continue;
    }
    const NodeID x = candidates.remove_random();
    if (!perm.is_solution_node(x)) continue;
    if (hold_back && x == held_vertex) {
      // The held vertex waits until every other candidate is done.
      if (candidates.is_empty()) {
        hold_back = false;
        examine(held_vertex, graph);
      }
      continue;
    }
    examine(x, graph);
  }
}

void local_search::examine(NodeID x, graph_access& graph) {
  // Only a solution vertex can be swapped out; a held vertex that is not in
  // the set (a caller's mistake) would otherwise let adjacent vertices in.
  if (!perm.is_solution_node(x)) return;
  if (graph.degree(x) == 0) return;

  onetight_count = 0;
  for (EdgeID e = graph.first_edge(x); e < graph.edge_end(x); ++e) {
    const NodeID y = graph.edge_target(e);
    if (perm.get_tightness(y) == 1) onetight_buffer[onetight_count++] = y;
  }
  if (onetight_count < 2) return;

  // Reservoir sample over the non-adjacent pairs of one-tight neighbours in
  // the order the walk meets them.
  unsigned int found = 0;
  NodeID chosen_u = 0;
  NodeID chosen_w = 0;
  for (unsigned int i = onetight_count; i-- > 0;) {
    if (i == 0) {
      // Every pair with the first entry was already met from its other end.
      if (found == 0) return;
      if (onetight_count == 2) break;
    }
    const NodeID u = onetight_buffer[i];
    neighbour_count = 0;
    for (EdgeID e = graph.first_edge(u); e < graph.edge_end(u); ++e)
      neighbour_buffer[neighbour_count++] = graph.edge_target(e);

    unsigned int j = 0;
    unsigned int p = 0;
    while (j < onetight_count) {
      const NodeID w = onetight_buffer[j];
      if (w == u) {
        ++j;
      } else if (p < neighbour_count && (neighbour_buffer[p] == x || neighbour_buffer[p] < w)) {
        ++p;
      } else if (p < neighbour_count && neighbour_buffer[p] == w) {
        // u and w are adjacent.
        ++p;
        ++j;
      } else if (p < neighbour_count) {
        ++found;
        if (random_functions::next_int(1, found) == 1) {
          chosen_u = u;
          chosen_w = w;
        }
        ++j;
      } else {
        ++found;
        if (found == 1 || random_functions::next_int(1, found) == 1) {
          chosen_u = u;
          chosen_w = w;
        }
        ++j;
      }
    }
  }
  if (found == 0) return;

  perm.remove_from_solution(x, graph);
  perm.add_to_solution(chosen_u, graph);
  perm.add_to_solution(chosen_w, graph);
  add_candidate(chosen_u);
  add_candidate(chosen_w);
  if (!perm.is_maximal()) make_maximal(graph);
  update_candidates(x, graph);
}
