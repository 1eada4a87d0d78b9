#include "solver/low_degree_peel.h"

#include "graph/induced_lists.h"

std::vector<peel_state> peel_low_degree(const compact_graph& graph) {
  const int n = graph.node_count();
  std::vector<peel_state> state(n, peel_state::Undecided);
  // Undecided neighbours of every undecided vertex.
  std::vector<int> degree(n);
  // A vertex enters at most once: at the start with degree 0 or 1, or later when its count falls
  // from 2 to 1.
  std::vector<int> pending;
  for (int v = 0; v < n; ++v) {
    degree[v] = static_cast<int>(graph.degree(v));
    if (degree[v] <= 1) pending.push_back(v);
  }
  auto cover = [&](int u) {
    state[u] = peel_state::InCover;
    for (const int* w = graph.begin(u); w != graph.end(u); ++w)
      if (state[*w] == peel_state::Undecided && --degree[*w] == 1) pending.push_back(*w);
  };
  while (!pending.empty()) {
    const int v = pending.back();
    pending.pop_back();
    // An entry can be out of date: on a single edge 0-1 both ends are pending, 1 is popped first
    // and covers 0, and 0 is skipped here.
    if (state[v] != peel_state::Undecided) continue;
    // A vertex reaches degree 0 only after its last neighbour was covered,
    // and it was pushed when it reached degree 1, so it is still here.
    state[v] = peel_state::InSet;
    if (degree[v] == 0) continue;
    // With a count of 1 there is exactly one undecided neighbour, so the scan stops at it.
    for (const int* u = graph.begin(v); u != graph.end(v); ++u)
      if (state[*u] == peel_state::Undecided) {
        cover(*u);
        break;
      }
  }
  return state;
}

peel_remainder remainder_of(const compact_graph& graph, const std::vector<peel_state>& state) {
  peel_remainder rest;
  for (int v = 0; v < graph.node_count(); ++v) {
    if (state[v] != peel_state::Undecided) continue;
    rest.vertices.push_back(v);
    for (const int* u = graph.begin(v); u != graph.end(v); ++u)
      rest.edges += state[*u] == peel_state::Undecided;
  }
  // Both ends counted each edge: a triangle gives 6, hence 3 edges.
  rest.edges /= 2;
  return rest;
}

std::vector<std::vector<int>> remainder_lists(const compact_graph& graph,
                                              const peel_remainder& remainder) {
  std::vector<int> number(graph.node_count(), -1);
  for (size_t i = 0; i < remainder.vertices.size(); ++i) number[remainder.vertices[i]] = static_cast<int>(i);
  // Renumbering keeps the order, so the rows stay sorted.
  return induced_lists(graph, remainder.vertices.data(), remainder.vertices.size(), number);
}
