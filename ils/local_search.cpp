#include "ils/local_search.h"

#include <algorithm>

#include "ils/random_functions.h"

void local_search::preprocess_graph(graph_access& graph) {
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
  onetight_mark.assign(graph.node_count(), 0);
  neighbour_mark.assign(graph.node_count(), 0);
  onetight_stamp = neighbour_stamp = 0;
}

void local_search::list_all_solution_vertices(graph_access& /*graph*/) {
  for (unsigned int i = 0; i < perm.get_solution_size(); ++i) candidates.insert(perm.get_solution_node(i));
}

void local_search::make_maximal(graph_access& graph) {
  while (perm.get_free_size() != 0) {
    if (must_stop()) return;
    const unsigned int r = random_.next_int(0, perm.get_free_size() - 1);
    const NodeID v = perm.get_free_node(r);
    perm.add_to_solution(v, graph);
    add_candidate(v);
  }
}

void local_search::update_candidates(NodeID x, graph_access& graph) {
  for (EdgeID e = graph.first_edge(x); e < graph.edge_end(x); ++e) {
    const NodeID y = graph.edge_target(e);
    if (perm.get_tightness(y) == 1) add_candidate(perm.solution_neighbour_of_onetight(y));
  }
}

void local_search::direct_improvement(graph_access& graph, bool hold_back, NodeID held_vertex) {
  if (candidates.is_empty()) {
    candidates.init(graph.node_count());
    list_all_solution_vertices(graph);
  }

  for (;;) {
    if (must_stop()) return;
    if (candidates.is_empty()) {
      if (!hold_back) return;
      hold_back = false;
      examine(held_vertex, graph);
      continue;
    }
    const NodeID x = candidates.remove_random(random_);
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

  const unsigned int t = collect_onetight_neighbours(x, graph);
  if (t < 2) return;

  // A swap needs two one-tight neighbours that are not adjacent. Starting at
  // a random one and going round, the first u with fewer than t - 1
  // neighbours among them gives the pair with a random one of its
  // non-neighbours; each vertex tried costs its degree, and two random draws
  // settle the choice, where trying every pair would cost t * t.
  const unsigned int first = random_.next_int(0, t - 1);
  for (unsigned int k = 0; k < t; ++k) {
    const NodeID u = onetight_buffer[(first + k) % t];
    unsigned int adjacent = 0;
    for (EdgeID e = graph.first_edge(u); e < graph.edge_end(u); ++e)
      adjacent += onetight_mark[graph.edge_target(e)] == onetight_stamp;
    if (adjacent == t - 1) continue;
    const NodeID w = random_non_neighbour(u, t - 1 - adjacent, t, graph);
    swap_out(x, u, w, graph);
    return;
  }
}

unsigned int local_search::collect_onetight_neighbours(NodeID x, graph_access& graph) {
  next_stamp(onetight_mark, onetight_stamp);
  unsigned int t = 0;
  for (EdgeID e = graph.first_edge(x); e < graph.edge_end(x); ++e) {
    const NodeID y = graph.edge_target(e);
    if (perm.get_tightness(y) != 1) continue;
    onetight_buffer[t++] = y;
    onetight_mark[y] = onetight_stamp;
  }
  return t;
}

NodeID local_search::random_non_neighbour(NodeID u, unsigned int count, unsigned int t, graph_access& graph) {
  next_stamp(neighbour_mark, neighbour_stamp);
  for (EdgeID e = graph.first_edge(u); e < graph.edge_end(u); ++e) neighbour_mark[graph.edge_target(e)] = neighbour_stamp;
  unsigned int skip = random_.next_int(0, count - 1);
  for (unsigned int j = 0; j < t; ++j) {
    const NodeID w = onetight_buffer[j];
    if (w == u || neighbour_mark[w] == neighbour_stamp) continue;
    if (skip-- == 0) return w;
  }
  return u;  // not reached: u has `count` non-neighbours among them
}

void local_search::swap_out(NodeID x, NodeID u, NodeID w, graph_access& graph) {
  perm.remove_from_solution(x, graph);
  perm.add_to_solution(u, graph);
  perm.add_to_solution(w, graph);
  add_candidate(u);
  add_candidate(w);
  if (!perm.is_maximal()) make_maximal(graph);
  update_candidates(x, graph);
}

void local_search::next_stamp(std::vector<unsigned int>& marks, unsigned int& stamp) {
  if (++stamp == 0) {
    std::fill(marks.begin(), marks.end(), 0);
    stamp = 1;
  }
}
