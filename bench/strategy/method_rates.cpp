// Seconds per unit of work of each exact method of the interleaved
// strategy, on the kernels the strategy hands them: the figures behind the
// first-round budgets, which should give every method about the same time.
//
//   method_rates [--units N] <.gr files>...
//
// For each instance (peeled and reduced as the strategy does): the kernel's
// size, then for each method that applies the units it ran (N, or fewer if
// it finished), the seconds and the microseconds per unit. The clique
// cover search spends its first units on its partitions; it is measured
// from there on, over N conflicts.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/strategy/peeled_input.h"
#include "solver/bnr_method.h"
#include "solver/clique_cover_method.h"
#include "solver/clique_method.h"
#include "solver/combined_strategy.h"
#include "solver/local_search_method.h"
#include "solver/reduced_instance.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void measure(exact_method& method, long long units, const best_known& start) {
  best_known best = start;
  const long long before = method.effort_spent();
  const auto clock = std::chrono::steady_clock::now();
  method.run(units, best);
  const double seconds = seconds_since(clock);
  const long long spent = method.effort_spent() - before;
  std::printf("  %-30s %10lld units %9.3f s %10.3f us/unit%s\n", method.name(), spent, seconds,
              spent > 0 ? 1e6 * seconds / spent : 0.0, best.proven() ? "  (proved)" : "");
}

}  // namespace

int main(int argc, char** argv) {
  long long units = 1 << 14;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--units") && i + 1 < argc)
      units = std::atoll(argv[++i]);
    else
      files.push_back(argv[i]);
  }
  for (const std::string& path : files) {
    std::vector<std::vector<int>> lists;
    if (!read_peeled_input(path, lists)) continue;
    std::vector<std::vector<int>> whole = lists;
    const stop_token never;
    reduced_instance instance(lists, never);
    const int k = instance.kernel_vertices();
    long long entries = 0;
    for (const auto& l : instance.kernel()) entries += static_cast<long long>(l.size());
    std::printf("%s: %zu vertices after the peel, kernel %d vertices %lld edges\n",
                path.substr(path.find_last_of('/') + 1).c_str(), whole.size(), k, entries / 2);
    if (k == 0) continue;
    best_known start;
    start.improve_kernel(k, std::vector<int>(k, 1));
    {
      local_search_method search(instance.kernel(), MISConfig());
      measure(search, units, start);
    }
    {
      clique_cover_method cover(instance, &whole);
      best_known partitioned = start;
      while (!cover.partitioned() && cover.run(1, partitioned) == method_state::Running) {
      }
      measure(cover, units, partitioned);
    }
    {
      bnr_method bnr(instance.kernel());
      measure(bnr, units, start);
    }
    if (static_cast<unsigned>(k) < kSmallGraphLimit) {
      clique_method clique(instance);
      measure(clique, units, start);
    }
    std::fflush(stdout);
  }
  return 0;
}
