#pragma once

// The default strategy of coversolve. The whole graph is reduced once, and
// then the local search and the exact methods that apply (the clique cover
// search and branch-and-reduce on the kernel; the clique solver on the
// kernel and on the whole graph, when they are small enough) take turns in
// rounds whose budgets double, each counted in the method's own units of
// work (iterations, list entries, search nodes, branchings). The searches
// that can tell how far they are from a proof (the open branches at their
// top) steer the budgets: the one whose proof is nearest gets more, those
// further off less. The local
// search gives the first cover and keeps improving it; the best cover any
// method found is the bound of every other from its next turn on, and the
// first proof ends the run. So the run costs a small constant factor more
// than the fastest method alone would, without knowing in advance which one
// that is, and since no budget is a time, the answer depends on the graph,
// the seed and the options only: never on the machine or its load.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "solver/exact_method.h"
#include "solver/reduced_instance.h"
#include "support/mis_answer.h"
#include "support/mis_config.h"
#include "support/solve_context.h"

// A maximum independent set of the graph of `adj` (taken over), or the best
// set known when the context's stop token is set. `reported_cover_offset`
// is added to the cover sizes of the context's progress lines (the cover
// decided before).
MISAnswer solve_interleaved(std::vector<std::vector<int>>& adj, MISConfig& config, solve_context& context,
                            int reported_cover_offset = 0);

// Whether the methods on the graph before the reductions get a copy of it:
// only a graph small enough that a copy costs little is kept.
bool keeps_graph_for_methods(const std::vector<std::vector<int>>& graph);
bool keeps_graph_for_methods(long long vertices, long long entries);

// What one turn did, for the progress lines.
struct turn_report {
  int round;
  const char* method;
  long long budget;  // units of this turn
  long long spent;   // units of the method so far
  bool proved;       // the turn proved the best cover minimum
  bool new_cover;    // the turn lowered the best cover
  bool new_bound;    // the turn raised the lower bound
};
using turn_listener = std::function<void(const turn_report&)>;

struct turn_taker;

// The methods on one reduced graph, a round of turns at a time, so that a
// caller can share the rounds among several graphs. The methods are set up
// at the first round and released once the graph is proven.
class interleaved_solver {
 public:
  // `whole` is the graph before the reductions, for the methods on it, or
  // empty; `stop` ends the turns. The budgets of the local searches are
  // `budget_share` of what they would be on a graph solved alone: on a
  // piece of a graph they get the piece's share, while the exact methods
  // keep their whole budgets, so that most small pieces are proven in their
  // first round.
  interleaved_solver(reduced_instance& instance, std::vector<std::vector<int>> whole,
                     const MISConfig& config, const stop_token& stop, double budget_share = 1);
  ~interleaved_solver();

  enum class outcome { Running, Proven, Stopped };  // Stopped: by the token, or no method left
  // The turns of round `round`; `after_turn` hears of each.
  outcome take_round(int round, const turn_listener& after_turn);

  const best_known& best() const { return best_; }
  // Cover of the instance's graph that goes with a kernel cover.
  int graph_cover(int kernel_cover) const;
  // The independent set of the instance's graph of the best cover known.
  // Lifts through the reductions, so it is called once, at the end.
  std::vector<bool> best_set();
  // "<method> <seconds> s, ..." once the methods are done (empty before,
  // or when none was set up), for the progress lines.
  const std::string& seconds_by_method() const { return seconds_by_method_; }

 private:
  void release_methods();

  reduced_instance& instance_;
  std::vector<std::vector<int>> whole_;
  const MISConfig& config_;
  const stop_token& stop_;
  double budget_share_;
  best_known best_;
  bool proven_ = false;
  bool methods_started_ = false;
  std::unique_ptr<std::vector<turn_taker>> methods_;
  std::string seconds_by_method_;
};
