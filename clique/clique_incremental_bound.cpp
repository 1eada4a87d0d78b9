// Incremental bound of a search node, improvements, and the lists of a
// first-level subproblem.
//
// Every entry of a segment carries in bound_ a bound on the largest clique
// that contains it and otherwise only vertices still allowed in its
// segment. A child made of v's allowed neighbours can hold no clique larger
// than its size, than the largest bound among its entries, or than v's own
// bound minus v; if even that cannot beat the best clique, the node is cut.
//
// On dense instances every first-level child is a subproblem of its own:
// the failed-set reasoning below it walks non-neighbour lists that count
// only the subproblem's vertices and are ordered by those counts.

#include <algorithm>
#include <climits>

#include "clique/clique_solver.h"

// First position of the segment holding position c, whose segment is not the
// first-level one: just above the 0 entry that ends the segment below.
int clique_solver::segment_begin(int c) const {
  const int* cand = cand_.data();
  int p = c;
  while (cand[p - 1] != 0) --p;
  return p;
}

// Records the maximal clique made of the current clique and v as the new
// best, then abandons the whole first-level subtree: a first-level vertex
// can raise the best of the vertices after it by at most one.
void clique_solver::record_improvement(int v, int s) {
  clique_[s] = v;
  std::copy(clique_.begin(), clique_.begin() + s + 1, best_.begin());
  best_size_ = best_found_ = s + 1;
  cursor_fill_ = 1;
  bound_[cursor_[0]] = best_size_;
  rollback_point_ = first_level_fill_;
  clique_fill_ = 0;
  total_cut_ver_ += cut_ver_;
  total_cut_inc_ += cut_inc_;
  total_cut_iset_ += cut_iset_;
  total_cut_satz_ += cut_satz_;
  cut_ver_ = cut_inc_ = cut_iset_ = cut_satz_ = 0;
}

void clique_solver::use_instance_lists() {
  rank_rows_stale_ = true;
  cur_none_degree_ = none_degree_.data();
  cur_other_begin_ = other_begin_.data();
  cur_other_end_ = other_begin_.data() + 1;
  cur_others_ = others_.data();
}

// Non-neighbour lists of the subproblem made of the `count` vertices at
// cand_[first ..], which stand in increasing number: each counts and lists
// only subproblem vertices, sorted by increasing count, ties by number. The
// vertices are visited once in that order and each is appended to the
// lists of its non-neighbours, which gives every list in that order.
void clique_solver::open_subproblem(int first, int count) {
  const int* vertices = cand_.data() + first;
  const int words = adjacent_.words();
  std::vector<uint64_t> inside(words, 0);
  for (int i = 0; i < count; ++i) set_bit(inside.data(), vertices[i]);

  // Local lists in increasing number, each followed by the next.
  std::vector<int> local_begin(count + 1);
  std::vector<int> local;
  for (int i = 0; i < count; ++i) {
    const int f = vertices[i];
    const uint64_t* row = adjacent_.row(f);
    local_begin[i] = static_cast<int>(local.size());
    for (int w = 0; w < words; ++w)
      for (uint64_t bits = inside[w] & ~row[w]; bits != 0; bits &= bits - 1) {
        const int x = w * 64 + __builtin_ctzll(bits);
        if (x != f) local.push_back(x);
      }
    sub_none_degree_[f] = static_cast<int>(local.size()) - local_begin[i];
  }
  local_begin[count] = static_cast<int>(local.size());

  std::vector<int> first_of(count + 1, 0);
  for (int i = 0; i < count; ++i) ++first_of[sub_none_degree_[vertices[i]]];
  for (int d = 0, sum = 0; d <= count; ++d) {
    const int here = first_of[d];
    first_of[d] = sum;
    sum += here;
  }
  std::vector<int> order(count);
  for (int i = 0; i < count; ++i)
    order[first_of[sub_none_degree_[vertices[i]]]++] = i;

  sub_others_.resize(local.size());
  int fill = 0;
  for (int i = 0; i < count; ++i) {
    const int f = vertices[i];
    sub_begin_[f] = sub_end_[f] = fill;
    fill += sub_none_degree_[f];
  }
  for (int i : order) {
    const int m = vertices[i];
    for (int j = local_begin[i]; j < local_begin[i + 1]; ++j)
      sub_others_[sub_end_[local[j]]++] = m;
  }
  list_order_.resize(count);
  for (int i = 0; i < count; ++i) list_order_[i] = vertices[order[i]];
  rank_rows_stale_ = true;
  cur_none_degree_ = sub_none_degree_.data();
  cur_other_begin_ = sub_begin_.data();
  cur_other_end_ = sub_end_.data();
  cur_others_ = sub_others_.data();
}

// The first-level child of v at position c from v's neighbour list: the
// neighbours standing above c, in position order. Writes them above the
// fill count and returns how many; the same entries as a scan of every
// position above c, for a fraction of the work when v has few neighbours.
int clique_solver::take_later_neighbours(int v, int c, int* largest_bound) {
  const int F = cand_fill_;
  int* cand = cand_.data();
  int* ub = bound_.data();
  int* positions = cand + F;  // sorted in place, then replaced by vertices
  int count = 0;
  for (int i = neighbour_begin_[v]; i < neighbour_begin_[v + 1]; ++i) {
    const int q = first_level_position_[neighbours_[i]];
    if (q > c) positions[count++] = q;
  }
  std::sort(positions, positions + count);
  int largest = 0;
  for (int i = 0; i < count; ++i) {
    const int q = positions[i];
    cand[F + i] = cand[q];
    ub[F + i] = ub[q];
    largest = std::max(largest, ub[q]);
  }
  *largest_bound = largest;
  return count;
}

bool clique_solver::cut_by_incremental_bound() {
  const int F = cand_fill_;
  const int c = cursor_[cursor_fill_ - 1];
  const int s = clique_fill_;
  reserve_candidates(F + n_ + 2);
  int* cand = cand_.data();
  int* ub = bound_.data();
  const int v = cand[c];

  // At the first level only the vertices after v in the ordering join it;
  // deeper, the allowed (positive) entries of v's whole segment do.
  const int from = s == 0 ? c + 1 : segment_begin(c);
  const uint64_t* row = adjacent_.row(v);

  candidates_ = 0;
  int taken = 0, largest_bound = 0;
  const bool few_neighbours =
      s == 0 && neighbour_lists_current_ &&
      4 * (neighbour_begin_[v + 1] - neighbour_begin_[v]) < first_level_fill_ - c;
  if (few_neighbours) {
    taken = take_later_neighbours(v, c, &largest_bound);
  } else {
    int p = from;
    for (; cand[p] != 0; ++p) {
      const int u = cand[p];
      if (u > 0 && bit_is_set(row, u)) {
        cand[F + taken] = u;
        ub[F + taken] = ub[p];
        largest_bound = std::max(largest_bound, ub[p]);
        ++taken;
      }
    }
    work_ += p - from;
  }
  cand[F + taken] = 0;
  cand_fill_ = F + taken + 1;

  if (taken == 0) {
    // The current clique plus v is maximal.
    if (s >= best_size_) record_improvement(v, s);
    return true;
  }
  candidates_ = taken;
  const int bound = std::min({taken, largest_bound, ub[c] - 1});
  if (s + bound < best_size_) {
    ++cut_inc_;
    ub[c] = bound + 1;
    return true;
  }
  if (s == 0 && subproblems_) open_subproblem(F, taken);
  return false;
}
