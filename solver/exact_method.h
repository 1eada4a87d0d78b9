#pragma once

// What the interleaved strategy knows, and the methods it takes turns with.

#include <climits>
#include <vector>

#include "support/stop_token.h"

// The best answer known so far, counted as a cover of the kernel. A method
// on the kernel keeps its cover in `kernel_values`; a method on the whole
// graph keeps its independent set in `graph_set` and counts it through the
// constant offset between the two (see reduced_instance).
//
// Both bounds only ever improve: the best cover only shrinks and the lower
// bound only grows, whichever method reports, so the three functions below
// ignore a report that is no better. The answer is proven exactly when the
// two meet; that is the one sign of a proof.
struct best_known {
  int kernel_cover = INT_MAX;
  std::vector<int> kernel_values;  // 0 in the set, 1 in the cover; empty if graph_set holds the best
  std::vector<bool> graph_set;
  // No kernel cover is smaller than this (proven by some method).
  int lower_bound = 0;

  bool proven() const { return kernel_cover <= lower_bound; }
  // True when the cover was taken (it is smaller than the best).
  bool improve_kernel(int cover, std::vector<int> values) {
    if (cover >= kernel_cover) return false;
    kernel_cover = cover;
    kernel_values = std::move(values);
    graph_set.clear();
    return true;
  }
  bool improve_graph(int cover, std::vector<bool> set) {
    if (cover >= kernel_cover) return false;
    kernel_cover = cover;
    graph_set = std::move(set);
    kernel_values.clear();
    return true;
  }
  // No kernel cover is smaller than `bound`.
  void raise_lower_bound(int bound) {
    if (bound > lower_bound) lower_bound = bound;
  }
};

enum class method_state {
  Running,  // paused at the end of its turn; may be resumed
  Proven,   // ended with a proof, which it left in `best` (the bounds meet)
  Stopped,  // ended without a proof (stopped, or cannot go on)
};

// A method of a strategy, stopped by the solve's token.
class watched_method {
 public:
  // The token that stops the solve, handed over by the strategy before the
  // first turn; a method passes it on to whatever it runs.
  void watch(const stop_token& stop) { stop_ = &stop; }

 protected:
  ~watched_method() = default;
  bool stop_requested() const { return ::stop_requested(stop_); }
  const stop_token* stop_ = nullptr;
};

class exact_method : public watched_method {
 public:
  virtual ~exact_method() = default;
  virtual const char* name() const = 0;
  // Continues the method for `effort` more units of its own measure,
  // starting from what `best` holds and leaving its improvements there.
  virtual method_state run(long long effort, best_known& best) = 0;
  // Effort spent so far, in the method's own units.
  virtual long long effort_spent() const = 0;
  // How far the method is from ending with a proof, as a count that falls
  // towards 0 while it closes in: the branches its search has left open at
  // the top, say, or the gap between the best cover and its own bound.
  // Negative when it has no such count (yet). The strategy gives more time
  // to the method whose count falls fastest for what it costs.
  virtual double distance_to_proof(const best_known&) const { return -1; }
};
