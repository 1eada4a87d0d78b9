// coversolve: a minimum vertex cover of a PACE graph, computed exactly as the
// complement of a maximum independent set.

#include "app/driver.h"
#include "solver/combined_strategy.h"

namespace {

std::vector<bool> solve_exactly(AdjacencyLists& adj, MISConfig& config) {
  return getExactMISCombined(adj, config);
}

}  // namespace

int main(int argc, char** argv) { return run_coversolve(argc, argv, solve_exactly); }
