#include "clique/exact_mis.h"

#include <algorithm>
#include <climits>

#include "clique/clique_solver.h"

std::vector<int> solveMISInstanceWithCliqueSolver(
    const std::vector<std::vector<int>>& adj, int64_t branch_limit,
    bool enforce_limit) {
  clique_limits limits;
  // Limits beyond the int range mean "practically unlimited", negative ones
  // none at all.
  if (enforce_limit) limits.branch_budget = branch_limit < 0 ? 0 : std::min<int64_t>(branch_limit, INT_MAX);
  clique_solver solver(adj);
  const clique_result result = solver.solve(limits);
  std::vector<int> answer;
  if (result.status == clique_status::optimal)
    for (int v : result.vertices) answer.push_back(v + 1);
  return answer;
}
