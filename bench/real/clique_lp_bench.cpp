// The clique relaxation alone on the kernel the interleaved strategy
// reduces a graph to, and what it proves:
//
//   clique_lp_bench FILE[:COVER]...
//
// One line per graph: the kernel's vertices and edges, the cliques of its
// edge cover, the lower bounds on the covers of the input that the LP
// proves after the first solve, after the rounds of clique separation (with
// the rows then), and after further rounds that add violated odd cycles as
// well and drop the rows added that stayed slack for two rounds (with their
// rounds, the cycles added, the seconds of the search for them and the
// seconds in all of those rounds), the bound of the greedy clique partition
// for comparison, the simplex iterations and seconds in all. With COVER,
// the size of a cover of the input known from elsewhere, also the vertices
// that reduced-cost fixing decides for the search of a smaller one.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/pace_io.h"
#include "branch_and_reduce/clique_lp.h"
#include "branch_and_reduce/clique_separation.h"
#include "branch_and_reduce/edge_clique_cover.h"
#include "branch_and_reduce/odd_cycle_separation.h"
#include "solver/clique_partition.h"
#include "solver/low_degree_peel.h"
#include "solver/reduced_instance.h"

namespace {

const int kSeparationRounds = 20;

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void solve_to_the_end(clique_lp& lp) {
  while (!lp.solve(100000)) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::printf("%-18s %7s %8s %8s %9s %9s %6s %8s %9s %6s %7s %8s %8s %9s %6s %8s %8s\n", "instance", "kernel",
              "edges", "cliques", "lp_first", "lp_cuts", "rounds", "rows", "lp_odd", "rounds", "cycles", "find_s",
              "odd_s", "partition", "fixed", "iters", "seconds");
  for (int i = 1; i < argc; ++i) {
    std::string path = argv[i];
    int known_cover = -1;
    const size_t colon = path.rfind(':');
    if (colon != std::string::npos && colon > path.rfind('/') + 1) {
      known_cover = std::stoi(path.substr(colon + 1));
      path.resize(colon);
    }
    std::vector<std::vector<int>> adj;
    if (!parsePaceGraphFile(path, adj)) {
      std::printf("%s: cannot read\n", path.c_str());
      continue;
    }
    const compact_graph input = compact_graph::from_lists(adj);
    const std::vector<peel_state> peel = peel_low_degree(input);
    int peel_cover = 0;
    for (peel_state s : peel) peel_cover += s == peel_state::InCover;
    std::vector<std::vector<int>> lists = remainder_lists(input, remainder_of(input, peel));
    const stop_token never;
    reduced_instance instance(lists, never);
    const int k = instance.kernel_vertices();
    // A cover of the input from one of the kernel, and back.
    const auto cover_of = [&](int kernel_cover) {
      return peel_cover + instance.graph_vertices() - instance.set_size_of_kernel_cover(kernel_cover);
    };
    long long entries = 0;
    for (const auto& list : instance.kernel()) entries += static_cast<long long>(list.size());
    std::string name = path.substr(path.find_last_of('/') + 1);
    if (k == 0) {
      std::printf("%-18s %7d  (the reductions decide every vertex)\n", name.c_str(), k);
      continue;
    }

    const auto clock = std::chrono::steady_clock::now();
    clique_lp lp(k, edge_clique_cover(instance.kernel()));
    const int cliques = lp.rows();
    solve_to_the_end(lp);
    const int first = cover_of(k - lp.set_bound());
    int rounds = 0;
    for (; rounds < kSeparationRounds; ++rounds) {
      auto cuts = violated_cliques(instance.kernel(), lp.primal(), std::max(100, k / 4));
      if (cuts.empty()) break;
      lp.add_cliques(std::move(cuts));
      solve_to_the_end(lp);
    }
    const int clique_bound = cover_of(k - lp.set_bound());
    const int clique_rows = lp.rows();
    const auto odd_clock = std::chrono::steady_clock::now();
    int odd_rounds = 0, cycles = 0;
    long long search_entries = 0;
    const long long iterations_before = lp.iterations_spent();
    double find_seconds = 0;
    for (; odd_rounds < kSeparationRounds; ++odd_rounds) {
      const std::vector<double> x = lp.primal();
      auto cuts = violated_cliques(instance.kernel(), x, std::max(100, k / 4));
      const auto find_clock = std::chrono::steady_clock::now();
      auto odd = violated_odd_cycles(instance.kernel(), x, std::max(100, k / 4), &search_entries);
      find_seconds += seconds_since(find_clock);
      if (cuts.empty() && odd.empty()) break;
      cycles += static_cast<int>(odd.size());
      lp.drop_slack_rows(cliques, 2);
      lp.add_cliques(std::move(cuts));
      lp.add_odd_cycles(std::move(odd));
      solve_to_the_end(lp);
    }
    const double odd_seconds = seconds_since(odd_clock);
    if (std::getenv("ENTRIES"))
      std::fprintf(stderr, "%s: search entries %lld, iterations %lld, rows %d\n", name.c_str(), search_entries,
                   lp.iterations_spent() - iterations_before, lp.rows());
    const double seconds = seconds_since(clock);
    const int partition = static_cast<int>(greedy_clique_partition(instance.kernel()).size());
    std::string fixed = "-";
    if (known_cover >= 0) {
      const int kernel_cover = known_cover - cover_of(0);
      int count = 0;
      for (int f : lp.fixings(k - kernel_cover)) count += f >= 0;
      fixed = std::to_string(count);
    }
    std::printf("%-18s %7d %8lld %8d %9d %9d %6d %8d %9d %6d %7d %8.2f %8.2f %9d %6s %8lld %8.2f\n", name.c_str(), k,
                entries / 2, cliques, first, clique_bound, rounds, clique_rows, cover_of(k - lp.set_bound()),
                odd_rounds, cycles, find_seconds, odd_seconds, cover_of(k - partition), fixed.c_str(),
                lp.iterations_spent(), seconds);
    std::fflush(stdout);
  }
  return 0;
}
