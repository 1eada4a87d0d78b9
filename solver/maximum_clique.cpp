/*
 * Finds a maximum clique either by searching the graph directly or by building the complement and
 * mapping an independent set of it back to the input's vertices. Both ways first ask the memory
 * budget and return TooLarge instead of starting work that would not fit. Two checks count
 * adjacent members to tell whether a set is a clique and whether a vertex could extend it, which
 * needs rows without loops or duplicates.
 */
#include "solver/maximum_clique.h"

#include <algorithm>

#include "clique/direct_clique_search.h"
#include "support/memory_budget.h"

namespace {

// The complement of the subgraph induced by `vertices` (ascending), its
// rows sorted.
compact_graph complement_of(const compact_graph& graph, const std::vector<int>& vertices,
                            const std::vector<int>& position) {
  compact_graph complement;
  const size_t k = vertices.size();
  complement.offsets.assign(k + 1, 0);
  // The full degree stands for the degree within `vertices`, so no vertex may have a neighbour
  // outside them; the caller leaves out isolated vertices only. With k = 4, a vertex of degree 1
  // gets 4 - 1 - 1 = 2 entries.
  for (size_t i = 0; i < k; ++i)
    complement.offsets[i + 1] = complement.offsets[i] + (k - 1 - graph.degree(vertices[i]));
  complement.targets.resize(complement.offsets[k]);
  size_t at = 0;
  for (size_t i = 0; i < k; ++i) {
    const int* neighbour = graph.begin(vertices[i]);
    const int* end = graph.end(vertices[i]);
    // Positions ascend along a sorted row just as j does, so one forward pass of the cursor finds
    // every neighbour.
    for (size_t j = 0; j < k; ++j) {
      while (neighbour != end && position[*neighbour] < static_cast<int>(j)) ++neighbour;
      const bool adjacent = neighbour != end && position[*neighbour] == static_cast<int>(j);
      if (j != i && !adjacent) complement.targets[at++] = static_cast<int>(j);
    }
  }
  return complement;
}

}  // namespace

MISAnswer solve_clique(const compact_graph& graph, solve_context& context) {
  MISAnswer answer;
  if (!memory_budget::clique_search_fits(graph.node_count(), static_cast<long long>(graph.edge_count()))) {
    answer.end = MISAnswer::End::TooLarge;
    return answer;
  }
  clique_limits limits;
  limits.stop = &context.stop;
  limits.progress = &context.progress;
  const clique_result result = find_maximum_clique(graph, limits);
  answer.independent_set.assign(graph.node_count(), false);
  for (int v : result.vertices) answer.independent_set[v] = true;
  answer.end = result.status == clique_status::optimal ? MISAnswer::End::Optimal
                                                        : MISAnswer::End::Interrupted;
  return answer;
}

MISAnswer solve_clique_through_complement(const compact_graph& graph, MISConfig& config, solve_context& context,
                                          CliqueSubsolver solve) {
  MISAnswer answer;
  answer.independent_set.assign(graph.node_count(), false);
  std::vector<int> vertices, position(graph.node_count(), -1);
  for (int v = 0; v < graph.node_count(); ++v) {
    if (graph.degree(v) == 0) continue;
    position[v] = static_cast<int>(vertices.size());
    vertices.push_back(v);
  }
  // Without edges a single vertex is already a maximum clique; an empty graph keeps its empty set.
  if (vertices.empty()) {
    if (graph.node_count() > 0) answer.independent_set[0] = true;
    return answer;
  }
  const long long k = static_cast<long long>(vertices.size());
  // Every edge joins two of the k vertices: 4 vertices with 3 edges leave 6 - 3 = 3.
  const long long complement_edges = k * (k - 1) / 2 - static_cast<long long>(graph.edge_count());
  if (!memory_budget::input_fits(k, complement_edges) || !memory_budget::solver_fits(k, complement_edges)) {
    answer.end = MISAnswer::End::TooLarge;
    return answer;
  }
  const compact_graph complement = complement_of(graph, vertices, position);
  const MISAnswer inner = solve(complement, config, context);
  answer.end = inner.end;
  // A refused answer need not carry a set, so it must not be indexed below.
  if (inner.end == MISAnswer::End::TooLarge) return answer;
  for (size_t i = 0; i < vertices.size(); ++i) answer.independent_set[vertices[i]] = inner.independent_set[i];
  return answer;
}

// Each member must see all the others, size - 1 of them. An empty set passes, as no member can
// fail.
bool is_clique(const compact_graph& graph, const std::vector<bool>& members) {
  long long size = 0;
  for (bool in : members) size += in;
  for (int v = 0; v < graph.node_count(); ++v) {
    if (!members[v]) continue;
    long long adjacent_members = 0;
    for (const int* u = graph.begin(v); u != graph.end(v); ++u) adjacent_members += members[*u];
    if (adjacent_members != size - 1) return false;
  }
  return true;
}

// For an empty set the size is 0, so vertex 0 is returned if the graph has one.
int find_clique_extension(const compact_graph& graph, const std::vector<bool>& members) {
  long long size = 0;
  for (bool in : members) size += in;
  for (int v = 0; v < graph.node_count(); ++v) {
    if (members[v]) continue;
    long long adjacent_members = 0;
    for (const int* u = graph.begin(v); u != graph.end(v); ++u) adjacent_members += members[*u];
    if (adjacent_members == size) return v;
  }
  return -1;
}
