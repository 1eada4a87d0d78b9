// Colour classes and the colouring bound of a search node.
//
// A colour class is an independent set, so a clique takes at most one
// vertex from each. If the child's vertices fit into best - s - 1 classes,
// no clique through this node beats the best. Vertices that do not fit are
// marked for branching; a clique through the node that beats the best must
// contain at least one of them.
//
// The colouring is sequential first fit in segment order, with one
// re-colouring step once the allowed classes are all open. What costs is
// the question "is u adjacent to a member of class k", asked for many
// classes per vertex, and it is answered three ways, all exact:
//  - on sparse graphs every class keeps the union of its members' rows
//    (forbidden_) and a row of its members, so the question is one bit;
//  - on dense graphs a vertex with fewer non-neighbours than there are
//    classes finds the classes it fits by counting, per class, its
//    non-neighbours among the members: it fits where all are;
//  - otherwise the members are tested in turn (on a dense graph the first
//    one usually settles it).
//
// Classes live in one pool, each in a run of slots that moves to the end of
// the pool with twice the room when it fills up. The pool is emptied when a
// colouring starts: the classes of a node die with the next colouring.

#include <algorithm>
#include <climits>
#include <cstdlib>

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

// Adds u to class k of the colouring under way.
void clique_solver::colour_into(int k, int u) {
  class_version_[k] = ++version_counter_;
  append_member(k, u);
  ++class_size_[k];
  class_of_[u] = k;
  coloured_stamp_[u] = colouring_stamp_;
  set_bit(coloured_bits_.data(), u);
  if (use_forbidden_) {
    uint64_t* forbidden = forbidden_row(k);
    const uint64_t* row = adjacent_.row(u);
    for (int w = colour_word_begin_; w < colour_word_end_; ++w) forbidden[w] |= row[w];
    set_bit(member_row(k), u);
  }
}

void clique_solver::open_class(int k, int u) {
  reserve_classes(k + 1);
  new_empty_class(k);
  class_size_[k] = 0;
  class_active_[k] = 1;
  class_used_[k] = 0;
  class_involved_[k] = 0;
  if (use_forbidden_) {
    const size_t need = static_cast<size_t>(k + 1) * colour_words_;
    if (forbidden_.size() < need) {
      forbidden_.resize(std::max(need, 2 * forbidden_.size()));
      members_bits_.resize(forbidden_.size());
    }
    const int span = colour_word_end_ - colour_word_begin_;
    std::fill_n(forbidden_row(k) + colour_word_begin_, span, 0);
    std::fill_n(member_row(k) + colour_word_begin_, span, 0);
  }
  colour_into(k, u);
}

bool clique_solver::adjacent_to_class(const uint64_t* row, int k) const {
  const int* m = members(k);
  for (int i = 0, length = class_length_[k]; i < length; ++i)
    if (bit_is_set(row, m[i])) return true;
  return false;
}

// Counts, for every class, how many of its members are non-neighbours of u
// (in `hits`), and returns the first class above `after` and below `limit`
// where all are, or `limit`.
int clique_solver::count_hits(int u, int after, int limit, class_hits& hits) {
  if (hits.counter == INT_MAX) {
    std::fill(hits.stamp.begin(), hits.stamp.end(), 0);
    hits.counter = 0;
  }
  const int stamp = ++hits.counter;
  if (hits.stamp.size() < class_size_.size()) {
    hits.stamp.resize(class_size_.size());
    hits.count.resize(class_size_.size());
  }
  int* mark = hits.stamp.data();
  int* count = hits.count.data();
  int fit = limit;
  auto hit = [&](int w) {
    const int k = class_of_[w];
    if (mark[k] != stamp) {
      mark[k] = stamp;
      count[k] = 0;
    }
    if (++count[k] == class_size_[k] && k > after && k < fit) fit = k;
  };
  const int begin = cur_other_begin_[u], end = cur_other_end_[u];
  if (colour_word_end_ - colour_word_begin_ < end - begin) {
    // The coloured non-neighbours, from the bits.
    const uint64_t* row = adjacent_.row(u);
    const uint64_t* coloured = coloured_bits_.data();
    for (int w = colour_word_begin_; w < colour_word_end_; ++w)
      for (uint64_t bits = coloured[w] & ~row[w]; bits != 0; bits &= bits - 1) {
        const int x = w * 64 + __builtin_ctzll(bits);
        if (x != u) hit(x);
      }
    return fit;
  }
  const int* list = cur_others_;
  for (int i = begin; i < end; ++i)
    if (coloured_stamp_[list[i]] == colouring_stamp_) hit(list[i]);
  return fit;
}

// First class among after+1 .. limit-1 with no member adjacent to the vertex
// u; `limit` when there is none.
int clique_solver::first_fitting_class(int u, int after, int limit, class_hits& hits) {
  if (use_forbidden_) {
    int k = after + 1;
    while (k < limit && bit_is_set(forbidden_row(k), u)) ++k;
    return k;
  }
  if (counts_hits(u, after, limit)) return count_hits(u, after, limit, hits);
  const uint64_t* row = adjacent_.row(u);
  int k = after + 1;
  while (k < limit && adjacent_to_class(row, k)) ++k;
  return k;
}

// The members of class j adjacent to u, counted up to two; `slot` is the
// last one found.
int clique_solver::conflicts_with_class(int u, int j, int* slot) const {
  const int* m = members(j);
  if (use_forbidden_) {
    const uint64_t* row = adjacent_.row(u);
    const uint64_t* in = member_row(j);
    int conflicts = 0;
    for (int w = colour_word_begin_; w < colour_word_end_ && conflicts < 2; ++w) {
      const uint64_t both = row[w] & in[w];
      if (both != 0) conflicts += (both & (both - 1)) != 0 ? 2 : 1;
    }
    if (conflicts != 1) return conflicts;
  }
  const uint64_t* row = adjacent_.row(u);
  int conflicts = 0;
  for (int i = 0, length = class_length_[j]; i < length && conflicts < 2; ++i)
    if (bit_is_set(row, m[i])) {
      ++conflicts;
      *slot = i;
    }
  return conflicts;
}

// Puts u into w's place in class j (w moves elsewhere).
void clique_solver::replace_member(int j, int slot, int u) {
  class_version_[j] = ++version_counter_;
  members(j)[slot] = u;
  class_of_[u] = j;
  coloured_stamp_[u] = colouring_stamp_;
  set_bit(coloured_bits_.data(), u);
  if (use_forbidden_) {
    uint64_t* forbidden = forbidden_row(j);
    uint64_t* in = member_row(j);
    const int span = colour_word_end_ - colour_word_begin_;
    std::fill_n(forbidden + colour_word_begin_, span, 0);
    std::fill_n(in + colour_word_begin_, span, 0);
    const int* m = members(j);
    for (int i = 0; i < class_length_[j]; ++i) {
      const uint64_t* row = adjacent_.row(m[i]);
      for (int w = colour_word_begin_; w < colour_word_end_; ++w) forbidden[w] |= row[w];
      set_bit(in, m[i]);
    }
  }
}

// A class after j (w's class) that w fits, or `count` when the search finds
// none; remembered per member, since the vertices that fit nowhere ask for
// the same members again and again. A remembered class holds while it is
// unchanged (its version). A re-colouring step takes a member out of one
// class, after which w might fit a class it did not fit when it asked; the
// answers are kept all the same: a fit still holds, and a class missed only
// leaves a re-colouring step untaken, so the colouring stays valid.
int clique_solver::later_fitting_class(int w, int j, int count) {
  int start = j;
  if (fit_colouring_[w] == colouring_stamp_) {
    const int t = fit_class_[w];
    if (t >= count || class_version_[t] == fit_version_[w]) return t;
    start = std::max(t - 1, j);
  }
  const int t = first_fitting_class(w, start, count, member_hits_);
  fit_colouring_[w] = colouring_stamp_;
  fit_class_[w] = t;
  if (t < count) fit_version_[w] = class_version_[t];
  return t;
}

// One re-colouring step for u, which conflicts with every class: if class j
// has a single member w adjacent to u and w fits into a later class, w moves
// there and u takes its place. When the search for a class that fits u
// counted u's non-neighbours per class (in vertex_hits_), the counts settle
// the number of adjacent members of every class at once.
bool clique_solver::recolour(int u, int count) {
  const bool counted = !use_forbidden_ && counts_hits(u, -1, count);
  const int stamp = vertex_hits_.counter;
  const uint64_t* urow = adjacent_.row(u);
  for (int j = 0; j + 1 < count; ++j) {
    int slot = -1;
    if (counted) {
      const int hits = vertex_hits_.stamp[j] == stamp ? vertex_hits_.count[j] : 0;
      if (class_size_[j] - hits != 1) continue;
      const int* m = members(j);
      slot = 0;
      while (!bit_is_set(urow, m[slot])) ++slot;
    } else if (conflicts_with_class(u, j, &slot) != 1) {
      continue;
    }
    const int w = members(j)[slot];
    const int l = later_fitting_class(w, j, count);
    if (l >= count) continue;
    colour_into(l, w);
    replace_member(j, slot, u);
    return true;
  }
  return false;
}

// Only the words holding segment vertices are read by the colouring's row
// operations: at the first level the child of a vertex holds only vertices
// numbered above it, and deeper segments are subsets of their parents', so
// on a large sparse instance most of each row lies outside the segment.
void clique_solver::set_colour_word_range(int begin, int top) {
  if (!use_forbidden_) {
    // Dense instances: their segments span the rows anyway.
    colour_word_begin_ = 0;
    colour_word_end_ = colour_words_;
    return;
  }
  const int* cand = cand_.data();
  int lowest = std::abs(cand[begin]), highest = lowest;
  for (int p = begin + 1; p <= top; ++p) {
    lowest = std::min(lowest, std::abs(cand[p]));
    highest = std::max(highest, std::abs(cand[p]));
  }
  colour_word_begin_ = lowest >> 6;
  colour_word_end_ = (highest >> 6) + 1;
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
  if (colouring_stamp_ == INT_MAX) {
    std::fill(coloured_stamp_.begin(), coloured_stamp_.end(), 0);
    std::fill(fit_colouring_.begin(), fit_colouring_.end(), 0);
    colouring_stamp_ = 0;
  }
  ++colouring_stamp_;
  use_forbidden_ = sparse_graph_;
  colour_words_ = adjacent_.words();
  coloured_bits_.assign(colour_words_, 0);
  int* cand = cand_.data();
  set_colour_word_range(begin, top);
  int count = 0;
  for (int p = top; p >= begin; --p) {
    const int u = cand[p];
    const int k = first_fitting_class(u, -1, count, vertex_hits_);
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
  work_ += top - begin + 1;
  if (first_index_ >= 0) {
    branching_point_ = first_index_ + 1;
    return false;
  }
  bound_[c] = count + 1;
  ++cut_iset_;
  return true;
}
