#include "solver/totalizer.h"

#include <algorithm>
#include <cassert>

totalizer::totalizer(sat_oracle& oracle, const std::vector<int>& inputs) : oracle_(oracle) {
  assert(!inputs.empty());
  root_ = build(inputs, 0, static_cast<int>(inputs.size()));
}

// A leaf is its input: its one output is built from the start.
int totalizer::build(const std::vector<int>& inputs, int first, int count) {
  const int index = static_cast<int>(nodes_.size());
  nodes_.emplace_back();
  nodes_[index].size = count;
  if (count == 1) {
    nodes_[index].outputs.push_back(inputs[first]);
    return index;
  }
  const int left = build(inputs, first, count / 2);
  const int right = build(inputs, first + count / 2, count - count / 2);
  nodes_[index].left = left;
  nodes_[index].right = right;
  return index;
}

int totalizer::at_least(int j) {
  assert(1 <= j && j <= inputs());
  extend(root_, j);
  return nodes_[root_].outputs[j - 1];
}

// The clauses for sums up to the old bound are in place, and used only
// child outputs up to that bound; the new sums need the children's outputs
// up to the new one.
void totalizer::extend(int index, int bound) {
  bound = std::min(bound, nodes_[index].size);
  const int built = static_cast<int>(nodes_[index].outputs.size());
  if (built >= bound) return;
  const int left = nodes_[index].left, right = nodes_[index].right;
  extend(left, bound);
  extend(right, bound);
  for (int k = built + 1; k <= bound; ++k) nodes_[index].outputs.push_back(oracle_.new_variable());
  const std::vector<int>& a = nodes_[left].outputs;
  const std::vector<int>& b = nodes_[right].outputs;
  const std::vector<int>& out = nodes_[index].outputs;
  // i true on the left and k - i on the right: at least k here (an empty
  // side, i or k - i being 0, drops out of the clause).
  for (int k = built + 1; k <= bound; ++k) {
    for (int i = std::max(0, k - static_cast<int>(b.size())); i <= std::min(k, static_cast<int>(a.size())); ++i) {
      const int from_right = k - i;
      if (i == 0)
        oracle_.add_clause({-b[from_right - 1], out[k - 1]});
      else if (from_right == 0)
        oracle_.add_clause({-a[i - 1], out[k - 1]});
      else
        oracle_.add_clause({-a[i - 1], -b[from_right - 1], out[k - 1]});
    }
  }
}
