// The reduction loop, kernel extraction and lifting.
//
// `reduce` applies the rules in a fixed priority order and restarts from the
// cheapest rule after every success, so the expensive rules only see graphs
// on which the local rules have nothing left to do. The rules keep the
// optimum: each one decides vertices that some maximum independent set
// agrees with, or rewrites the graph through a record that lifts any
// solution back. The kernel is what remains undecided; a maximum independent
// set of it, completed by `extend_finer_is`, is one of the whole graph.

#include <algorithm>
#include <cstdio>
#include <limits>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"
#include "support/log.h"

namespace {

// Level table of the loop (REDUCTION):
//   0   deg1, dominate
//   1   deg1, dominate, LP, fold2
//   2   deg1, unconfined, LP, fold2, twin, funnel, desk
//   3+  deg1, unconfined, LP, packing, fold2, twin, funnel, desk
enum class LoopResult { Done, Infeasible };

}  // namespace

// Runs the loop to a fixed point; the result says whether the packing
// reduction declared the state infeasible.
static LoopResult runReductionLoop(branch_and_reduce_algorithm& e) {
  const int R = e.REDUCTION;
  if (R < 0) return LoopResult::Done;
  for (bool first = true;; first = false) {
    // A search that has to stop leaves the loop; the caller sees it too.
    if (!first && e.searchMustStop()) break;
    e.deg1Reduction();
    if (R <= 1) {
      if (e.dominateReduction()) continue;
    } else {
      // Unconfined reduction; it subsumes dominance at these levels.
      if (e.unconfinedReduction()) continue;
    }
    if (R <= 0) break;
    if (e.lpReduction()) continue;
    if (R > 2) {
      const int packing = e.packingReduction();
      if (packing < 0) return LoopResult::Infeasible;
      if (packing > 0) continue;
    }
    if (e.fold2Reduction()) continue;
    if (R > 1) {
      if (e.twinReduction()) continue;
      if (e.funnelReduction()) continue;
      if (e.deskReduction()) continue;
    }
    break;
  }
  return LoopResult::Done;
}

bool branch_and_reduce_algorithm::reduce() {
  const int before = undecidedCount;
  if (runReductionLoop(*this) == LoopResult::Infeasible) return true;
  if (debug >= 2 && searchDepth <= maxDebugDepth && undecidedCount != before)
    std::fprintf(stderr, "%sreduce: %d -> %d\n", debugString().c_str(), before, undecidedCount);
  return false;
}

bool branch_and_reduce_algorithm::reduce_until_interrupted() {
  // A budget with no limits stops the loop between two rule passes when an
  // interrupt arrives; whatever was decided so far stays valid.
  timer clock;
  SearchBudget interruptible(clock, std::numeric_limits<double>::infinity(), SearchBudget::kNoEffortLimit, stop);
  SearchBudget* outer = budget;
  budget = &interruptible;
  foldLowDegreesFirst();
  reduce();
  budget = outer;
  return interruptible.stopped();
}

void branch_and_reduce_algorithm::foldLowDegreesFirst() {
  if (REDUCTION < 1) return;
  while (!searchMustStop()) {
    deg1Reduction();
    if (!fold2Reduction()) return;
  }
}

void branch_and_reduce_algorithm::reduce_graph() {
  if (reduce()) return;
  int lowDegree = 0;
  for (int v = 0; v < vertexCount; ++v)
    if (values[v] < 0 && deg(v) <= 1) lowDegree++;
  log_message("There are %d degree 0 and 1 vertices left!", lowDegree);
}

void branch_and_reduce_algorithm::initial_reduce_graph() {
  reduce_graph();
  snapshotValues = values;
  snapshotModCount = modCount;
}

std::vector<std::vector<int>> branch_and_reduce_algorithm::kernel_lists(
    std::vector<int>& mapping) const {
  std::vector<int> newNumber(vertexCount, -1);
  mapping.clear();
  for (int v = 0; v < vertexCount; ++v) {
    if (values[v] == -1) {
      newNumber[v] = static_cast<int>(mapping.size());
      mapping.push_back(v);
    }
  }
  const int k = static_cast<int>(mapping.size());
  std::vector<std::vector<int>> lists(k);
  for (int j = 0; j < k; ++j) {
    for (int u : adj[mapping[j]]) {
      const int t = newNumber[u];
      if (t != -1 && t != j) lists[j].push_back(t);
    }
    std::sort(lists[j].begin(), lists[j].end());
  }
  return lists;
}

void branch_and_reduce_algorithm::convert_adj_lists(graph_access& kernel,
                                                    std::vector<unsigned int>& mapping) const {
  std::vector<int> order;
  const std::vector<std::vector<int>> lists = kernel_lists(order);
  const int k = static_cast<int>(lists.size());
  for (int j = 0; j < k; ++j) mapping[j] = static_cast<unsigned int>(order[j]);
  size_t m = 0;
  for (const auto& list : lists) m += list.size();
  kernel.begin_build(k, static_cast<EdgeID>(m));
  for (int j = 0; j < k; ++j) {
    const NodeID node = kernel.add_node();
    kernel.set_partition_index(node, 0);
    kernel.set_node_weight(node, 1);
    for (int t : lists[j]) {
      const EdgeID e = kernel.add_edge(node, t);
      kernel.set_edge_weight(e, 1);
    }
  }
  kernel.end_build();
}

// Shared by the two greedy completions: reduce, then take the smallest
// undecided vertex into the set, until nothing is undecided.
static void completeGreedily(branch_and_reduce_algorithm& e) {
  for (;;) {
    e.reduce_graph();
    int v = 0;
    while (v < e.vertexCount && e.values[v] != -1) v++;
    if (v == e.vertexCount) return;
    e.set(v, 0);
  }
}

std::vector<int> branch_and_reduce_algorithm::compute_maximal_is() {
  completeGreedily(*this);
  std::vector<int> lifted(values);
  liftSolution(lifted);
  return lifted;
}

int branch_and_reduce_algorithm::compute_alternative_maximal_is_size() {
  completeGreedily(*this);
  return get_current_is_size_with_folds();
}

void branch_and_reduce_algorithm::force_into_independent_set(
    const std::vector<unsigned int>& vertices) {
  for (unsigned int v : vertices) {
    if (values[v] != -1) {
      // Already decided: keep the engine's decision.
      log_message("ERROR: invalid vertex selected for independent set!");
      continue;
    }
    set(static_cast<int>(v), 0);
  }
}

void branch_and_reduce_algorithm::extend_finer_is(std::vector<bool>& is) {
  for (size_t i = 0; i < is.size(); ++i) {
    if (!is[i]) continue;
    if (values[i] != -1) {
      // Not a kernel vertex (or a neighbour of an earlier selection): the
      // engine's own decision for it stands, so the result stays independent.
      log_message("ERROR: invalid vertex selected for independent set!");
      is[i] = false;
      continue;
    }
    set(static_cast<int>(i), 0);
  }
  std::vector<int> lifted(values);
  liftSolution(lifted);
  for (int i = 0; i < vertexCount; ++i)
    if (lifted[i] == 0) is[i] = true;
}

void branch_and_reduce_algorithm::get_solved_is(std::vector<bool>& is) {
  for (size_t i = 0; i < bestValues.size(); ++i)
    if (bestValues[i] == 0) is[i] = true;
}
