#pragma once

#include <vector>

#include "support/mis_config.h"
#include "graph/graph_access.h"
#include "support/mis_answer.h"
#include "support/solve_context.h"
#include "support/stop_token.h"

// The exact methods the cascade chooses from. The defaults are the
// branch-and-reduce runner and the clique bridge; tests put recorders here
// to follow the routing without slow runs.
struct ExactMethods {
  bool (*bnr)(graph_access& graph, std::vector<bool>& result, double time_limit, MISConfig& config,
              const stop_token* stop);
  bool (*clique)(graph_access& graph, std::vector<bool>& result, bool enforce_limit, const stop_token* stop);
  bool (*clique_initial)(std::vector<std::vector<int>>& adj, std::vector<bool>& result, bool enforce_limit,
                         const stop_token* stop);
};

const ExactMethods& default_exact_methods();

// Below this many vertices a graph counts as small and the clique solver
// fallbacks are tried.
const unsigned int kSmallGraphLimit = 3000;

// A maximum independent set of the graph given by `adj` (one entry per
// vertex, true = in the set). The whole graph is reduced once, the kernel is
// solved by the cascade, and the kernel's set is lifted back through the
// reductions. `adj` is left empty.
std::vector<bool> getExactMISCombined(std::vector<std::vector<int>>& adj, MISConfig& config);
std::vector<bool> getExactMISCombined(std::vector<std::vector<int>>& adj, MISConfig& config,
                                      const ExactMethods& methods);

// The same, saying whether the set is proven maximum. When the context's
// stop token is set the cascade stops at once and the answer is the best
// set known, lifted to the whole graph.
MISAnswer solve_mis_combined(std::vector<std::vector<int>>& adj, MISConfig& config,
                             const ExactMethods& methods, solve_context& context);

// How the cascade answered.
enum class CascadeAnswer {
  Kernel,     // kernel_is holds a maximum independent set of the kernel
  WholeGraph,  // result holds a maximum independent set of the whole input
  Interrupted  // stopped early; the kernel's partition indices hold the best set known
};

// The cascade on a kernel: a 1-second branch-and-reduce attempt and the
// clique solver for small kernels (and the clique solver on the whole input
// when that is small too), an unlimited branch-and-reduce run otherwise.
// `input` is a copy of the whole input graph when that is small, empty
// otherwise; `result` is written only when the answer is WholeGraph.
CascadeAnswer solve_kernel(graph_access& kernel, std::vector<bool>& kernel_is,
                           std::vector<std::vector<int>>& input, std::vector<bool>& result,
                           MISConfig& config, const ExactMethods& methods, solve_context& context);
