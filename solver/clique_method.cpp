#include "solver/clique_method.h"

#include "clique/exact_mis.h"

clique_method::clique_method(const reduced_instance& instance,
                             const std::vector<std::vector<int>>* graph)
    : instance_(instance), graph_(graph) {}

method_state clique_method::run(long long effort, best_known& best) {
  const std::vector<std::vector<int>>& lists = graph_ ? *graph_ : instance_.kernel();
  const std::vector<int> answer = solveMISInstanceWithCliqueSolver(lists, effort, true);
  spent_ += effort;
  if (answer.empty()) return lists.empty() ? method_state::Proven : method_state::Running;
  const int size = static_cast<int>(answer.size());
  const int cover = graph_ ? instance_.kernel_cover_of_set_size(size)
                           : static_cast<int>(lists.size()) - size;
  if (cover < best.kernel_cover) {
    if (graph_) {
      std::vector<bool> set(lists.size(), false);
      for (int v : answer) set[v - 1] = true;
      best.improve_graph(cover, std::move(set));
    } else {
      std::vector<int> values(lists.size(), 1);
      for (int v : answer) values[v - 1] = 0;
      best.improve_kernel(cover, std::move(values));
    }
  }
  if (cover > best.lower_bound) best.lower_bound = cover;
  return method_state::Proven;
}
