// The direct clique search: set-up, the choice between the search by vertex
// and the whole-graph search, and both searches' runs of the clique solver.

#include "clique/direct_clique_search.h"

#include <algorithm>


direct_clique_search::direct_clique_search(const compact_graph& graph,
                                           direct_clique_settings settings)
    : graph_(graph), settings_(settings) {}

int64_t direct_clique_search::effort() const {
  return work_ / kWorkPerEffortUnit + finished_effort_ + current_effort_;
}

int64_t direct_clique_search::branchings() const {
  return finished_branchings_ + current_branchings_;
}

void direct_clique_search::take_clique_of_positions(const std::vector<int>& positions) {
  best_.clear();
  for (int p : positions) best_.push_back(order_.vertex_at[p]);
  std::sort(best_.begin(), best_.end());
  floor_ = std::max(floor_, best_size());
  if (stage_ == stage::searching) progress_->line("clique search: a clique of %d vertices", best_size());
}

void direct_clique_search::start() {
  order_ = order_by_degeneracy(graph_);
  work_ += 2 * static_cast<int64_t>(graph_.targets.size()) + order_.size();
  if (settings_.heuristic) {
    greedy_by_degeneracy();
    const int greedy = best_size();
    improve_by_swaps();
    std::sort(best_.begin(), best_.end());
    floor_ = std::max(floor_, best_size());
    progress_->line("clique search: degeneracy %d, greedy clique %d, after swaps %d",
                   order_.size() > 0 ? order_.core.back() : 0, greedy, best_size());
  }
  // A single vertex is a clique; the searches below only look for cliques
  // with an edge.
  if (best_.empty() && order_.size() > 0 && floor_ == 0) {
    best_.push_back(0);
    floor_ = 1;
  }
  cursor_ = order_.size();
  choose_mode();
}

// The search by vertex loads every subproblem into rows and lists of its
// own, at a cost that grows with the square of its size; the whole-graph
// search pays the square of the remaining graph's size once, and then
// searches rows that span the whole graph. Measured on random graphs of
// 1000 to 4000 vertices and densities 0.1 to 0.9, the whole graph is faster
// wherever the subproblems' squares add up to more than the graph's
// square, which holds on all of them: a subproblem there is a tenth of the
// graph or more. The whole-graph search keeps bit rows and non-neighbour
// lists of every remaining vertex, so it is only for graphs of a few
// thousand vertices.
void direct_clique_search::choose_mode() {
  const int n = order_.size();
  const int first = order_.first_with_core(floor_);
  const int64_t left = n - first;
  const int64_t edges = static_cast<int64_t>(order_.later.size() - order_.begin[first]);
  const double density = left < 2 ? 0.0 : 2.0 * edges / (left * (left - 1.0));
  double subproblem_squares = 0;
  for (int p = first; p < n; ++p)
    if (order_.later_count(p) >= floor_) subproblem_squares += double(order_.later_count(p)) * order_.later_count(p);
  mode_ = settings_.mode;
  if (mode_ == direct_clique_mode::by_density) {
    constexpr int64_t kWholeGraphMostVertices = 5000;
    mode_ = left <= kWholeGraphMostVertices && double(left) * left <= subproblem_squares
                ? direct_clique_mode::whole
                : direct_clique_mode::by_vertex;
  }
  progress_->line("clique search: %lld of %d vertices left by their core numbers, density %.2f%%, %s",
                 static_cast<long long>(left), n, 100 * density,
                 mode_ == direct_clique_mode::whole ? "searched whole" : "searched by vertex");
}

bool direct_clique_search::out_of_budget(const clique_limits& limits) const {
  return (limits.effort_budget >= 0 && effort() > limits.effort_budget) ||
         (limits.branch_budget >= 0 && branchings() > limits.branch_budget);
}

// Runs the solver at work within what is left of the budgets. A clique it
// finds beats floor_ (the solver only looks for those); with the
// subproblem's own vertex it becomes the best. A finished solver is
// released and its counts kept.
clique_status direct_clique_search::run_solver(const clique_limits& limits) {
  const int root = solver_root_;
  clique_limits own;
  own.stop = limits.stop;
  own.known_size = root < 0 ? floor_ : floor_ - 1;
  // The solver counts its own effort and branchings over all its calls.
  if (limits.effort_budget >= 0)
    own.effort_budget = std::max<int64_t>(0, limits.effort_budget - (effort() - current_effort_));
  if (limits.branch_budget >= 0)
    own.branch_budget =
        std::max<int64_t>(0, limits.branch_budget - (branchings() - current_branchings_));
  const clique_result result = solver_->solve(own);
  current_effort_ = result.effort;
  current_branchings_ = result.branchings;
  if (result.vertices.size() > static_cast<size_t>(own.known_size)) {
    std::vector<int> positions;
    if (root >= 0) positions.push_back(root);
    for (int v : result.vertices) positions.push_back(solver_positions_[v]);
    take_clique_of_positions(positions);
  }
  if (result.status == clique_status::optimal) {
    finished_effort_ += current_effort_;
    finished_branchings_ += current_branchings_;
    current_effort_ = current_branchings_ = 0;
    solver_.reset();
  }
  return result.status;
}

// The failed-set reasoning refutes what the colouring leaves over by unit
// propagation over the colour classes, which pays where classes are small
// and conflicts many: measured on random graphs it halves the time at
// density 0.5 and doubles it at 0.3, and below that it is even. So it runs
// on instances of at least 40% density.
std::unique_ptr<clique_solver> direct_clique_search::make_solver(
    const std::vector<std::vector<int>>& lists) const {
  int64_t arcs = 0;
  for (const auto& list : lists) arcs += static_cast<int64_t>(list.size());
  const int64_t n = static_cast<int64_t>(lists.size());
  clique_settings settings;
  settings.failed_set_cut = 5 * arcs >= n * (n - 1);  // lists hold each edge once
  return std::make_unique<clique_solver>(lists, clique_input::cliques, settings);
}

// The remaining vertices keep the caller's order: the clique solver's
// orderings break ties by vertex number, and on dense graphs the caller's
// numbering has served them better than the degeneracy ordering.
clique_status direct_clique_search::search_whole(const clique_limits& limits) {
  if (!solver_) {
    const int first = order_.first_with_core(floor_);
    const int n = order_.size();
    solver_positions_.clear();
    for (int v = 0; v < n; ++v)
      if (order_.position_of[v] >= first) solver_positions_.push_back(order_.position_of[v]);
    std::vector<int> number(n - first);
    for (size_t i = 0; i < solver_positions_.size(); ++i) number[solver_positions_[i] - first] = static_cast<int>(i);
    std::vector<std::vector<int>> lists(solver_positions_.size());
    for (size_t i = 0; i < solver_positions_.size(); ++i) {
      const int p = solver_positions_[i];
      for (const int* q = order_.later_begin(p); q != order_.later_end(p); ++q)
        lists[i].push_back(number[*q - first]);
    }
    work_ += static_cast<int64_t>(order_.later.size() - order_.begin[first]) + n;
    solver_root_ = -1;
    solver_ = make_solver(lists);
  }
  return run_solver(limits);
}

// Positions from the end of the ordering down, while their core numbers
// leave room for a larger clique; each one's subproblem is tested and, if
// it may hold a larger clique, searched. An unfinished solver is resumed
// first.
clique_status direct_clique_search::search_by_vertex(const clique_limits& limits) {
  if (solver_) {
    const clique_status status = run_solver(limits);
    if (status != clique_status::optimal) return status;
  }
  int examined = 0;
  while (cursor_ > 0 && order_.core[cursor_ - 1] >= floor_) {
    if (out_of_budget(limits)) return clique_status::budget_spent;
    if (stop_requested(limits.stop)) return clique_status::interrupted;
    const int p = --cursor_;
    if ((++examined & 1023) == 0 && progress_->due())
      progress_->line("clique search: %d vertices left to branch on, best clique %d", cursor_ + 1,
                     best_size());
    if (!subproblem_may_beat(p)) continue;
    solver_root_ = p;
    solver_ = make_solver(alive_lists());
    const clique_status status = run_solver(limits);
    if (status != clique_status::optimal) return status;
  }
  return clique_status::optimal;
}

clique_result direct_clique_search::solve(const clique_limits& limits) {
  progress_ = limits.progress ? limits.progress : &quiet_;
  floor_ = std::max(floor_, limits.known_size);
  clique_result result;
  if (stage_ == stage::not_started) {
    start();
    stage_ = stage::searching;
  }
  if (stage_ == stage::searching) {
    result.status = mode_ == direct_clique_mode::whole ? search_whole(limits) : search_by_vertex(limits);
    if (result.status == clique_status::optimal) stage_ = stage::finished;
  }
  if (best_size() > limits.known_size) result.vertices = best_;
  result.effort = effort();
  result.branchings = branchings();
  return result;
}

clique_result find_maximum_clique(const compact_graph& graph, const clique_limits& limits) {
  direct_clique_search search(graph);
  return search.solve(limits);
}
