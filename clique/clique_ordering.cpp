// Greedy initial clique, the two vertex orderings and the renumbering.
//
// The search examines first-level vertices from the end of the ordering
// backwards and combines each only with vertices after it, so the ordering
// drives both the bounds and the effort. The smallest-degree-last ordering
// puts well-connected vertices last, where the search starts. The
// independent-set ordering partitions the vertices into large independent
// sets (found as cliques of the complement by the search itself) and puts
// the largest sets last: their members then colour well together. Either
// way every vertex appears exactly once, so the search stays complete.

#include <algorithm>
#include <utility>

#include "clique/clique_solver.h"

// Repeatedly takes the candidate of largest degree (first of equal maxima)
// and keeps only its neighbours as candidates. Only the size is kept: it is
// the yardstick of the independent-set ordering's quality test.
void clique_solver::search_initial_clique() {
  initial_clique_size_ = 0;
  cand_fill_ = 0;
  if (n_ == 0) return;
  int* cand = cand_.data();
  int count = n_;
  for (int v = 1; v <= n_; ++v) cand[v - 1] = v;
  while (count > 0) {
    int pick = cand[0];
    for (int i = 1; i < count; ++i)
      if (degree_[cand[i]] > degree_[pick]) pick = cand[i];
    ++initial_clique_size_;
    const uint64_t* row = adjacent_.row(pick);
    int kept = 0;
    for (int i = 0; i < count; ++i)
      if (bit_is_set(row, cand[i])) cand[kept++] = cand[i];
    count = kept;
  }
}

// The smallest-degree-last ordering for sparse instances, the
// independent-set ordering for dense ones unless it fails its own quality
// test. dynamic_ratio_ tells the failed-set reasoning how readily to leave
// the stored branching order. Returns false when interrupted.
bool clique_solver::choose_ordering() {
  const bool dense = density_ > 60;
  const bool by_maxiset =
      settings_.ordering == clique_ordering::independent_sets ||
      (settings_.ordering == clique_ordering::by_density && dense);
  dynamic_ratio_ = 0.0f;
  if (by_maxiset) {
    const ordering_end end = sort_by_maxiset(0);
    if (end == ordering_end::interrupted) return false;
    if (end == ordering_end::accepted) {
      dynamic_ratio_ = 0.1f;
      return true;
    }
  }
  sort_by_active_degree();
  dynamic_ratio_ = 0.6f;
  return true;
}

// Removes a vertex of smallest remaining degree (lowest number on ties)
// at each step; the vertex removed last stands last.
void clique_solver::sort_by_active_degree() {
  cand_fill_ = 0;
  int* cand = cand_.data();
  if (n_ > 0) {
    for (int v = 1; v <= n_; ++v) node_state_[v] = 1;
    for (int pos = 0; pos < n_; ++pos) {
      int pick = 0;
      for (int v = 1; v <= n_; ++v)
        if (node_state_[v] == 1 &&
            (pick == 0 || active_degree_[v] < active_degree_[pick]))
          pick = v;
      cand[pos] = pick;
      node_state_[pick] = 0;
      for (int i = neighbour_begin_[pick]; i < neighbour_begin_[pick + 1]; ++i)
        if (node_state_[neighbours_[i]] == 1) --active_degree_[neighbours_[i]];
    }
    for (int v = 1; v <= n_; ++v) active_degree_[v] = degree_[v];
  }
  cand[n_] = 0;
  cand_fill_ = n_ + 1;
}

// Exchanges the instance with its complement: lists, degrees and matrix.
// active_degree_ receives the degrees of the graph being switched to.
void clique_solver::switch_to_complement() {
  std::swap(neighbour_begin_, other_begin_);
  std::swap(neighbours_, others_);
  const int words = adjacent_.words();
  std::vector<uint64_t> vertices(words);
  set_bits_through(vertices.data(), words, n_);
  clear_bit(vertices.data(), 0);
  for (int v = 1; v <= n_; ++v) {
    active_degree_[v] = none_degree_[v];
    std::swap(degree_[v], none_degree_[v]);
    uint64_t* row = adjacent_.row(v);
    for (int w = 0; w < words; ++w) row[w] ^= vertices[w];
    clear_bit(row, v);
  }
  complement_searched_ = !complement_searched_;
  list_order_.clear();
  const int64_t pairs = static_cast<int64_t>(n_) * (n_ - 1) / 2;
  sparse_graph_ = graph_is_sparse(complement_searched_ ? pairs - edges_ : edges_);
  use_instance_lists();
}

// Start order of the complement searches: largest remaining complement
// degree first on small instances, smallest first on large ones.
std::vector<int> clique_solver::complement_start_order() {
  int* cand = cand_.data();
  for (int v = 1; v <= n_; ++v) cand[v - 1] = v;
  const bool largest_first = n_ <= 999;
  for (int pos = 0; pos < n_; ++pos) {
    int best = pos;
    for (int i = pos + 1; i < n_; ++i) {
      const int d = active_degree_[cand[i]], bd = active_degree_[cand[best]];
      if (largest_first ? d > bd : d < bd) best = i;
    }
    std::swap(cand[pos], cand[best]);
    const int v = cand[pos];
    for (int i = neighbour_begin_[v]; i < neighbour_begin_[v + 1]; ++i)
      --active_degree_[neighbours_[i]];
  }
  for (int v = 1; v <= n_; ++v) active_degree_[v] = degree_[v];
  return std::vector<int>(cand, cand + n_);
}

// Class a is placed before class b when it is smaller or, at equal size,
// when at the first differing position its member has the smaller degree.
bool clique_solver::class_before(int a, int b) const {
  if (class_size_[a] != class_size_[b]) return class_size_[a] < class_size_[b];
  const int* ma = members(a);
  const int* mb = members(b);
  for (int i = 0; i < class_size_[a]; ++i) {
    const int da = degree_[ma[i]], db = degree_[mb[i]];
    if (da != db) return da < db;
  }
  return false;
}

// Turns the sets (each ended by -1) into colour classes and writes the
// ordering: smallest classes first, each by increasing degree.
void clique_solver::order_by_classes(const std::vector<int>& sets) {
  class_count_ = 0;
  class_pool_fill_ = 0;
  reserve_classes(n_ + 1);
  for (size_t i = 0; i < sets.size(); ++i) {
    const int k = class_count_++;
    new_empty_class(k);
    for (; sets[i] != -1; ++i) append_member(k, sets[i]);
    class_size_[k] = class_length_[k];
    int* m = members(k);
    std::stable_sort(m, m + class_length_[k],
                     [this](int a, int b) { return degree_[a] > degree_[b]; });
  }
  std::vector<uint8_t> placed(class_count_, 0);
  int* cand = cand_.data();
  int pos = 0;
  for (int round = 0; round < class_count_; ++round) {
    int pick = -1;
    for (int k = 0; k < class_count_; ++k)
      if (!placed[k] && (pick < 0 || class_before(k, pick))) pick = k;
    placed[pick] = 1;
    const int* m = members(pick);
    for (int i = class_size_[pick] - 1; i >= 0; --i) cand[pos++] = m[i];
  }
  cand[pos] = 0;
  cand_fill_ = pos + 1;
}

// The ordering by a partition into large independent sets. Each set is a
// clique of the complement found by a bounded search; the sets are taken
// out one after another until every vertex is placed. Rejected when an
// even `parity` asks for the quality test and the partition has more than
// three singletons and over 10% more sets than the greedy clique has
// vertices (then the caller orders by degree instead).
clique_solver::ordering_end clique_solver::sort_by_maxiset(int parity) {
  if (n_ == 0) {
    cand_[0] = 0;
    cand_fill_ = 1;
    class_count_ = 0;
    class_size_[0] = 0;
    return ordering_end::accepted;
  }
  switch_to_complement();
  for (int v = 1; v <= n_; ++v) node_state_[v] = 1;
  const std::vector<int> start_order = complement_start_order();
  cand_[n_] = 0;
  cand_fill_ = n_ + 1;
  const bool test_quality = parity % 2 == 0;
  std::vector<int> sets;
  int set_count = 0, singletons = 0;
  for (;;) {
    best_size_ = best_found_ = 0;
    start_search();
    if (run_search(50000, -1) == search_end::interrupted) {
      switch_to_complement();
      return ordering_end::interrupted;
    }
    for (int i = 0; i < best_found_; ++i) {
      sets.push_back(best_[i]);
      node_state_[best_[i]] = 255;
    }
    sets.push_back(-1);
    ++set_count;
    int left = 0;
    for (int v : start_order)
      if (node_state_[v] != 255) cand_[left++] = v;
    cand_[left] = 0;
    cand_fill_ = left + 1;
    if (best_found_ == 1) ++singletons;
    if (left == 0) break;
  }
  // Back to the instance; none_degree_ holds its degrees at this point.
  switch_to_complement();
  if (test_quality && singletons > 3 &&
      static_cast<double>(set_count) / initial_clique_size_ > 1.1)
    return ordering_end::rejected;
  order_by_classes(sets);
  return ordering_end::accepted;
}

// Row p of the new numbering from the non-neighbour lists, which are
// renumbered too (keeping their order).
void clique_solver::renumber_rows_and_non_neighbours() {
  std::vector<int> begin(n_ + 2, 0), lists;
  lists.reserve(others_.size());
  const int words = adjacent_.words();
  for (int p = 1; p <= n_; ++p) {
    const int v = new_old_[p];
    uint64_t* row = adjacent_.row(p);
    set_bits_through(row, words, n_);
    clear_bit(row, 0);
    clear_bit(row, p);
    begin[p] = static_cast<int>(lists.size());
    for (int i = other_begin_[v]; i < other_begin_[v + 1]; ++i) {
      const int w = old_new_[others_[i]];
      lists.push_back(w);
      clear_bit(row, w);
    }
    none_degree_[p] = static_cast<int>(lists.size()) - begin[p];
  }
  begin[n_ + 1] = static_cast<int>(lists.size());
  other_begin_.swap(begin);
  others_.swap(lists);
}

// Row p of the new numbering from the neighbour lists, which still hold
// instance numbers; there are no non-neighbour lists to renumber.
void clique_solver::renumber_rows_from_neighbours() {
  const int words = adjacent_.words();
  std::vector<int> none_degree(n_ + 1, 0);
  for (int p = 1; p <= n_; ++p) {
    const int v = new_old_[p];
    uint64_t* row = adjacent_.row(p);
    std::fill_n(row, words, 0);
    for (int i = neighbour_begin_[v]; i < neighbour_begin_[v + 1]; ++i)
      set_bit(row, old_new_[neighbours_[i]]);
    none_degree[p] = none_degree_[v];
  }
  std::copy(none_degree.begin(), none_degree.end(), none_degree_.begin());
}

// Renumbers the instance so that vertex p is the one at position p-1 of the
// ordering: matrix and non-neighbour lists (which keep their order). The
// degrees stay in instance numbers and the neighbour lists go; nothing
// reads them any more. Dense instances give every first-level subproblem
// lists of its own.
void clique_solver::renumber() {
  int* cand = cand_.data();
  for (int p = 1; p <= n_; ++p) {
    const int v = cand[p - 1];
    new_old_[p] = v;
    old_new_[v] = p;
  }
  // Every list is ordered by increasing none_degree, ties by number.
  list_order_ = vertices_by_key(none_degree_);
  for (int& v : list_order_) v = old_new_[v];
  if (keep_non_neighbour_lists_)
    renumber_rows_and_non_neighbours();
  else
    renumber_rows_from_neighbours();
  for (int p = 1; p <= n_; ++p) {
    node_state_[p] = 0;
    cand[p - 1] = p;
  }
  subproblems_ = density_ >= kSubproblemDensity;
  neighbour_lists_current_ = false;
  std::vector<int>().swap(neighbours_);  // dense instances: n^2 entries
  segments_by_number_ = true;
  use_instance_lists();
}
