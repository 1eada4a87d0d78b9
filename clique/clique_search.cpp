// Branch-and-bound search for a maximum clique, without recursion, and the
// solver's entry.
//
// cand_ holds one segment per open node, each ended by a 0 entry; cursor_
// holds per level one more than the position of the next entry to examine,
// and entries are examined from high positions to low ones. At the first
// level every vertex is branched on and its child takes only the vertices
// after it; deeper, only the entries the cuts marked negative are branched
// on, and a branched entry turns positive so that later siblings include
// it. Every clique that beats the best contains a marked vertex of each
// node on its way (the colouring and failed-set cuts guarantee it), so the
// search misses none. Back-tracking is a reset of the fill count.
//
// All of the search's state lives in the stacks, so a search stopped by its
// budget or an interrupt continues from the same point when it is run
// again, and ends as one uninterrupted run would have.

#include "clique/clique_solver.h"

void clique_solver::start_search() {
  cut_ver_ = cut_inc_ = cut_iset_ = cut_satz_ = 0;
  total_cut_ver_ = total_cut_inc_ = total_cut_iset_ = total_cut_satz_ = 0;
  backtracks_ = 0;
  branchings_ = 0;
  work_ = 0;
  const int N = cand_fill_;
  first_level_fill_ = N;
  clique_fill_ = 0;
  rollback_point_ = 0;
  cursor_fill_ = 1;
  cursor_[0] = N - 1;
  std::fill(first_level_position_.begin(), first_level_position_.end(), -1);
  for (int p = 0; p < N - 1; ++p) {
    bound_[p] = n_;
    node_state_[cand_[p]] = 0;
    first_level_position_[cand_[p]] = p;
  }
}

// The bound copied into a marked entry holds for cliques made of it and
// entries above it. A marked entry with a coloured entry below it will also
// meet that one in its child, so it gets a bound that cannot prune it. The
// failed-set cut does this itself; without it, this is done here.
void clique_solver::unbound_marked_above_coloured() {
  const int bound = best_size_ + 1 - clique_fill_;
  for (int p = first_index_; p > last_in_ && p >= rollback_point_; --p)
    if (cand_[p] < 0) bound_[p] = bound;
}

// Runs the three cuts in order; true when one of them cut the node.
bool clique_solver::node_is_cut() {
  rollback_point_ = cand_fill_;
  if (cut_by_incremental_bound() || cut_by_colouring()) {
    cand_fill_ = rollback_point_;
    return true;
  }
  if (!settings_.failed_set_cut) {
    unbound_marked_above_coloured();
    return false;
  }
  if (cut_by_failed_sets()) {
    cand_fill_ = rollback_point_;
    return true;
  }
  return false;
}

// Runs until the first level is exhausted, `backtrack_limit` (if above 0)
// exhausted nodes, more than `budget` (if not negative) branchings, more
// than `effort_budget` (if not negative) effort, or an interrupt. Budgets
// and interrupt are tested before an entry is examined and leave the cursor
// on it.
clique_solver::search_end clique_solver::run_search(int backtrack_limit, int64_t budget,
                                                    int64_t effort_budget) {
  for (;;) {
    const int d = cursor_[cursor_fill_ - 1];
    if (d <= 0) return search_end::exhausted;
    if (budget >= 0 && branchings_ > budget) return search_end::budget_spent;
    if (effort_budget >= 0 && effort() > effort_budget) return search_end::budget_spent;
    if (stop_requested(stop_)) return search_end::interrupted;
    const int p = d - 1;
    cursor_[cursor_fill_ - 1] = p;
    int e = cand_[p];
    const int s = clique_fill_;
    if (s == 0) static_ordering_ = 1;
    if (s > 0 && e > 0) continue;

    if (e == 0) {
      // The node's segment is exhausted: back to its parent, whose branched
      // vertex is now bounded by the best size.
      cand_fill_ = d;
      --cursor_fill_;
      --clique_fill_;
      bound_[cursor_[cursor_fill_ - 1]] = best_size_ - clique_fill_;
      if (backtrack_limit > 0 && ++backtracks_ > backtrack_limit)
        return search_end::backtrack_limit;
      continue;
    }

    ++branchings_;
    if (e < 0) {
      e = -e;
      cand_[p] = e;
    }
    if (bound_[p] <= best_size_ - s) {
      ++cut_ver_;
      continue;
    }
    if (node_is_cut()) continue;

    clique_[s] = e;
    ++clique_fill_;
    cursor_[cursor_fill_++] = branching_point_;
  }
}

clique_result clique_solver::solve(const clique_limits& limits) {
  clique_result result;
  stop_ = limits.stop;
  if (setup_ == setup::not_done && !prepare()) {
    result.status = clique_status::interrupted;
    return result;
  }
  if (setup_ == setup::bad_input) {
    result.status = clique_status::bad_input;
    return result;
  }
  if (limits.known_size > best_size_) best_size_ = limits.known_size;
  if (!search_started_) {
    start_search();
    search_started_ = true;
  }
  if (!search_finished_) {
    const search_end end = run_search(0, limits.branch_budget, limits.effort_budget);
    search_finished_ = end == search_end::exhausted;
    if (end == search_end::budget_spent) result.status = clique_status::budget_spent;
    if (end == search_end::interrupted) result.status = clique_status::interrupted;
  }
  for (int i = 0; i < best_found_; ++i) result.vertices.push_back(new_old_[best_[i]] - 1);
  result.branchings = branchings_;
  result.effort = effort();
  return result;
}

clique_statistics clique_solver::statistics() const {
  clique_statistics figures;
  figures.branchings = branchings_;
  figures.best_size = best_size_;
  figures.vertex_cuts = total_cut_ver_ + cut_ver_;
  figures.incremental_cuts = total_cut_inc_ + cut_inc_;
  figures.colouring_cuts = total_cut_iset_ + cut_iset_;
  figures.failed_set_cuts = total_cut_satz_ + cut_satz_;
  return figures;
}
