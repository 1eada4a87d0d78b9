// Routing of the exact cascade, followed with recording stand-ins for the
// exact methods so that no slow run is needed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/combined_strategy.h"

namespace {

// What the stand-ins were asked, and what they answer.
struct Script {
  std::vector<std::string> calls;
  std::vector<bool> answers;  // consumed in call order; missing = false
  size_t interrupt_at = SIZE_MAX;  // this call (0-based) is interrupted and fails
  stop_token* stop = nullptr;      // the cascade's token, which that call sets
  bool next() {
    size_t i = calls.size() - 1;
    if (i == interrupt_at) {
      stop->request();
      return false;
    }
    return i < answers.size() && answers[i];
  }
} script;

bool fake_bnr(graph_access&, std::vector<bool>&, double limit, MISConfig&, const stop_token*) {
  script.calls.push_back(limit == 1.0 ? "bnr 1s" : limit > 1e6 ? "bnr unlimited" : "bnr limit");
  return script.next();
}

bool fake_clique(graph_access&, std::vector<bool>&, bool enforce, const stop_token*) {
  script.calls.push_back(enforce ? "clique limited" : "clique unlimited");
  return script.next();
}

bool fake_clique_initial(std::vector<std::vector<int>>&, std::vector<bool>&, bool enforce, const stop_token*) {
  script.calls.push_back(enforce ? "whole limited" : "whole unlimited");
  return script.next();
}

const ExactMethods fakes{fake_bnr, fake_clique, fake_clique_initial};

// A kernel of k isolated vertices; only its size matters to the routing.
void build_kernel(graph_access& g, unsigned int k) {
  g.begin_build(k, 0);
  for (unsigned int v = 0; v < k; ++v) g.add_node();
  g.end_build();
}

struct Route {
  const char* name;
  // The two sizes are set independently, so a row can pair a kernel of 100 vertices with an input
  // of 0 lists.
  unsigned int kernel_size;
  size_t input_size;
  std::vector<bool> answers;
  std::vector<std::string> expected_calls;
  CascadeAnswer expected_answer;
  // Kept last and defaulted, so rows without an interruption can leave it out of their positional
  // initialiser.
  size_t interrupt_at = SIZE_MAX;
  // GoogleTest finds this by argument-dependent lookup and prints the row's name in failure
  // messages.
  friend void PrintTo(const Route& r, std::ostream* os) { *os << r.name; }
};

class CascadeRouting : public ::testing::TestWithParam<Route> {};

TEST_P(CascadeRouting, TriesMethodsInOrder) {
  const Route& r = GetParam();
  solve_context context;
  script = Script{{}, r.answers, r.interrupt_at, &context.stop};
  graph_access kernel;
  build_kernel(kernel, r.kernel_size);
  std::vector<bool> kernel_is(r.kernel_size, false), result(r.input_size, false);
  std::vector<std::vector<int>> input(r.input_size);
  MISConfig config;
  config.time_limit = 7.0;
  EXPECT_EQ(solve_kernel(kernel, kernel_is, input, result, config, fakes, context), r.expected_answer);
  EXPECT_EQ(script.calls, r.expected_calls);
}

// Sizes 2999 and 3000 sit on either side of both the kernel and the input threshold. Scripted
// failures of a final unlimited run still expect a normal answer: the fifth false in
// small_input_last_resort gives WholeGraph, and only an interrupt gives Interrupted. The names
// become test name suffixes, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Solver, CascadeRouting,
    ::testing::Values(
        Route{"empty_kernel", 0, 10, {}, {}, CascadeAnswer::Kernel},
        Route{"kernel_3000_goes_unlimited", 3000, 5000, {false}, {"bnr unlimited"}, CascadeAnswer::Kernel},
        Route{"kernel_2999_quick_success", 2999, 5000, {true}, {"bnr 1s"}, CascadeAnswer::Kernel},
        Route{"kernel_clique_success", 2999, 5000, {false, true}, {"bnr 1s", "clique limited"},
              CascadeAnswer::Kernel},
        Route{"large_input_never_whole_graph", 100, 3000, {false, false},
              {"bnr 1s", "clique limited", "bnr unlimited"}, CascadeAnswer::Kernel},
        // The driver keeps no copy of a large input; the whole-graph runs
        // must not take the empty copy for a small graph.
        Route{"large_input_without_copy", 100, 0, {false, false},
              {"bnr 1s", "clique limited", "bnr unlimited"}, CascadeAnswer::Kernel},
        Route{"small_input_whole_graph_success", 100, 2999, {false, false, true},
              {"bnr 1s", "clique limited", "whole limited"}, CascadeAnswer::WholeGraph},
        Route{"small_input_configured_limit", 100, 2999, {false, false, false, true},
              {"bnr 1s", "clique limited", "whole limited", "bnr limit"}, CascadeAnswer::Kernel},
        Route{"small_input_last_resort", 100, 2999, {false, false, false, false, false},
              {"bnr 1s", "clique limited", "whole limited", "bnr limit", "whole unlimited"},
              CascadeAnswer::WholeGraph},
        // An interrupted method ends the cascade at once, wherever it is.
        Route{"interrupted_large_kernel", 3000, 5000, {}, {"bnr unlimited"}, CascadeAnswer::Interrupted, 0},
        Route{"interrupted_quick_attempt", 100, 2999, {}, {"bnr 1s"}, CascadeAnswer::Interrupted, 0},
        Route{"interrupted_kernel_clique", 100, 2999, {}, {"bnr 1s", "clique limited"},
              CascadeAnswer::Interrupted, 1},
        Route{"interrupted_whole_graph", 100, 2999, {}, {"bnr 1s", "clique limited", "whole limited"},
              CascadeAnswer::Interrupted, 2},
        Route{"interrupted_configured_limit", 100, 2999, {},
              {"bnr 1s", "clique limited", "whole limited", "bnr limit"}, CascadeAnswer::Interrupted, 3},
        Route{"interrupted_last_resort", 100, 2999, {},
              {"bnr 1s", "clique limited", "whole limited", "bnr limit", "whole unlimited"},
              CascadeAnswer::Interrupted, 4},
        Route{"interrupted_large_input", 100, 3000, {},
              {"bnr 1s", "clique limited", "bnr unlimited"}, CascadeAnswer::Interrupted, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
