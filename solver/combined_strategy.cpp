#include "solver/combined_strategy.h"

#include <algorithm>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"
#include "solver/bnr_runner.h"
#include "solver/clique_bridge.h"

namespace {

const double kQuickAttemptSeconds = 1.0;
const double kNoTimeLimit = 9999999.0;

void clear(std::vector<bool>& v) { std::fill(v.begin(), v.end(), false); }

// Progress lines of --console_log: every method as it starts, then what it
// gave; returns `proved`.
void starting(solve_context& context, const char* method) { context.progress.line("cascade: %s", method); }
bool finished(solve_context& context, const char* method, bool proved) {
  context.progress.line("cascade: %s %s", method,
                        proved                   ? "proved its set maximum"
                        : context.stop.requested() ? "was stopped"
                                                   : "ended without a proof");
  return proved;
}

}  // namespace

const ExactMethods& default_exact_methods() {
  static const ExactMethods methods{getMISBnR, getMISClique, getMISCliqueInitial};
  return methods;
}

CascadeAnswer solve_kernel(graph_access& kernel, std::vector<bool>& kernel_is,
                           std::vector<std::vector<int>>& input, std::vector<bool>& result,
                           MISConfig& config, const ExactMethods& methods, solve_context& context) {
  const unsigned int k = kernel.node_count();
  if (k == 0) return CascadeAnswer::Kernel;
  if (context.stop.requested()) return CascadeAnswer::Interrupted;

  // Every method returns early when the run is interrupted; the cascade then
  // stops too, and the best set known is in the kernel's partition indices.
  // The unlimited runs always finish otherwise, so their result needs no
  // other look.
  const auto unless_interrupted = [&](CascadeAnswer answer) {
    return context.stop.requested() ? CascadeAnswer::Interrupted : answer;
  };
  const char* const unlimited_bnr = "branch-and-reduce on the kernel, without a time limit";
  if (k >= kSmallGraphLimit) {
    starting(context, unlimited_bnr);
    finished(context, unlimited_bnr, methods.bnr(kernel, kernel_is, kNoTimeLimit, config, &context.stop));
    return unless_interrupted(CascadeAnswer::Kernel);
  }

  const char* const quick_bnr = "branch-and-reduce on the kernel for 1 s";
  starting(context, quick_bnr);
  if (finished(context, quick_bnr, methods.bnr(kernel, kernel_is, kQuickAttemptSeconds, config, &context.stop))) return CascadeAnswer::Kernel;
  if (context.stop.requested()) return CascadeAnswer::Interrupted;
  clear(kernel_is);
  const char* const limited_clique = "clique solver on the kernel, with a branch limit";
  starting(context, limited_clique);
  if (finished(context, limited_clique, methods.clique(kernel, kernel_is, true, &context.stop))) return CascadeAnswer::Kernel;
  if (context.stop.requested()) return CascadeAnswer::Interrupted;

  // The caller keeps a copy of the input only when it is small enough for
  // the clique solver; an empty copy stands for a large input.
  if (!input.empty() && input.size() < kSmallGraphLimit) {
    const char* const limited_whole = "clique solver on the whole input, with a branch limit";
    starting(context, limited_whole);
    if (finished(context, limited_whole, methods.clique_initial(input, result, true, &context.stop))) return CascadeAnswer::WholeGraph;
    if (context.stop.requested()) return CascadeAnswer::Interrupted;
    clear(kernel_is);
    const char* const timed_bnr = "branch-and-reduce on the kernel for --time_limit";
    starting(context, timed_bnr);
    if (finished(context, timed_bnr, methods.bnr(kernel, kernel_is, config.time_limit, config, &context.stop))) return CascadeAnswer::Kernel;
    if (context.stop.requested()) return CascadeAnswer::Interrupted;
    const char* const whole = "clique solver on the whole input, without a limit";
    starting(context, whole);
    finished(context, whole, methods.clique_initial(input, result, false, &context.stop));
    return unless_interrupted(CascadeAnswer::WholeGraph);
  }

  clear(kernel_is);
  starting(context, unlimited_bnr);
  finished(context, unlimited_bnr, methods.bnr(kernel, kernel_is, kNoTimeLimit, config, &context.stop));
  return unless_interrupted(CascadeAnswer::Kernel);
}

namespace {

// The best independent set of the kernel that the methods left in its
// partition indices (the local search's, or a better one a search found).
void best_known_kernel_set(graph_access& kernel, std::vector<bool>& kernel_is) {
  for (NodeID v = 0; v < kernel.node_count(); ++v) kernel_is[v] = kernel.partition_index(v) == 1;
}

}  // namespace

MISAnswer solve_mis_combined(std::vector<std::vector<int>>& adj, MISConfig& config,
                             const ExactMethods& methods, solve_context& context) {
  const int n = static_cast<int>(adj.size());
  MISAnswer answer;
  std::vector<bool>& result = answer.independent_set;
  result.assign(n, false);
  // Only the clique solver on a small whole input reads the copy.
  std::vector<std::vector<int>> input_copy;
  if (adj.size() < kSmallGraphLimit) input_copy = adj;

  branch_and_reduce_algorithm reducer(adj, n);
  reducer.neverRestores = true;  // it only reduces and lifts
  reducer.stop = &context.stop;
  reducer.reduce_until_interrupted();

  const int remaining = reducer.number_of_nodes_remaining();
  context.progress.line("reductions: a kernel of %d vertices", remaining);
  graph_access kernel;
  std::vector<unsigned int> kernel_to_input(remaining, 0);
  reducer.convert_adj_lists(kernel, kernel_to_input);
  std::vector<bool> kernel_is(remaining, false);

  switch (solve_kernel(kernel, kernel_is, input_copy, result, config, methods, context)) {
    case CascadeAnswer::WholeGraph:
      return answer;
    case CascadeAnswer::Interrupted:
      answer.end = MISAnswer::End::Interrupted;
      clear(kernel_is);
      best_known_kernel_set(kernel, kernel_is);
      break;
    case CascadeAnswer::Kernel:
      break;
  }

  for (size_t i = 0; i < kernel_is.size(); ++i) result[kernel_to_input[i]] = kernel_is[i];
  reducer.extend_finer_is(result);
  return answer;
}

std::vector<bool> getExactMISCombined(std::vector<std::vector<int>>& adj, MISConfig& config,
                                      const ExactMethods& methods) {
  solve_context context;
  return solve_mis_combined(adj, config, methods, context).independent_set;
}

std::vector<bool> getExactMISCombined(std::vector<std::vector<int>>& adj, MISConfig& config) {
  return getExactMISCombined(adj, config, default_exact_methods());
}
