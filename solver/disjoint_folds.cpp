#include "solver/disjoint_folds.h"

#include <algorithm>

disjoint_folds::disjoint_folds(compact_graph& graph, const stop_token* stop) {
  // Rounds made before a stop stand on their own.
  while (!stop_requested(stop)) {
    const int before = graph.node_count();
    const int gone = fold_round(graph);
    removed_ += gone;
    if (gone == 0 || static_cast<long long>(gone) * 100 < before) break;
  }
  spare_ = compact_graph();
  std::vector<char>().swap(claimed_);
  std::vector<int>().swap(merged_with_);
}

int disjoint_folds::fold_round(compact_graph& graph) {
  const int n = graph.node_count();
  round r;
  // The scratch of the rounds keeps its storage from round to round: fresh
  // memory costs a page fault a page.
  std::vector<char>& claimed = claimed_;
  claimed.assign(n, 0);
  for (int v = 0; v < n; ++v) {
    if (graph.degree(v) != 2) continue;
    const int a = graph.begin(v)[0], b = graph.begin(v)[1];
    if (claimed[v] || claimed[a] || claimed[b]) continue;
    claimed[v] = claimed[a] = claimed[b] = 1;
    const bool triangle = std::binary_search(graph.begin(a), graph.end(a), b);
    r.folds.push_back({v, a, b, triangle});
    cover_ += triangle ? 2 : 1;
  }
  if (r.folds.empty()) return 0;

  // v and b go, and a too when it is in the cover; a stands for r, and
  // takes b's neighbours too.
  // merged_with: b for its a, kMergedB for b itself, -1 otherwise.
  constexpr int kMergedB = -2;
  std::vector<int>& number = r.number;
  std::vector<int>& merged_with = merged_with_;
  merged_with.assign(n, -1);
  number.assign(n, 0);
  for (const fold& f : r.folds) {
    number[f.v] = number[f.b] = -1;
    if (f.triangle) {
      number[f.a] = -1;
    } else {
      merged_with[f.a] = f.b;
      merged_with[f.b] = kMergedB;
    }
  }
  int after = 0;
  for (int x = 0; x < n; ++x)
    if (number[x] == 0) number[x] = after++;
  for (const fold& f : r.folds)
    if (!f.triangle) number[f.b] = number[f.a];

  compact_graph& folded = spare_;
  folded.offsets.assign(1, 0);
  folded.offsets.reserve(static_cast<size_t>(after) + 1);
  folded.targets.clear();
  folded.targets.reserve(graph.targets.size());
  // Appends the new numbers of x's neighbours but `row`'s own; true when
  // one is a merged b, whose number breaks the order.
  const auto append_row_of = [&](int x, int row) {
    bool unordered = false;
    for (const int* y = graph.begin(x); y != graph.end(x); ++y) {
      if (number[*y] < 0 || number[*y] == row) continue;
      folded.targets.push_back(number[*y]);
      unordered = unordered || merged_with[*y] == kMergedB;
    }
    return unordered;
  };
  // Rows in the order of the new numbers, which follow the old ones; a
  // merged b is written with its a.
  for (int x = 0; x < n; ++x) {
    const int row = number[x];
    if (row < 0 || merged_with[x] == kMergedB) continue;
    const size_t first = folded.targets.size();
    bool unordered = append_row_of(x, row);
    if (merged_with[x] >= 0) unordered = append_row_of(merged_with[x], row) || true;
    if (unordered) {
      const auto begin = folded.targets.begin() + static_cast<std::ptrdiff_t>(first);
      std::sort(begin, folded.targets.end());
      folded.targets.erase(std::unique(begin, folded.targets.end()), folded.targets.end());
    }
    folded.offsets.push_back(folded.targets.size());
  }
  std::swap(graph, folded);
  rounds_.push_back(std::move(r));
  return n - after;
}

std::vector<bool> disjoint_folds::lift(std::vector<bool> set) const {
  for (auto r = rounds_.rbegin(); r != rounds_.rend(); ++r) {
    std::vector<bool> lifted(r->number.size(), false);
    for (size_t x = 0; x < r->number.size(); ++x)
      if (r->number[x] >= 0) lifted[x] = set[r->number[x]];
    for (const fold& f : r->folds) lifted[f.v] = f.triangle || !set[r->number[f.a]];
    set.swap(lifted);
  }
  return set;
}
