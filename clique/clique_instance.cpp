// Set-up of a solver: the tables sized to the instance, and the clique
// instance itself: the complement of the caller's graph when the caller
// asks for an independent set, the caller's graph when it asks for a clique.
//
// A maximum independent set of a graph is a maximum clique of its
// complement, so for independent sets the solver keeps the complement's
// adjacency as bit rows and searches it for a clique. Vertex i of the caller (from 0) is vertex i+1 of
// the instance until the ordering renumbers it.

#include <algorithm>
#include <cstdint>

#include "clique/clique_solver.h"

clique_solver::clique_solver(const std::vector<std::vector<int>>& adj,
                             clique_settings settings)
    : clique_solver(adj, clique_input::independent_sets, settings) {}

clique_solver::clique_solver(const std::vector<std::vector<int>>& adj, clique_input input,
                             clique_settings settings)
    : input_(adj), input_kind_(input), settings_(settings) {}

namespace {

template <class T>
void zeroed(std::vector<T>& table, size_t size) {
  table.assign(size, T(0));
}

}  // namespace

// Every table starts zero and every counter at its initial value, also when
// an interrupted set-up is started again. Vertex slots 0..n; node slots
// also hold the added nodes of the failed-set reasoning (at most one per
// candidate, and more on demand); class slots hold at most one class per
// candidate, and more on demand.
void clique_solver::size_tables(int n) {
  const size_t vertex_slots = static_cast<size_t>(n) + 1;
  const size_t node_slots = 2 * vertex_slots + 1;
  const size_t class_slots = vertex_slots + 1;

  n_ = n;
  edges_ = density_ = 0;
  adjacent_.assign(n + 1, n + 1);
  zeroed(degree_, vertex_slots);
  zeroed(active_degree_, vertex_slots);
  zeroed(none_degree_, vertex_slots);
  zeroed(neighbour_begin_, vertex_slots + 1);
  zeroed(other_begin_, vertex_slots + 1);
  neighbours_.clear();
  others_.clear();
  neighbour_lists_current_ = false;
  zeroed(new_old_, vertex_slots);
  zeroed(old_new_, vertex_slots);
  zeroed(node_state_, node_slots);
  zeroed(node_reason_, node_slots);
  zeroed(added_node_set_, node_slots);
  initial_clique_size_ = 0;
  subproblems_ = complement_searched_ = false;

  zeroed(cand_, 2 * vertex_slots + 2);
  zeroed(bound_, 2 * vertex_slots + 2);
  // A clique has at most n vertices, so at most n+1 levels are ever open.
  zeroed(cursor_, vertex_slots + 1);
  zeroed(first_level_position_, vertex_slots);
  zeroed(clique_, vertex_slots);
  zeroed(best_, vertex_slots);
  cand_fill_ = cursor_fill_ = clique_fill_ = 0;
  best_found_ = best_size_ = 0;
  branching_point_ = rollback_point_ = first_level_fill_ = 0;
  branchings_ = 0;
  backtracks_ = candidates_ = 0;
  cut_ver_ = cut_inc_ = cut_iset_ = cut_satz_ = 0;
  total_cut_ver_ = total_cut_inc_ = total_cut_iset_ = total_cut_satz_ = 0;
  static_ordering_ = 1;
  dynamic_ratio_ = 0.6f;
  search_started_ = search_finished_ = false;

  zeroed(sub_none_degree_, vertex_slots);
  zeroed(sub_begin_, vertex_slots);
  zeroed(sub_end_, vertex_slots);
  sub_others_.clear();

  class_pool_.clear();
  class_pool_fill_ = 0;
  zeroed(class_begin_, class_slots);
  zeroed(class_length_, class_slots);
  zeroed(class_capacity_, class_slots);
  zeroed(class_size_, class_slots);
  zeroed(class_of_, vertex_slots);
  zeroed(member_stamp_, vertex_slots);
  zeroed(class_active_, class_slots);
  zeroed(class_used_, class_slots);
  zeroed(class_tested_, class_slots);
  zeroed(class_involved_, class_slots);
  zeroed(lookahead_tested_, class_slots);
  class_count_ = max_classes_ = first_index_ = last_in_ = 0;
  sparse_graph_ = use_forbidden_ = false;
  colour_words_ = colour_word_begin_ = colour_word_end_ = 0;
  forbidden_.clear();
  members_bits_.clear();
  zeroed(coloured_stamp_, vertex_slots);
  colouring_stamp_ = 0;
  vertex_hits_ = member_hits_ = class_hits();
  zeroed(fit_colouring_, vertex_slots);
  zeroed(fit_class_, vertex_slots);
  zeroed(fit_version_, vertex_slots);
  zeroed(class_version_, class_slots);
  version_counter_ = 0;
  coloured_bits_.clear();

  zeroed(fixed_log_, node_slots);
  zeroed(passive_log_, class_slots);
  zeroed(reduced_log_, vertex_slots);
  zeroed(new_units_, class_slots);
  fixed_fill_ = passive_fill_ = reduced_fill_ = new_units_fill_ = 0;
  zeroed(segment_mark_, vertex_slots);
  zeroed(restricted_stamp_, vertex_slots);
  zeroed(restricted_begin_, vertex_slots);
  zeroed(restricted_length_, vertex_slots);
  zeroed(restricted_pool_, 4 * vertex_slots);
  zeroed(walk_scratch_, vertex_slots);
  walk_count_ = 0;
  restricted_fill_ = cut_stamp_ = 0;
  segments_by_number_ = false;
  segment_bits_.clear();
  list_order_.clear();
  rank_rows_stale_ = true;
  use_rank_rows_ = false;
  rank_rows_.release();
  zeroed(rank_of_, vertex_slots);
  zeroed(vertex_of_rank_, vertex_slots);
  segment_rank_bits_.clear();
  zeroed(quiet_mark_, class_slots);
  zeroed(quiet_left_, class_slots);
  zeroed(quiet_classes_, class_slots);
  quiet_stamp_ = quiet_fill_ = 0;
  quiet_records_[0] = quiet_records_[1] = quiet_record();

  zeroed(units_, class_slots);
  zeroed(reasons_, class_slots);
  zeroed(conflict_sets_, class_slots);
  zeroed(extra_pairs_, 2 * vertex_slots + 1);
  units_fill_ = reasons_fill_ = conflict_fill_ = extra_fill_ = 0;
  added_node_ = 0;
  use_instance_lists();
}

void clique_solver::reserve_candidates(int entries) {
  if (entries <= static_cast<int>(cand_.size())) return;
  const size_t size = std::max<size_t>(entries, 2 * cand_.size());
  cand_.resize(size);
  bound_.resize(size);
}

void clique_solver::reserve_nodes(int node) {
  if (node < static_cast<int>(node_state_.size())) return;
  const size_t size = std::max<size_t>(node + 1, 2 * node_state_.size());
  node_state_.resize(size);
  node_reason_.resize(size);
  added_node_set_.resize(size);
  fixed_log_.resize(size);
}

void clique_solver::reserve_classes(int classes) {
  if (classes <= static_cast<int>(class_size_.size())) return;
  const size_t size = std::max<size_t>(classes, 2 * class_size_.size());
  for (auto* table : {&class_begin_, &class_length_, &class_capacity_,
                      &class_size_})
    table->resize(size);
  for (auto* table : {&class_active_, &class_used_, &class_tested_,
                      &class_involved_, &lookahead_tested_})
    table->resize(size);
  passive_log_.resize(size);
  class_version_.resize(size);
  quiet_mark_.resize(size);
  quiet_left_.resize(size);
  quiet_classes_.resize(size);
  units_.resize(size);
  reasons_.resize(size);
}

// Vertices 1..n_ sorted by increasing key (values in 0..n_), ties by
// increasing number.
std::vector<int> clique_solver::vertices_by_key(const std::vector<int>& key) const {
  std::vector<int> first(n_ + 2, 0);
  for (int v = 1; v <= n_; ++v) ++first[key[v] + 1];
  for (int d = 1; d <= n_ + 1; ++d) first[d] += first[d - 1];
  std::vector<int> order(n_);
  for (int v = 1; v <= n_; ++v) order[first[key[v]]++] = v;
  return order;
}

// Loads the rows of the clique instance from the caller's lists and
// returns false on bad input. For an independent-set instance, adjacent
// means not adjacent in the caller's graph: row v starts all set and the
// bits of v and of its list are cleared. For a clique instance the bits of
// the list are set. Either way every bit that differs from the start is an
// entry of the list, so a repeated or self entry shows in the count of such
// bits; an entry outside 0..n-1 is caught before it is used. A pair counts
// as an edge when either of its arcs exists.
bool clique_solver::load_rows() {
  const int n = n_;
  const bool complement = input_kind_ == clique_input::independent_sets;
  int64_t listed = 0;
  for (const auto& list : input_) listed += static_cast<int64_t>(list.size());

  const int words = adjacent_.words();
  int64_t arcs = 0;
  for (int j = 0; j < n; ++j) {
    uint64_t* row = adjacent_.row(j + 1);
    if (complement) {
      set_bits_through(row, words, n);
      clear_bit(row, 0);
      clear_bit(row, j + 1);
    }
    for (int k : input_[j]) {
      if (k < 0 || k >= n || k == j) return false;
      if (complement)
        clear_bit(row, k + 1);
      else
        set_bit(row, k + 1);
    }
    for (int w = 0; w < words; ++w) arcs += __builtin_popcountll(row[w]);
  }
  const int64_t expected = complement ? static_cast<int64_t>(n) * (n - 1) - listed : listed;
  if (arcs != expected) return false;
  for (int j = 0; j < n; ++j)
    for (int k : input_[j]) {
      if (!complement)
        set_bit(adjacent_.row(k + 1), j + 1);
      else if (adjacent_.test(k + 1, j + 1))
        set_bit(adjacent_.row(j + 1), k + 1);
    }
  return true;
}

bool clique_solver::build_instance() {
  if (!load_rows()) return false;
  const int n = n_;
  const int words = adjacent_.words();
  int64_t degree_sum = 0;
  for (int v = 1; v <= n; ++v) {
    const uint64_t* row = adjacent_.row(v);
    int degree = 0;
    for (int w = 0; w < words; ++w) degree += __builtin_popcountll(row[w]);
    degree_[v] = degree;
    degree_sum += degree;
  }
  edges_ = static_cast<int>(degree_sum / 2);
  sparse_graph_ = graph_is_sparse(edges_);

  // Every non-neighbour list is sorted by increasing none_degree and every
  // neighbour list by decreasing degree; scanning the vertices once in each
  // of these two orders fills all lists already sorted. On sparse instances
  // the neighbour lists are filled the other way round, each vertex in that
  // order appended to the lists of its neighbours: the same lists, for the
  // cost of the edges rather than of all pairs.
  for (int v = 1; v <= n; ++v) none_degree_[v] = n - degree_[v] - 1;
  std::vector<int> by_degree = vertices_by_key(degree_);
  std::reverse(by_degree.begin(), by_degree.end());
  keep_non_neighbour_lists_ = needs_non_neighbour_lists();
  for (int j = 1; j <= n; ++j) {
    node_state_[j] = 1;
    active_degree_[j] = degree_[j];
    neighbour_begin_[j + 1] = neighbour_begin_[j] + degree_[j];
  }
  neighbours_.resize(static_cast<size_t>(degree_sum));
  if (4 * degree_sum < static_cast<int64_t>(n) * n) {
    std::vector<int> fill(neighbour_begin_.begin(), neighbour_begin_.end() - 1);
    for (int k : by_degree) {
      const uint64_t* row = adjacent_.row(k);
      for (int w = 0; w < words; ++w)
        for (uint64_t bits = row[w]; bits != 0; bits &= bits - 1)
          neighbours_[fill[w * 64 + __builtin_ctzll(bits)]++] = k;
    }
  } else {
    for (int j = 1; j <= n; ++j) {
      const uint64_t* row = adjacent_.row(j);
      int fill = neighbour_begin_[j];
      for (int k : by_degree)
        if (bit_is_set(row, k)) neighbours_[fill++] = k;
    }
  }
  if (keep_non_neighbour_lists_) {
    const std::vector<int> by_none_degree = vertices_by_key(none_degree_);
    others_.reserve(static_cast<size_t>(n) * n - degree_sum - n);
    for (int j = 1; j <= n; ++j) {
      const uint64_t* row = adjacent_.row(j);
      other_begin_[j] = static_cast<int>(others_.size());
      for (int k : by_none_degree)
        if (!bit_is_set(row, k) && k != j) others_.push_back(k);
    }
  }
  other_begin_[n + 1] = static_cast<int>(others_.size());
  neighbour_lists_current_ = true;
  use_instance_lists();
  return true;
}

// The non-neighbour lists serve the failed-set reasoning, the subproblems
// of dense instances, the counting colouring of very dense ones and the
// independent-set ordering (as the complement's neighbour lists). A sparse
// instance searched without the failed-set reasoning uses none of them, and
// goes without: they would take n^2 entries.
bool clique_solver::needs_non_neighbour_lists() const {
  if (settings_.failed_set_cut || settings_.ordering == clique_ordering::independent_sets)
    return true;
  return 2 * static_cast<int64_t>(edges_) * 100 >= kSubproblemDensity * static_cast<int64_t>(n_) * (n_ - 1);
}

// Below 85% of the pairs a colour class scan tests several members per
// class, so forbidden rows pay for themselves (measured on random graphs:
// at 80% they win by a sixth, at 90% counting non-neighbours wins).
bool clique_solver::graph_is_sparse(int64_t edges) const {
  return edges * 40 < static_cast<int64_t>(17) * n_ * (n_ - 1);
}

// Builds the instance and chooses and applies the ordering. Returns false
// when an interrupt stopped the ordering; the next call starts afresh.
bool clique_solver::prepare() {
  size_tables(static_cast<int>(input_.size()));
  if (!build_instance()) {
    setup_ = setup::bad_input;
    return true;
  }
  search_initial_clique();
  density_ = n_ < 2 ? 0
                    : static_cast<int>(static_cast<int64_t>(edges_) * 200 /
                                       (static_cast<int64_t>(n_) * (n_ - 1)));
  if (!choose_ordering()) return false;
  best_size_ = best_found_ = 0;
  renumber();
  setup_ = setup::done;
  return true;
}
