#pragma once

// A totalizer counts the true literals among its inputs in unary: its
// output j ("at least j inputs are true") is implied by any j true inputs.
// It is a balanced tree whose nodes each count the inputs below them, with
// clauses "i true on the left and k true on the right imply i + k true
// here". Only that direction is encoded, which is all an upper bound needs:
// "at most j - 1 inputs are true" is the assumption that output j is false.
//
// Outputs are built on demand, up to the largest j asked for so far, so a
// bound raised one step at a time costs the clauses of the steps taken.

#include <vector>

#include "solver/sat_oracle.h"

class totalizer {
 public:
  // Adds nothing to the oracle until an output is asked for.
  totalizer(sat_oracle& oracle, const std::vector<int>& inputs);
  int inputs() const { return nodes_[root_].size; }
  // The literal of "at least j inputs are true", 1 <= j <= inputs().
  int at_least(int j);

 private:
  struct node {
    int size = 0;  // inputs below
    int left = -1, right = -1;
    std::vector<int> outputs;  // outputs[j - 1]: at least j of them true
  };
  int build(const std::vector<int>& inputs, int first, int count);
  // Builds the outputs of node `index` up to `bound` (at most its size).
  void extend(int index, int bound);

  sat_oracle& oracle_;
  std::vector<node> nodes_;
  int root_;
};
