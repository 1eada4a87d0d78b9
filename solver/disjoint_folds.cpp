#include "solver/disjoint_folds.h"

#include <algorithm>

#include "support/interrupt.h"

disjoint_folds::disjoint_folds(std::vector<std::vector<int>>& lists) {
  // Rounds made before an interrupt stand on their own.
  while (!interrupt_requested()) {
    const size_t before = lists.size();
    const int gone = fold_round(lists);
    removed_ += gone;
    if (gone == 0 || static_cast<size_t>(gone) * 100 < before) return;
  }
}

int disjoint_folds::fold_round(std::vector<std::vector<int>>& lists) {
  const int n = static_cast<int>(lists.size());
  round r;
  std::vector<char> claimed(n, 0);
  for (int v = 0; v < n; ++v) {
    if (lists[v].size() != 2) continue;
    const int a = lists[v][0], b = lists[v][1];
    if (claimed[v] || claimed[a] || claimed[b]) continue;
    claimed[v] = claimed[a] = claimed[b] = 1;
    const bool triangle = std::binary_search(lists[a].begin(), lists[a].end(), b);
    r.folds.push_back({v, a, b, triangle});
    cover_ += triangle ? 2 : 1;
  }
  if (r.folds.empty()) return 0;
  std::vector<char>().swap(claimed);

  // v and b go, and a too when it is in the cover; a stands for r.
  std::vector<int>& number = r.number;
  number.assign(n, 0);
  for (const fold& f : r.folds) {
    number[f.v] = number[f.b] = -1;
    if (f.triangle) number[f.a] = -1;
  }
  int after = 0;
  for (int x = 0; x < n; ++x)
    if (number[x] == 0) number[x] = after++;
  for (const fold& f : r.folds)
    if (!f.triangle) number[f.b] = number[f.a];

  std::vector<std::vector<int>> folded(after);
  for (int x = 0; x < n; ++x) {
    const int row = number[x];
    if (row < 0) continue;
    for (int y : lists[x])
      if (number[y] >= 0 && number[y] != row) folded[row].push_back(number[y]);
    std::vector<int>().swap(lists[x]);
  }
  for (std::vector<int>& row : folded) {
    std::sort(row.begin(), row.end());
    row.erase(std::unique(row.begin(), row.end()), row.end());
  }
  lists.swap(folded);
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
