// Failed-set reasoning: a MaxSAT-style bound for nodes that the colouring
// bound could not cut.
//
// Each colour class is read as a soft clause "one member joins the clique",
// each non-adjacent pair as a hard exclusion; a clique of size t satisfies
// exactly t classes. The vertices the colouring left over are grouped into
// further classes. For such a class k, every member m is tested: fixing m
// and propagating unit classes (a class with one possible member must take
// it) either empties some class or not. If every member leads to an empty
// class, the classes that took part (found by following the removal
// reasons) cannot all be satisfied. That set is paid for by one added node,
// a virtual member appended to each of its classes and excluding itself
// from all but one of them; so the set gains exactly one satisfiable member
// and each refuted class lowers the number of satisfiable classes by one.
// When every extra class is refuted, no clique through the node has more
// than max_classes_ vertices in the child and the node is cut. Otherwise
// the members that failed individually cannot be in a better clique
// through their class alone and are taken out of the branching set.
//
// All propagation is logged and undone from saved fill counts
// (clique_propagation.cpp).

#include <algorithm>
#include <cstdlib>

#include "clique/clique_solver.h"

bool clique_solver::has_possible_added_node(int k) const {
  const int* m = members(k);
  for (int i = 0, length = class_length_[k]; i < length; ++i)
    if (m[i] > n_ && node_state_[m[i]] == 1) return true;
  return false;
}

// Step 2 of a member test: the classes that were single-member when the cut
// started, each with the units it creates, in order.
int clique_solver::propagate_initial_units() {
  for (int i = 0; i < units_fill_; ++i) {
    const int k = units_[i];
    if (class_active_[k] != 1 || class_size_[k] != 1) continue;
    new_units_fill_ = 0;
    int conflict = fix_unit(k);
    for (int j = 0; conflict < 0 && j < new_units_fill_; ++j)
      if (class_active_[new_units_[j]] == 1) conflict = fix_unit(new_units_[j]);
    if (conflict >= 0) return conflict;
  }
  return -1;
}

// Second look-ahead level below member x of a two-member class: a class d
// reduced by x's propagation to two possible vertices, both of which fail,
// makes x fail as well. Returns true when x fails (conflicts analysed).
bool clique_solver::second_level_fails(const log_mark& before_x) {
  const int end = reduced_fill_;
  for (int j = before_x.reduced; j < end; ++j) class_tested_[reduced_log_[j]] = 0;
  for (int j = before_x.reduced; j < end; ++j) {
    const int d = reduced_log_[j];
    if (class_tested_[d] || class_active_[d] != 1 || class_size_[d] != 2 ||
        has_possible_added_node(d))
      continue;
    class_tested_[d] = 1;
    bool every_member_fails = true;
    for (int i = 0; i < class_length_[d]; ++i) {
      const int y = members(d)[i];
      if (node_state_[y] != 1) continue;
      const log_mark before_y = save_logs();
      const int conflict = fix_and_propagate(y, d);
      if (conflict < 0) {
        undo_logs(before_y);
        every_member_fails = false;
        break;
      }
      class_involved_[d] = 1;
      collect_conflict(conflict);
      class_involved_[d] = 0;
      undo_logs(before_y);
    }
    if (every_member_fails) {
      collect_conflict(d);
      return true;
    }
  }
  return false;
}

// Step 3 of a member test: a class reduced to two possible members both of
// which fail (directly or through the second level) refutes m.
bool clique_solver::two_member_lookahead_fails() {
  const int end = reduced_fill_;
  for (int i = 0; i < end; ++i) lookahead_tested_[reduced_log_[i]] = 0;
  for (int i = 0; i < end; ++i) {
    const int c = reduced_log_[i];
    if (lookahead_tested_[c] || class_active_[c] != 1 || class_size_[c] != 2) continue;
    lookahead_tested_[c] = 1;
    const int reasons_before_c = reasons_fill_;
    bool every_member_fails = true;
    for (int j = 0; j < class_length_[c]; ++j) {
      const int x = members(c)[j];
      if (node_state_[x] != 1) continue;
      const log_mark before_x = save_logs();
      const int conflict = fix_and_propagate(x, c);
      bool fails;
      if (conflict >= 0) {
        collect_conflict(conflict);
        fails = true;
      } else {
        fails = second_level_fails(before_x);
      }
      undo_logs(before_x);
      if (!fails) {
        every_member_fails = false;
        break;
      }
    }
    if (every_member_fails) return true;
    reasons_fill_ = reasons_before_c;
  }
  return false;
}

// Tests member m of class k; true when m fails, with the conflicts it ran
// into added to reasons_. The logs are empty before and after.
bool clique_solver::member_fails(int m, int k) {
  const log_mark empty = save_logs();
  int conflict = fix_and_propagate(m, k);
  if (conflict < 0) conflict = propagate_initial_units();
  bool fails;
  if (conflict >= 0) {
    collect_conflict(conflict);
    fails = true;
  } else {
    fails = two_member_lookahead_fails();
  }
  undo_logs(empty);
  return fails;
}

// Opens class k = class_count_ and fills it, walking down from
// first_index_, with the marked vertices up to the first one adjacent to a
// member. Returns the position where the walk stopped (below `begin` when
// it ran off the segment).
int clique_solver::build_extra_class(int begin) {
  const int k = class_count_++;
  reserve_classes(class_count_);
  new_empty_class(k);
  class_size_[k] = 0;
  class_active_[k] = 1;
  class_used_[k] = 0;
  class_involved_[k] = 0;
  class_tested_[k] = 0;
  lookahead_tested_[k] = 0;
  extra_fill_ = 0;
  auto push_pair = [this](int a, int b) {
    if (extra_fill_ + 2 > static_cast<int>(extra_pairs_.size()))
      extra_pairs_.resize(2 * extra_pairs_.size() + 16);
    extra_pairs_[extra_fill_++] = a;
    extra_pairs_[extra_fill_++] = b;
  };
  int* cand = cand_.data();
  int p = first_index_;
  for (; p >= begin; --p) {
    if (cand[p] > 0) continue;
    const int u = -cand[p];
    if (adjacent_to_class(adjacent_.row(u), k)) break;
    append_member(k, u);
    class_of_[u] = k;
    member_stamp_[u] = cut_stamp_;
    node_state_[u] = 1;
    node_reason_[u] = -3;
    cand[p] = u;
    push_pair(u, p);
    ++class_size_[k];
  }
  if (class_size_[k] == 1) {
    // New single-member classes go first; the old front moves to the end.
    if (units_fill_ >= static_cast<int>(units_.size())) units_.resize(2 * units_.size() + 16);
    if (units_fill_ > 0) {
      units_[units_fill_++] = units_[0];
      units_[0] = k;
    } else {
      units_[units_fill_++] = k;
    }
  }
  if (extra_fill_ + 1 > static_cast<int>(extra_pairs_.size()))
    extra_pairs_.resize(2 * extra_pairs_.size() + 16);
  extra_pairs_[extra_fill_++] = -1;
  reasons_fill_ = 0;
  return p;
}

// Pays for the conflict set on reasons_ with a new added node.
void clique_solver::add_conflict_node() {
  const int a = added_node_;
  reserve_nodes(a);
  node_state_[a] = 1;
  node_reason_[a] = -3;
  added_node_set_[a] = conflict_fill_;
  auto push = [this](int c) {
    if (conflict_fill_ >= static_cast<int>(conflict_sets_.size()))
      conflict_sets_.resize(2 * conflict_sets_.size() + 16);
    conflict_sets_[conflict_fill_++] = c;
  };
  for (int i = 0; i < reasons_fill_; ++i) {
    const int c = reasons_[i];
    if (class_involved_[c]) continue;
    class_involved_[c] = 1;
    append_member(c, a);
    ++class_size_[c];
    push(c);
  }
  push(-1);
  for (int i = 0; i < reasons_fill_; ++i) {
    class_involved_[reasons_[i]] = 0;
    class_used_[reasons_[i]] = 0;
  }
  reasons_fill_ = 0;
  added_node_ = a + 1;
  reserve_logs(0);
}

void clique_solver::clear_segment_states(int begin, int top) {
  const int* cand = cand_.data();
  for (int p = top; p >= begin; --p) node_state_[std::abs(cand[p])] = 0;
}

// Branching order of a surviving node. Static: every vertex from
// first_index_ down is branched on in stored order. Dynamic (chosen once
// too few of them are marked): only the marked ones, and those above the
// coloured part get a bound that cannot prune them at once.
void clique_solver::choose_branching_order(int begin) {
  int* cand = cand_.data();
  if (static_ordering_ == 1) {
    int entries = 0, marked = 0;
    for (int p = first_index_; p >= begin; --p) {
      ++entries;
      if (cand[p] < 0) ++marked;
    }
    if (static_cast<double>(dynamic_ratio_) > static_cast<double>(marked) / entries) {
      static_ordering_ = 0;
    } else {
      for (int p = first_index_; p >= begin; --p)
        if (cand[p] > 0) cand[p] = -cand[p];
    }
  }
  if (static_ordering_ == 0) {
    const int bound = best_size_ + 1 - clique_fill_;
    for (int p = first_index_; p >= begin; --p)
      if (cand[p] < 0 && p > last_in_) bound_[p] = bound;
  }
}

// Two-member look-ahead below a member fix: every class reduced since log
// position `start` to at most two possible members has its vertices tested;
// one that fails is removed for the rest of the look-ahead. Returns a class
// shown unsatisfiable, or -1; leaves no trace.
int clique_solver::two_member_test(int start) {
  const log_mark saved = save_logs();
  uint8_t* tested = class_tested_.data();
  const int* reduced = reduced_log_.data();
  for (int i = start; i < saved.reduced; ++i) tested[reduced[i]] = 0;
  int result = -1;
  for (int i = start; result < 0 && i < reduced_fill_; ++i) {
    const int k = reduced_log_[i];
    if (class_active_[k] != 1 || class_tested_[k] || class_size_[k] > 2) continue;
    class_tested_[k] = 1;
    for (int j = 0; j < class_length_[k] && class_active_[k] == 1; ++j) {
      const int o = members(k)[j];
      if (o > n_ || node_state_[o] != 1) continue;
      if (quiet_look(1, o, k, 1)) {
        new_units_fill_ = 0;
        continue;
      }
      const log_mark before_o = save_logs();
      const int conflict = fix_and_propagate(o, k);
      undo_logs(before_o);
      if (conflict < 0) continue;
      remove_failed_member(o, k);
      if (class_size_[k] == 0) {
        result = k;
      } else if (class_size_[k] == 1 && propagate_single(k) >= 0) {
        result = k;
      }
      break;
    }
  }
  undo_logs(saved);
  new_units_fill_ = 0;
  return result;
}

// Whole-set test on the classes once the last extra class is built: every
// vertex member is tried (fix, propagate, two-member look-ahead); one that
// fails is removed for the rest of the test, and its class propagates when
// it drops to one member. Passes repeat while a pass removes more than one
// member. Returns 1 when the classes are shown inconsistent; leaves no
// trace.
int clique_solver::eliminate_failed_members() {
  int result = 0;
  for (;;) {
    int removed = 0;
    for (int n = class_count_ - 1; n >= 0 && result == 0; --n) {
      if (class_active_[n] != 1) continue;
      new_units_fill_ = 0;
      for (int j = 0; j < class_length_[n] && class_active_[n] == 1; ++j) {
        const int m = members(n)[j];
        if (m > n_ || node_state_[m] != 1) continue;
        if (quiet_look(0, m, n, 2)) {
          // The look-ahead would clear the marks of the touched classes
          // and find nothing to test.
          for (int i = 0; i < quiet_fill_; ++i) class_tested_[quiet_classes_[i]] = 0;
          new_units_fill_ = 0;
          continue;
        }
        const log_mark before_m = save_logs();
        int conflict = fix_and_propagate(m, n);
        if (conflict < 0) conflict = two_member_test(before_m.reduced);
        undo_logs(before_m);
        if (conflict < 0) continue;
        remove_failed_member(m, n);
        ++removed;
        if (class_size_[n] == 0) {
          result = 1;
        } else if (class_size_[n] == 1 && propagate_single(n) >= 0) {
          result = 1;
        }
        if (class_size_[n] <= 1) break;
      }
    }
    if (result != 0 || removed <= 1) break;
  }
  undo_logs({0, 0, 0});
  new_units_fill_ = 0;
  return result;
}

bool clique_solver::cut_by_failed_sets() {
  const int old_cut_satz = cut_satz_++;
  added_node_ = n_ + 1;
  conflict_fill_ = 0;
  units_fill_ = 0;
  for (int k = 0; k < class_count_; ++k) {
    class_active_[k] = 1;
    class_used_[k] = 0;
    class_involved_[k] = 0;
    if (class_size_[k] == 1) {
      if (units_fill_ >= static_cast<int>(units_.size())) units_.resize(2 * units_.size() + 16);
      units_[units_fill_++] = k;
    }
  }
  fixed_fill_ = passive_fill_ = reduced_fill_ = new_units_fill_ = 0;
  reasons_fill_ = 0;
  reserve_logs(0);

  const int begin = rollback_point_;
  const int top = cand_fill_ - 2;
  start_cut_lists(begin, top);
  int* cand = cand_.data();
  for (int p = top; p >= begin; --p) {
    if (cand[p] > 0) {
      node_state_[cand[p]] = 1;
      node_reason_[cand[p]] = -3;
      member_stamp_[cand[p]] = cut_stamp_;
    } else {
      node_state_[-cand[p]] = 0;
    }
  }

  bool node_cut = first_index_ < begin || cand[first_index_] == 0;
  while (!node_cut) {
    const int stop = build_extra_class(begin);
    const int k = class_count_ - 1;
    if (stop < begin && eliminate_failed_members() == 1) {
      first_index_ = begin - 1;
      node_cut = true;
      break;
    }
    int survivor = -1;
    for (int j = 0; j < class_length_[k]; ++j) {
      const int m = members(k)[j];
      if (node_state_[m] == 1 && !member_fails(m, k)) {
        survivor = m;
        break;
      }
    }
    if (survivor < 0) {
      add_conflict_node();
      first_index_ = stop;
      node_cut = stop < begin;
      continue;
    }

    // Members that joined k before the survivor failed on their own and are
    // no longer branched on; the survivor and the later ones are.
    int i = 0;
    while (extra_pairs_[i] != survivor) i += 2;
    first_index_ = extra_pairs_[i + 1];
    branching_point_ = first_index_ + 1;
    for (; extra_pairs_[i] != -1; i += 2) cand[extra_pairs_[i + 1]] = -extra_pairs_[i];
    cut_satz_ = old_cut_satz;
    choose_branching_order(begin);
    clear_segment_states(begin, top);
    return false;
  }

  clear_segment_states(begin, top);
  bound_[cursor_[cursor_fill_ - 1]] = max_classes_ + 1;
  return true;
}
