// Colour classes and the colouring bound of a search node.
//
// A colour class is an independent set, so a clique takes at most one
// vertex from each. If the child's vertices fit into best - s - 1 classes,
// no clique through this node beats the best. Vertices that do not fit are
// marked for branching; a clique through the node that beats the best must
// contain at least one of them.
//
// Classes live in one pool, each in a run of slots that moves to the end of
// the pool with twice the room when it fills up. The pool is emptied when a
// colouring starts: the classes of a node die with the next colouring.

#include <algorithm>
#include <climits>

#include "clique/clique_solver.h"

void clique_solver::new_empty_class(int k) {
  const int room = 4;
  if (class_pool_fill_ + room > static_cast<int>(class_pool_.size()))
    class_pool_.resize(std::max<size_t>(2 * class_pool_.size(), class_pool_fill_ + room));
  class_begin_[k] = class_pool_fill_;
  class_length_[k] = 0;
  class_capacity_[k] = room;
  class_pool_fill_ += room;
}

void clique_solver::append_member(int k, int v) {
  if (class_length_[k] == class_capacity_[k]) {
    const int length = class_length_[k];
    const int room = 2 * length;
    if (class_pool_fill_ + room > static_cast<int>(class_pool_.size()))
      class_pool_.resize(std::max<size_t>(2 * class_pool_.size(), class_pool_fill_ + room));
    if (class_begin_[k] + length == class_pool_fill_) {
      class_pool_fill_ += room - length;  // the last run grows in place
    } else {
      std::copy_n(class_pool_.begin() + class_begin_[k], length,
                  class_pool_.begin() + class_pool_fill_);
      class_begin_[k] = class_pool_fill_;
      class_pool_fill_ += room;
    }
    class_capacity_[k] = room;
  }
  class_pool_[class_begin_[k] + class_length_[k]++] = v;
}

void clique_solver::colour_into(int k, int u) {
  append_member(k, u);
  ++class_size_[k];
  class_of_[u] = k;
}

void clique_solver::open_class(int k, int u) {
  reserve_classes(k + 1);
  new_empty_class(k);
  append_member(k, u);
  class_size_[k] = 1;
  class_active_[k] = 1;
  class_used_[k] = 0;
  class_involved_[k] = 0;
  class_of_[u] = k;
}

bool clique_solver::adjacent_to_class(const uint64_t* row, int k) const {
  const int* m = members(k);
  for (int i = 0, length = class_length_[k]; i < length; ++i)
    if (bit_is_set(row, m[i])) return true;
  return false;
}

// First class (of the first `count`) with no member adjacent to the vertex
// of `row`; `count` when there is none.
int clique_solver::first_fitting_class(const uint64_t* row, int count) const {
  int k = 0;
  while (k < count && adjacent_to_class(row, k)) ++k;
  return k;
}

// One re-colouring step for u, which conflicts with every class: if class j
// has a single member w adjacent to u and w fits into a later class, w moves
// there and u takes its place.
bool clique_solver::recolour(int u, int count) {
  const uint64_t* urow = adjacent_.row(u);
  for (int j = 0; j + 1 < count; ++j) {
    int conflicts = 0, slot = -1;
    const int* m = members(j);
    for (int i = 0, length = class_length_[j]; i < length && conflicts < 2; ++i)
      if (bit_is_set(urow, m[i])) {
        ++conflicts;
        slot = i;
      }
    if (conflicts != 1) continue;
    const int w = m[slot];
    const uint64_t* wrow = adjacent_.row(w);
    for (int l = j + 1; l < count; ++l) {
      if (adjacent_to_class(wrow, l)) continue;
      colour_into(l, w);
      members(j)[slot] = u;
      class_of_[u] = j;
      return true;
    }
  }
  return false;
}

bool clique_solver::cut_by_colouring() {
  const int s = clique_fill_;
  const int c = cursor_[cursor_fill_ - 1];
  max_classes_ = best_size_ - s - 1;
  last_in_ = INT_MAX;
  first_index_ = -1;
  class_count_ = 0;
  const int begin = rollback_point_;
  const int top = cand_fill_ - 2;
  if (top < begin) {
    bound_[c] = 1;
    ++cut_iset_;
    return true;
  }
  class_pool_fill_ = 0;
  int* cand = cand_.data();
  int count = 0;
  for (int p = top; p >= begin; --p) {
    const int u = cand[p];
    const int k = first_fitting_class(adjacent_.row(u), count);
    if (k < count) {
      colour_into(k, u);
    } else if (count < max_classes_) {
      open_class(count++, u);
    } else if (!recolour(u, count)) {
      cand[p] = -u;
      if (first_index_ < 0) first_index_ = p;
      continue;
    }
    last_in_ = p;
  }
  class_count_ = count;
  if (first_index_ >= 0) {
    branching_point_ = first_index_ + 1;
    return false;
  }
  bound_[c] = count + 1;
  ++cut_iset_;
  return true;
}
