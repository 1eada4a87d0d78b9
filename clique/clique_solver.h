#pragma once

// Exact maximum clique of a small graph by a branch-and-bound search with
// an incremental bound, a colouring bound and failed-set reasoning over the
// colour classes; or a maximum independent set, found as a maximum clique of
// the complement.
//
// One solver object holds one instance and everything its search needs;
// tables are sized to the instance when the object prepares its first
// search and released with the object, so two solvers can live side by
// side. The search runs in rounds: `solve` continues where the last call
// stopped, and a call with a larger branch budget ends exactly as one call
// with that budget would have. Nothing is written to standard output or
// standard error; every outcome is a status.
//
// The header is the table of contents: each group of members names the
// file that implements it.

#include <cstdint>
#include <vector>

#include "clique/bit_rows.h"
#include "support/progress.h"
#include "support/stop_token.h"

// What the caller's lists describe, and so what the solver looks for.
enum class clique_input {
  independent_sets,  // a graph whose maximum independent set is sought:
                     // the solver searches its complement
  cliques            // a graph whose maximum clique is sought, as it is
};

enum class clique_status {
  optimal,       // no set is larger than the best size reached
  budget_spent,  // the branch budget ran out; the set is valid, not proven
  interrupted,   // the stop token was set; the set is valid
  bad_input      // the lists repeat a vertex, name their own vertex or one
                 // outside 0..n-1
};

struct clique_limits {
  // The search gives up once it has made more than this many branchings,
  // counted over every call on the same solver. Negative: no budget.
  int64_t branch_budget = -1;
  // The same in effort units (see clique_solver::effort), which follow the
  // time the search takes more closely than its branchings do: a branching
  // can cost a few array entries or a pass over thousands of them.
  // Negative: no budget.
  int64_t effort_budget = -1;
  // Size of a set known from elsewhere: the search only looks
  // for a strictly larger one. 0 leaves the search as it is without one.
  int known_size = 0;
  // The token that stops the search (null: only the budgets do).
  const stop_token* stop = nullptr;
  // Where a search that reports progress writes its lines (null: nowhere).
  progress_log* progress = nullptr;
};

struct clique_result {
  clique_status status = clique_status::optimal;
  // The largest set the search found (a clique, or an independent set of
  // the lists for clique_input::independent_sets), caller's vertex numbers
  // (from 0) in the order the search added them. Empty when it found none
  // larger than the known size, and on bad input.
  std::vector<int> vertices;
  int64_t branchings = 0;  // made so far by the search, over every call
  int64_t effort = 0;      // spent so far, over every call
};

// Figures of the search: with the branchings, a fingerprint of the whole
// search, which a change meant only for speed must leave as it is.
struct clique_statistics {
  int64_t branchings = 0;
  int best_size = 0;  // the best clique size reached (or the known size)
  int64_t vertex_cuts = 0;
  int64_t incremental_cuts = 0;
  int64_t colouring_cuts = 0;
  int64_t failed_set_cuts = 0;
};

enum class clique_ordering {
  by_density,            // independent-set ordering on dense instances
  smallest_degree_last,  // always the smallest-degree-last ordering
  independent_sets       // always try the independent-set ordering first
};

// Switches for tests and benchmarks; the defaults are the solver.
struct clique_settings {
  bool failed_set_cut = true;
  clique_ordering ordering = clique_ordering::by_density;
};

class clique_solver {
 public:
  // `adj`: one list per vertex of the independent-set instance, vertices
  // numbered from 0, every edge in both lists. The lists are copied.
  explicit clique_solver(const std::vector<std::vector<int>>& adj,
                         clique_settings settings = {});
  // The same for the graph `input` says; for cliques an edge may be listed
  // at one end only.
  clique_solver(const std::vector<std::vector<int>>& adj, clique_input input,
                clique_settings settings = {});
  clique_solver(const clique_solver&) = delete;
  clique_solver& operator=(const clique_solver&) = delete;

  // Runs (or continues) the search within `limits`. A known size larger
  // than the best size reached so far raises it, also between rounds.
  clique_result solve(const clique_limits& limits = {});
  clique_statistics statistics() const;
  // First-level branches of the search not yet finished, one of them
  // perhaps under way; -1 before the search has started. The search takes
  // them one after another, so the count measures its progress.
  int first_level_left() const { return search_started_ ? cursor_[0] : -1; }

 private:
  // Outcomes of one run of the search loop.
  enum class search_end { exhausted, backtrack_limit, budget_spent, interrupted };
  enum class ordering_end { accepted, rejected, interrupted };
  enum class setup { not_done, done, bad_input };

  struct log_mark {
    int fixed, passive, reduced;
  };

  // -------------------------------------------------------------------
  // Input and set-up: clique_instance.cpp
  // -------------------------------------------------------------------
  std::vector<std::vector<int>> input_;
  clique_input input_kind_;
  clique_settings settings_;
  setup setup_ = setup::not_done;

  bool prepare();  // false when interrupted; sets setup_ otherwise
  void size_tables(int n);
  bool load_rows();
  bool build_instance();
  void reserve_candidates(int entries);
  void reserve_nodes(int node);
  void reserve_classes(int classes);
  std::vector<int> vertices_by_key(const std::vector<int>& key) const;

  // Instance. Vertices are numbered 1..n_ (slot 0 unused); after
  // `renumber` they carry their final numbers, position + 1 in the chosen
  // ordering. Added nodes of the failed-set reasoning are numbered above
  // n_. Lists are stored flat: the list of v is list[begin[v] .. begin[v+1]).
  int n_ = 0;
  int edges_ = 0;
  int density_ = 0;         // edge density in whole percent
  bit_rows adjacent_;       // row v, bit w: v and w adjacent
  std::vector<int> degree_;          // in the clique instance, fixed
  std::vector<int> active_degree_;   // scratch of the orderings
  std::vector<int> none_degree_;     // non-neighbours (itself excluded)
  // Neighbours by decreasing degree, ties by decreasing number, in instance
  // numbers: read by the orderings and, while they are current (until the
  // renumbering), by the incremental bound.
  std::vector<int> neighbour_begin_, neighbours_;
  bool neighbour_lists_current_ = false;
  // Non-neighbours by increasing none_degree, ties by increasing number.
  std::vector<int> other_begin_, others_;
  std::vector<int> new_old_;   // final number -> instance number
  std::vector<int> old_new_;   // instance number -> final number
  std::vector<uint8_t> node_state_;  // 1 possible, 0 removed, 2 fixed,
                                     // 255 placed by the ordering
  int initial_clique_size_ = 0;      // greedy clique, the orderings' yardstick
  bool subproblems_ = false;         // first-level nodes open subproblems
  static constexpr int kSubproblemDensity = 49;  // from this density in percent
  bool keep_non_neighbour_lists_ = true;  // others_ is built and kept
  bool needs_non_neighbour_lists() const;
  bool complement_searched_ = false;  // the instance is switched to its complement
  bool graph_is_sparse(int64_t edges) const;

  // -------------------------------------------------------------------
  // Initial clique, orderings and renumbering: clique_ordering.cpp
  // -------------------------------------------------------------------
  void search_initial_clique();
  bool choose_ordering();  // false when interrupted
  void sort_by_active_degree();
  ordering_end sort_by_maxiset(int parity);
  void switch_to_complement();
  std::vector<int> complement_start_order();
  bool class_before(int a, int b) const;
  void order_by_classes(const std::vector<int>& sets);
  void renumber();
  void renumber_rows_and_non_neighbours();
  void renumber_rows_from_neighbours();

  // -------------------------------------------------------------------
  // Branching search: clique_search.cpp
  // -------------------------------------------------------------------
  // The segment stack: one segment per open node, each ended by a 0 entry;
  // a negative entry must be branched on. bound_ is parallel to it.
  std::vector<int> cand_;
  std::vector<int> bound_;
  int cand_fill_ = 0;
  std::vector<int> cursor_;  // per level: one above the next entry to examine
  int cursor_fill_ = 0;
  std::vector<int> clique_;  // the clique being built (final numbers)
  int clique_fill_ = 0;
  std::vector<int> best_;    // best clique found (final numbers)
  int best_found_ = 0;       // its size
  int best_size_ = 0;        // size to beat: best found or known size
  int branching_point_ = 0;
  int rollback_point_ = 0;
  int first_level_fill_ = 0;
  std::vector<int> first_level_position_;  // of each vertex, -1 if none
  int64_t branchings_ = 0;
  // Entries of candidate segments and non-neighbour lists the cuts and the
  // propagation scanned: with the branchings, the search's effort.
  int64_t work_ = 0;
  static constexpr int64_t kWorkPerEffortUnit = 256;
  int64_t effort() const { return branchings_ + work_ / kWorkPerEffortUnit; }
  int backtracks_ = 0;
  int candidates_ = 0;       // size of the segment built last
  int cut_ver_ = 0, cut_inc_ = 0, cut_iset_ = 0, cut_satz_ = 0;
  int64_t total_cut_ver_ = 0, total_cut_inc_ = 0, total_cut_iset_ = 0,
          total_cut_satz_ = 0;
  int static_ordering_ = 1;
  float dynamic_ratio_ = 0.6f;
  bool search_started_ = false;
  bool search_finished_ = false;
  const stop_token* stop_ = nullptr;  // of the running solve call

  void start_search();
  search_end run_search(int backtrack_limit, int64_t budget, int64_t effort_budget = -1);
  bool node_is_cut();
  void unbound_marked_above_coloured();

  // -------------------------------------------------------------------
  // Incremental bound, improvements, subproblems: clique_incremental_bound.cpp
  // -------------------------------------------------------------------
  // The non-neighbour lists and counts the failed-set reasoning walks: the
  // whole instance's, or those of the open first-level subproblem, which
  // count only non-neighbours inside the subproblem. Vertices keep their
  // final numbers inside a subproblem.
  const int* cur_none_degree_ = nullptr;
  const int* cur_other_begin_ = nullptr;  // list of v: [begin[v], end[v])
  const int* cur_other_end_ = nullptr;
  const int* cur_others_ = nullptr;
  std::vector<int> sub_none_degree_, sub_begin_, sub_end_, sub_others_;

  bool cut_by_incremental_bound();
  int take_later_neighbours(int v, int c, int* largest_bound);
  int segment_begin(int c) const;
  void record_improvement(int v, int s);
  void open_subproblem(int first, int count);
  void use_instance_lists();

  // -------------------------------------------------------------------
  // Colour classes and the colouring bound: clique_colouring.cpp
  // -------------------------------------------------------------------
  // Class k's members (vertices and added nodes) are
  // class_pool_[class_begin_[k] .. + class_length_[k]), in the order they
  // joined; class_size_ counts them while colouring and their possible
  // members during the failed-set reasoning.
  std::vector<int> class_pool_;
  int class_pool_fill_ = 0;
  std::vector<int> class_begin_, class_length_, class_capacity_;
  std::vector<int> class_size_;
  std::vector<int> class_of_;        // class of each vertex
  std::vector<uint8_t> class_active_;  // 1, or one of the two below
  static constexpr uint8_t kSatisfiedByVertex = 0;
  static constexpr uint8_t kSatisfiedByAddedNode = 2;
  std::vector<int> member_stamp_;  // cut_stamp_ once a vertex is in a class
  std::vector<uint8_t> class_used_;      // took part in a conflict
  std::vector<uint8_t> class_tested_;    // marks of the two-member tests
  std::vector<uint8_t> class_involved_;  // marks of conflict analysis
  std::vector<uint8_t> lookahead_tested_;  // marks of the member look-ahead
  int class_count_ = 0;
  int max_classes_ = 0;  // classes a clique must beat: best - s - 1
  int first_index_ = 0;  // highest uncoloured position of the segment
  int last_in_ = 0;      // lowest coloured position

  // Colouring scratch. On sparse graphs each class keeps the union of its
  // members' rows and a row of its members (colour_words_ words each).
  struct class_hits {  // per class, a count under a stamp
    std::vector<int> stamp, count;
    int counter = 0;
  };
  bool sparse_graph_ = false;  // the graph searched has density below 85%
  bool use_forbidden_ = false;
  int colour_words_ = 0;  // words of a row
  // Words [begin, end) of the rows hold every vertex of the segment being
  // coloured; the row operations of the colouring touch only those.
  int colour_word_begin_ = 0, colour_word_end_ = 0;
  void set_colour_word_range(int begin, int top);
  std::vector<uint64_t> forbidden_, members_bits_;
  std::vector<int> coloured_stamp_;  // of each vertex, this colouring's
  std::vector<uint64_t> coloured_bits_;
  int colouring_stamp_ = 0;
  class_hits vertex_hits_, member_hits_;
  // Remembered later fits of class members (later_fitting_class).
  std::vector<int> fit_colouring_, fit_class_;
  std::vector<uint64_t> fit_version_, class_version_;
  uint64_t version_counter_ = 0;
  int later_fitting_class(int w, int j, int count);

  bool cut_by_colouring();
  bool recolour(int u, int count);
  bool counts_hits(int u, int after, int limit) const {
    return cur_none_degree_[u] < limit - after;
  }
  int count_hits(int u, int after, int limit, class_hits& hits);
  int first_fitting_class(int u, int after, int limit, class_hits& hits);
  int conflicts_with_class(int u, int j, int* slot) const;
  void replace_member(int j, int slot, int u);
  uint64_t* forbidden_row(int k) { return forbidden_.data() + static_cast<size_t>(k) * colour_words_; }
  uint64_t* member_row(int k) { return members_bits_.data() + static_cast<size_t>(k) * colour_words_; }
  const uint64_t* member_row(int k) const {
    return members_bits_.data() + static_cast<size_t>(k) * colour_words_;
  }
  bool adjacent_to_class(const uint64_t* row, int k) const;
  void open_class(int k, int u);
  void colour_into(int k, int u);
  void new_empty_class(int k);
  void append_member(int k, int v);
  int* members(int k) { return class_pool_.data() + class_begin_[k]; }
  const int* members(int k) const { return class_pool_.data() + class_begin_[k]; }

  // -------------------------------------------------------------------
  // Restricted non-neighbour lists of a cut: clique_restricted_lists.cpp
  // -------------------------------------------------------------------
  std::vector<int> segment_mark_;  // cut_stamp_ on the cut's segment
  std::vector<int> restricted_stamp_, restricted_begin_, restricted_length_;
  std::vector<int> restricted_pool_;
  int restricted_fill_ = 0;
  int cut_stamp_ = 0;
  bool segments_by_number_ = false;  // true after the renumbering
  std::vector<uint64_t> segment_bits_;
  // The current lists as rows of bits over list positions.
  std::vector<int> list_order_;  // the lists' order; empty when not kept
  bool rank_rows_stale_ = true;
  bool use_rank_rows_ = false;
  bit_rows rank_rows_;
  std::vector<int> rank_of_, vertex_of_rank_;
  std::vector<uint64_t> segment_rank_bits_;

  void build_rank_rows();
  void start_cut_lists(int begin, int top);
  int build_restricted_list(int node);

  // -------------------------------------------------------------------
  // Propagation over the classes and its logs: clique_propagation.cpp
  // -------------------------------------------------------------------
  std::vector<int> fixed_log_;    // vertices whose state changed
  int fixed_fill_ = 0;
  std::vector<int> passive_log_;  // classes made passive
  int passive_fill_ = 0;
  std::vector<int> reduced_log_;  // one class per decrement
  int reduced_fill_ = 0;
  std::vector<int> new_units_;    // classes left with one member
  int new_units_fill_ = 0;
  std::vector<int> node_reason_;  // class whose fixing removed a vertex
  // Counts of a read-only look at a fix (fix_is_quiet), and how often the
  // look has found a quiet fix lately, per look (0: whole-set probes, 1:
  // two-member probes); it is only tried while more than a third of the
  // recent tries succeed.
  std::vector<int> quiet_mark_, quiet_left_, quiet_classes_;
  int quiet_stamp_ = 0, quiet_fill_ = 0;
  struct quiet_record {
    int tries = 0, hits = 0, skipped = 0;
  };
  quiet_record quiet_records_[2];

  std::vector<int> walk_scratch_;  // entries_to_walk, one per vertex
  int walk_count_ = 0;
  const int* entries_to_walk(int node);
  int fix_vertex(int node, int k);
  int fix_added_node(int node, int k);
  int fix_member(int x, int k) { return x > n_ ? fix_added_node(x, k) : fix_vertex(x, k); }
  bool fix_is_quiet(int node, int k, int keep);
  bool worth_a_quiet_look(int which) const {
    const quiet_record& r = quiet_records_[which];
    return r.tries < 64 || 3 * r.hits > r.tries;
  }
  bool quiet_look(int which, int node, int k, int keep);
  int fix_unit(int k);
  int first_possible_member(int k) const;
  int fix_and_propagate(int x, int k);
  int propagate_units();
  int propagate_single(int k);
  void remove_failed_member(int x, int k);
  void collect_conflict(int k);
  log_mark save_logs() const { return {fixed_fill_, passive_fill_, reduced_fill_}; }
  void undo_logs(const log_mark& mark);
  void reserve_logs(int more);

  // -------------------------------------------------------------------
  // Failed-set reasoning: clique_failed_set.cpp
  // -------------------------------------------------------------------
  std::vector<int> units_;        // classes single when the cut began
  int units_fill_ = 0;
  std::vector<int> reasons_;      // classes of the conflicts being collected
  int reasons_fill_ = 0;
  std::vector<int> conflict_sets_;  // per added node its classes, -1 ended
  int conflict_fill_ = 0;
  std::vector<int> added_node_set_;  // start of an added node's classes
  int added_node_ = 0;              // number of the next added node
  std::vector<int> extra_pairs_;    // (vertex, position) of the class built
  int extra_fill_ = 0;

  bool cut_by_failed_sets();
  int build_extra_class(int begin);
  void add_conflict_node();
  bool member_fails(int m, int k);
  int propagate_initial_units();
  bool two_member_lookahead_fails();
  bool second_level_fails(const log_mark& before_x);
  bool has_possible_added_node(int k) const;
  int eliminate_failed_members();
  int two_member_test(int start);
  void choose_branching_order(int begin);
  void clear_segment_states(int begin, int top);
};
