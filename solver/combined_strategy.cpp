#include "solver/combined_strategy.h"

#include <algorithm>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"
#include "solver/bnr_runner.h"
#include "solver/clique_bridge.h"

namespace {

const double kQuickAttemptSeconds = 1.0;
const double kNoTimeLimit = 9999999.0;

void clear(std::vector<bool>& v) { std::fill(v.begin(), v.end(), false); }

}  // namespace

const ExactMethods& default_exact_methods() {
  static const ExactMethods methods{getMISBnR, getMISClique, getMISCliqueInitial};
  return methods;
}

CascadeAnswer solve_kernel(graph_access& kernel, std::vector<bool>& kernel_is,
                           std::vector<std::vector<int>>& input, std::vector<bool>& result,
                           MISConfig& config, const ExactMethods& methods) {
  const unsigned int k = kernel.node_count();
  if (k == 0) return CascadeAnswer::Kernel;

  if (k >= kSmallGraphLimit) {
    // Large kernels: the unlimited search always finishes.
    methods.bnr(kernel, kernel_is, kNoTimeLimit, config);
    return CascadeAnswer::Kernel;
  }

  if (methods.bnr(kernel, kernel_is, kQuickAttemptSeconds, config)) return CascadeAnswer::Kernel;
  clear(kernel_is);
  if (methods.clique(kernel, kernel_is, true)) return CascadeAnswer::Kernel;

  if (input.size() < kSmallGraphLimit) {
    if (methods.clique_initial(input, result, true)) return CascadeAnswer::WholeGraph;
    clear(kernel_is);
    if (methods.bnr(kernel, kernel_is, config.time_limit, config)) return CascadeAnswer::Kernel;
    // Without its limit the clique solver always answers.
    methods.clique_initial(input, result, false);
    return CascadeAnswer::WholeGraph;
  }

  clear(kernel_is);
  methods.bnr(kernel, kernel_is, kNoTimeLimit, config);
  return CascadeAnswer::Kernel;
}

std::vector<bool> getExactMISCombined(std::vector<std::vector<int>>& adj, MISConfig& config,
                                      const ExactMethods& methods) {
  const int n = static_cast<int>(adj.size());
  std::vector<bool> result(n, false);
  std::vector<std::vector<int>> input_copy = adj;

  branch_and_reduce_algorithm reducer(adj, n);
  reducer.reduce();

  const int remaining = reducer.number_of_nodes_remaining();
  graph_access kernel;
  std::vector<unsigned int> kernel_to_input(remaining, 0);
  reducer.convert_adj_lists(kernel, kernel_to_input);
  std::vector<bool> kernel_is(remaining, false);

  if (solve_kernel(kernel, kernel_is, input_copy, result, config, methods) == CascadeAnswer::WholeGraph)
    return result;

  for (size_t i = 0; i < kernel_is.size(); ++i) result[kernel_to_input[i]] = kernel_is[i];
  reducer.extend_finer_is(result);
  return result;
}

std::vector<bool> getExactMISCombined(std::vector<std::vector<int>>& adj, MISConfig& config) {
  return getExactMISCombined(adj, config, default_exact_methods());
}
