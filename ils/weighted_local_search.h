#pragma once

// Iterated local search for heavy independent sets. The local search makes
// two kinds of moves until neither improves the set:
//   (1, *): a vertex outside the set that outweighs its neighbours in the
//           set goes in, and they go out;
//   (*, 1): a vertex u of the set goes out for a heavier independent set of
//           its neighbours that have no other neighbour in the set (found
//           greedily, heaviest first).
// Each iteration forces one random vertex outside the set into it (or
// two or more, at falling odds), its neighbours out, and runs the local
// search; the vertices forced out may not come back within the iteration,
// so that the search does not simply undo the perturbation. A result that
// weighs no less is kept (so the search wanders over plateaus of equal
// weight); a lighter one is undone from a log of the iteration's changes.
// (Keeping lighter sets at falling odds, as iterated local searches often
// do, lost ground on graphs of many thousand vertices, where the losses of
// distant regions add up faster than they are won back.) After many
// iterations without a new best set, the search returns to the best set.
//
// A run depends on the graph, the seed and the iterations only.

#include <cstdint>
#include <random>
#include <vector>

#include "graph/vertex_weights.h"
#include "support/stop_token.h"

class weighted_local_search {
 public:
  // `adj`: sorted, simple lists (kept by reference); `weights`: copied.
  weighted_local_search(const std::vector<std::vector<int>>& adj, const vertex_weights& weights, uint32_t seed);

  // Replaces the current set by `set` (independent, one flag a vertex),
  // improved by the local search; the best set too when it is heavier.
  void start_from(const std::vector<bool>& set);
  // Stops early once `stop` is set.
  void run(long long iterations);

  // The token that ends a run early (null: nothing does).
  const stop_token* stop = nullptr;

  const std::vector<bool>& best_set() const { return best_; }
  int64_t best_weight() const { return best_weight_; }

 private:
  void insert(int v);
  void drop(int v);
  void force(int v);  // v in, its neighbours of the set out
  void local_search();
  void examine(int v);
  bool improve_by_insertion(int v);
  bool improve_by_exchange(int u);
  void undo_iteration();
  void note_best();

  const std::vector<std::vector<int>>& adj_;
  vertex_weights weight_;
  std::mt19937 rng_;
  std::vector<bool> in_;
  std::vector<int> tight_;          // neighbours in the set
  std::vector<int64_t> around_;     // their weight
  int64_t weight_in_ = 0;
  std::vector<int> queue_;          // vertices to examine
  std::vector<bool> queued_;
  std::vector<int> log_;            // v + 1 inserted, -(v + 1) dropped
  bool logging_ = false;
  std::vector<long long> tabu_;     // iteration in which a vertex was forced out
  long long iteration_ = 0, last_best_ = 0;
  std::vector<int> mark_;
  int stamp_ = 0;
  std::vector<bool> best_;
  int64_t best_weight_ = -1;
};
