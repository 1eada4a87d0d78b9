#pragma once

// What the weighted strategy knows, and the methods it takes turns with:
// the weighted forms of the local search, branch-and-reduce, the clique
// solver and the clique cover bound. Weights are counted as sets of the
// kernel: a method on the graph before the reductions counts its sets
// through the instance's offset.

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "branch_and_reduce/weighted_search.h"
#include "clique/weighted_clique_solver.h"
#include "ils/weighted_local_search.h"
#include "solver/exact_method.h"
#include "solver/partition_maxsat.h"
#include "solver/resumable_method.h"
#include "solver/weighted_instance.h"
#include "support/mis_config.h"

struct weighted_best {
  int64_t kernel_weight = 0;       // of the best set known
  std::vector<bool> kernel_set;    // the best set, when it is a kernel set
  std::vector<bool> graph_set;     // the best set, when it is a set of the graph
  int64_t upper_bound = INT64_MAX; // no kernel set is heavier (proven)

  bool proven() const { return kernel_weight >= upper_bound; }
  void improve_kernel(int64_t weight, std::vector<bool> set) {
    kernel_weight = weight;
    kernel_set = std::move(set);
    graph_set.clear();
  }
  void improve_graph(int64_t weight, std::vector<bool> set) {
    kernel_weight = weight;
    graph_set = std::move(set);
    kernel_set.clear();
  }
  void bound(int64_t upper) {
    if (upper < upper_bound) upper_bound = upper;
  }
};

class weighted_method : public watched_method {
 public:
  virtual ~weighted_method() = default;
  virtual const char* name() const = 0;
  // Continues for `effort` more units of the method's own measure, from
  // what `best` holds, leaving its improvements there.
  virtual method_state run(long long effort, weighted_best& best) = 0;
  virtual long long effort_spent() const = 0;
};

// The local search on the kernel; `effort` is a number of iterations.
class weighted_local_search_method : public weighted_method {
 public:
  weighted_local_search_method(const weighted_instance& instance, const MISConfig& config);
  const char* name() const override { return "weighted local search"; }
  method_state run(long long effort, weighted_best& best) override;
  long long effort_spent() const override { return spent_; }

 private:
  weighted_local_search search_;
  unsigned int first_iterations_;
  long long spent_ = 0;
};

// What a search paused between turns shares with the strategy: the best
// answer known (during a turn), the effort of a turn, and how it ended.
struct paused_search {
  weighted_best* best = nullptr;
  long long allotment = 0, spent = 0;
  bool proven = false, cancelled = false;

  // One turn: resumes the search for `effort` units with `current`.
  method_state run(resumable_method& runner, long long effort, weighted_best& current);
};

// Branch-and-reduce on the kernel: one search for the whole run, paused at
// the end of every turn. It looks for a set heavier than the best known
// when it starts; its proof is final either way.
class weighted_bnr_method : public weighted_method {
 public:
  explicit weighted_bnr_method(const weighted_instance& instance);
  ~weighted_bnr_method() override;
  const char* name() const override { return "weighted branch-and-reduce"; }
  method_state run(long long effort, weighted_best& best) override { return turn_.run(runner_, effort, best); }
  long long effort_spent() const override { return turn_.spent; }

 private:
  void search(resumable_method& self);

  const weighted_instance& instance_;
  paused_search turn_;
  resumable_method runner_;  // last: destroyed first
};

// The maximum-weight clique solver on the complement, on the kernel or on
// the graph before the reductions (`graph`, with its weights). Bounds from
// other methods reach it between turns.
class weighted_clique_method : public weighted_method {
 public:
  weighted_clique_method(const weighted_instance& instance, const std::vector<std::vector<int>>* graph,
                         const vertex_weights* graph_weights);
  ~weighted_clique_method() override;
  const char* name() const override {
    return graph_ ? "weighted clique solver on the graph" : "weighted clique solver on the kernel";
  }
  method_state run(long long effort, weighted_best& best) override { return turn_.run(runner_, effort, best); }
  long long effort_spent() const override { return turn_.spent; }

 private:
  void search(resumable_method& self);
  int64_t kernel_weight_of(int64_t weight) const { return graph_ ? weight - instance_.offset() : weight; }
  int64_t own_weight_of(int64_t kernel_weight) const {
    return graph_ ? kernel_weight + instance_.offset() : kernel_weight;
  }
  void give_results(const weighted_clique_solver& solver);

  const weighted_instance& instance_;
  const std::vector<std::vector<int>>* graph_;
  const vertex_weights* graph_weights_;
  int64_t reported_ = -1;
  paused_search turn_;
  resumable_method runner_;  // last: destroyed first
};

// The clique partition bound: a greedy partition of the kernel into
// cliques bounds every set by the sum of the cliques' heaviest vertices.
// A set that meets the bound takes a heaviest vertex of every clique, so
// the MaxSAT search over the partition (partition_maxsat) runs on the graph
// of those vertices, with their cliques: a set of it that meets every
// clique is a maximum set of the kernel. Every clique the search proves
// missed costs a set of the kernel at least that clique's gap, the weight
// its heaviest vertices have over its next lighter one (all of its weight
// when there is none), so k cliques proven missed lower the bound by the k
// smallest gaps. The search runs on a thread of its own that takes turns
// with the caller, as the unweighted clique cover search does.
class weighted_clique_cover_method : public weighted_method, private maxsat_listener {
 public:
  explicit weighted_clique_cover_method(const weighted_instance& instance);
  ~weighted_clique_cover_method() override;
  const char* name() const override { return "weighted clique cover search"; }
  method_state run(long long effort, weighted_best& best) override;
  long long effort_spent() const override { return spent_; }

 private:
  bool partition();
  void search(resumable_method& self);
  // Pauses when the turn's budget is spent; false when the search must end.
  bool checkpoint();
  bool keep_going(long long work) override;
  void raised_lower_bound(int unmet) override;
  void found_set(const std::vector<int>& set) override;

  const weighted_instance& instance_;
  bool partitioned_ = false;
  int64_t bound_ = 0;
  std::vector<int> heaviest_;                    // kernel vertex of each vertex searched
  std::vector<std::vector<int>> heaviest_lists_; // the graph they induce
  std::vector<std::vector<int>> cliques_;        // its partition
  std::vector<int64_t> smallest_gaps_;           // sums of the k smallest gaps, k = 0, 1, ...
  std::unique_ptr<partition_maxsat> maxsat_;

  // Exchanged at every hand-over; the two sides never run at once.
  resumable_method* self_ = nullptr;
  weighted_best* best_ = nullptr;
  long long spent_ = 0, turn_end_ = 0;
  bool cancelled_ = false;
  resumable_method runner_;  // last: destroyed first
};
