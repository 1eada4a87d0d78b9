/*
 * Turns the vertex list from the clique search into one flag per graph vertex, and the search's
 * status into the answer's end.
 */
#include "solver/direct_clique.h"

#include "clique/direct_clique_search.h"
#include "support/progress.h"

MISAnswer solve_clique_directly(const compact_graph& graph) {
  const clique_result result = find_maximum_clique(graph);
  MISAnswer answer;
  answer.independent_set.assign(graph.node_count(), false);
  for (int v : result.vertices) answer.independent_set[v] = true;
  // Any status other than optimal becomes Interrupted, so a clique is never reported as maximum
  // without the search's proof.
  answer.end = result.status == clique_status::optimal ? MISAnswer::End::Optimal
                                                        : MISAnswer::End::Interrupted;
  progress::line("clique search: a clique of %zu vertices, %s", result.vertices.size(),
                 answer.end == MISAnswer::End::Optimal ? "proven maximum" : "stopped");
  return answer;
}
