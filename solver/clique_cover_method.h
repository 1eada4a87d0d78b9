#pragma once

// The clique cover search as a method of the interleaved strategy. It
// partitions the kernel into cliques, and the graph before the reductions
// too when it is given: each partition's number of cliques bounds the
// independent sets from above, a lower bound on the covers that may at once
// prove the local search's cover optimal. It then searches the partition
// whose bound is the tighter one (the graph's on a tie: the reductions fold
// and merge vertices, and may hide the cliques of the problem the graph was
// built from) for the largest independent set, as a MaxSAT problem over the
// cliques (partition_maxsat): every core it proves raises the lower bound
// of the strategy, and every independent set it finds may lower the best
// cover. It proves the optimum, as every method here does, by the two
// bounds meeting; it never returns `Proven`, and `Stopped` means it has
// nothing more to do.
//
// One search runs for the whole run, on a thread of its own that takes
// turns with the caller (resumable_method): it pauses where its budget runs
// out, even inside a call of the SAT solver, and goes on from there in the
// next turn, so the course of the search does not depend on the budgets
// the turns give it. The budgets count the work of the MaxSAT search
// (conflicts of the SAT solver, and its calls); the partitions, which come
// first, count kEntriesPerUnit list entries scanned as one.

#include <memory>
#include <vector>

#include "solver/exact_method.h"
#include "solver/partition_maxsat.h"
#include "solver/reduced_instance.h"
#include "solver/resumable_method.h"

class clique_cover_method : public exact_method, private maxsat_listener {
 public:
  static const long long kEntriesPerUnit = 4096;

  // On the kernel of `instance`, and on `graph` (the graph before the
  // reductions, whose sets `instance` counts) when it is given. Both must
  // outlive the method.
  clique_cover_method(const reduced_instance& instance, const std::vector<std::vector<int>>* graph);
  ~clique_cover_method() override;
  const char* name() const override;
  method_state run(long long effort, best_known& best) override;
  long long effort_spent() const override { return spent_; }

  // What the search has done so far, for benchmarks.
  bool partitioned() const { return partitioned_; }
  bool on_graph() const { return on_graph_; }
  int cliques() const { return static_cast<int>(cliques_.size()); }
  int searched_vertices() const { return static_cast<int>(searched().size()); }
  long long conflicts() const { return maxsat_ ? maxsat_->conflicts() : 0; }
  int cores() const { return maxsat_ ? maxsat_->cores() : 0; }

 private:
  const std::vector<std::vector<int>>& searched() const { return on_graph_ ? *graph_ : instance_.kernel(); }
  // On the search's side.
  void search(resumable_method& self);
  bool choose_partition();
  // Pauses when the turn's budget is spent; false when the search must end.
  bool checkpoint();
  int kernel_cover_of(int set_size) const;
  void raise_lower_bound(int kernel_cover);

  bool keep_going(long long work) override;
  void raised_lower_bound(int unmet) override;
  void found_set(const std::vector<int>& set) override;

  const reduced_instance& instance_;
  const std::vector<std::vector<int>>* graph_;
  resumable_method* self_ = nullptr;

  // The search's own state.
  std::vector<std::vector<int>> cliques_;  // the partition searched
  bool partitioned_ = false;
  bool on_graph_ = false;
  std::unique_ptr<partition_maxsat> maxsat_;
  long long partition_entries_ = 0;
  long long search_work_ = 0;

  // Exchanged at every hand-over; the two sides never run at once.
  best_known* best_ = nullptr;
  long long spent_ = 0;
  long long turn_end_ = 0;
  bool cancelled_ = false;
  // Last, so that it is destroyed first: a paused search is cancelled and
  // ends while the members it uses still exist.
  resumable_method runner_;
};
