#include "solver/clique_bridge.h"

#include <cstdlib>
#include <iostream>

#include "clique/exact_mis.h"
#include "graph/adjacency.h"

namespace {

const long long kKernelBranchLimit = 50000;
const long long kInputBranchLimit = 100000;
const unsigned int kCliqueSizeLimit = 3000;

// Marks the solver's answer (vertex numbers counted from 1) in `result`. A
// vertex reported twice, or an entry that was already set, means the caller
// broke its promise of an all-false vector: that is fatal.
bool mark_answer(const std::vector<int>& answer, std::vector<bool>& result) {
  if (answer.empty()) return false;
  for (int c : answer) {
    if (result[c - 1]) {
      std::cout << "ERROR! solution vector was not false!" << std::endl;
      std::cerr << "ERROR! solution vector was not false!" << std::endl;
      std::exit(1);
    }
    result[c - 1] = true;
  }
  return true;
}

}  // namespace

bool getMISClique(graph_access& graph, std::vector<bool>& result, bool enforce_limit) {
  std::vector<std::vector<int>> adj = adjacency_lists_of(graph);
  return mark_answer(solveMISInstanceWithCliqueSolver(adj, kKernelBranchLimit, enforce_limit), result);
}

bool getMISCliqueInitial(std::vector<std::vector<int>>& adj, std::vector<bool>& result, bool enforce_limit) {
  std::vector<std::vector<int>> copy = adj;
  return mark_answer(solveMISInstanceWithCliqueSolver(copy, kInputBranchLimit, enforce_limit), result);
}

bool canSolveClique(graph_access& graph) { return graph.node_count() < kCliqueSizeLimit; }
