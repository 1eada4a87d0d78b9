#include "solver/clique_bridge.h"

#include <cstdlib>

#include "clique/clique_solver.h"
#include "graph/adjacency.h"
#include "support/log.h"

namespace {

const int64_t kKernelBranchLimit = 50000;
const int64_t kInputBranchLimit = 100000;
const unsigned int kCliqueSizeLimit = 3000;

// Runs the clique solver on `adj` with the branch limit (when enforced) and
// marks its answer in `result`. Inconsistent lists are a defect of the
// caller, and so is a `result` entry that is already set: both end the
// program with status 1.
bool solve_into(const std::vector<std::vector<int>>& adj, int64_t branch_limit, bool enforce_limit,
                std::vector<bool>& result, const stop_token* stop) {
  clique_solver solver(adj);
  clique_limits limits;
  limits.stop = stop;
  if (enforce_limit) limits.branch_budget = branch_limit;
  const clique_result answer = solver.solve(limits);
  if (answer.status == clique_status::bad_input) {
    log_message("Wrong number of edges!!");
    std::exit(1);
  }
  if (answer.status != clique_status::optimal || answer.vertices.empty()) return false;
  for (int v : answer.vertices) {
    if (result[v]) {
      log_message("ERROR! solution vector was not false!");
      std::exit(1);
    }
    result[v] = true;
  }
  return true;
}

}  // namespace

bool getMISClique(graph_access& graph, std::vector<bool>& result, bool enforce_limit, const stop_token* stop) {
  return solve_into(adjacency_lists_of(graph), kKernelBranchLimit, enforce_limit, result, stop);
}

bool getMISCliqueInitial(std::vector<std::vector<int>>& adj, std::vector<bool>& result, bool enforce_limit,
                         const stop_token* stop) {
  return solve_into(adj, kInputBranchLimit, enforce_limit, result, stop);
}

bool canSolveClique(graph_access& graph) { return graph.node_count() < kCliqueSizeLimit; }
