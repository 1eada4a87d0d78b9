// The clique relaxation alone on the kernel the interleaved strategy
// reduces a graph to:
//
//   clique_lp_bench <.gr files>...
//
// One line per instance: the kernel, the cliques of its edge cover, the
// lower bound on the covers of the input that the LP proves, the simplex
// iterations and seconds, and the lower bound of the greedy clique
// partition for comparison.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/pace_io.h"
#include "branch_and_reduce/clique_lp.h"
#include "solver/clique_partition.h"
#include "branch_and_reduce/clique_separation.h"
#include "branch_and_reduce/edge_clique_cover.h"
#include "solver/low_degree_peel.h"
#include "solver/reduced_instance.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("%-18s %7s %8s %8s %9s %9s %9s %8s %8s\n", "instance", "kernel", "edges", "cliques", "lp_bound",
              "partition", "fixed", "iters", "seconds");
  for (int i = 1; i < argc; ++i) {
    std::string path = argv[i];
    int best_cover = -1;  // file:size gives the best cover known
    const size_t colon = path.rfind(':');
    if (colon != std::string::npos) {
      best_cover = std::stoi(path.substr(colon + 1));
      path.resize(colon);
    }
    std::vector<std::vector<int>> adj;
    if (!parsePaceGraphFile(path, adj)) continue;
    const compact_graph input = compact_graph::from_lists(adj);
    const std::vector<peel_state> peel = peel_low_degree(input);
    int peel_cover = 0;
    for (peel_state s : peel) peel_cover += s == peel_state::InCover;
    const peel_remainder rest = remainder_of(input, peel);
    std::vector<std::vector<int>> lists = remainder_lists(input, rest);
    reduced_instance instance(lists);
    const int k = instance.kernel_vertices();
    const auto cover_of = [&](int kernel_cover) {
      return peel_cover + instance.graph_vertices() - instance.set_size_of_kernel_cover(kernel_cover);
    };
    long long edges = 0;
    for (const auto& l : instance.kernel()) edges += static_cast<long long>(l.size());
    const auto clock = std::chrono::steady_clock::now();
    clique_lp lp(k, edge_clique_cover(instance.kernel()));
    while (!lp.solve(1000000) && seconds_since(clock) < 600) {
    }
    std::printf("first solve %.3f s %lld iterations\n", seconds_since(clock), lp.iterations_spent());
    const int first_bound = cover_of(k - lp.set_bound());
    int rounds = 0;
    for (; rounds < 50; ++rounds) {
      auto cuts = violated_cliques(instance.kernel(), lp.primal(), std::max(100, k / 4));
      if (cuts.empty()) break;
      lp.add_cliques(std::move(cuts));
      while (!lp.solve(1000) && seconds_since(clock) < 600) {
      }
    }
    std::printf("first %d after %d rounds\n", first_bound, rounds);
    {
      int zeros = 0, ones = 0, halves = 0, others = 0;
      for (double x : lp.primal()) {
        if (x < 1e-6) zeros++; else if (x > 1 - 1e-6) ones++; else if (std::abs(x - 0.5) < 1e-6) halves++; else others++;
      }
      std::printf("x: %d zeros, %d ones, %d halves, %d others\n", zeros, ones, halves, others);
    }
    const int partition = static_cast<int>(greedy_clique_partition(instance.kernel()).size());
    int fixed = 0;
    const int kernel_best = best_cover < 0 ? k - lp.set_bound() + 1 : best_cover - cover_of(0);
    for (int f : lp.fixings(k - kernel_best)) fixed += f >= 0;
    std::string name = path.substr(path.find_last_of('/') + 1);
    std::printf("%-18s %7d %8lld %8d %9d %9d %9d %8lld %8.2f\n", name.c_str(), k, edges / 2, lp.cliques(),
                cover_of(k - lp.set_bound()), cover_of(k - partition), fixed, lp.iterations_spent(),
                seconds_since(clock));
    std::fflush(stdout);
  }
  return 0;
}
