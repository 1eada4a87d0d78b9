// Prototype: LP branch-and-bound on the kernel.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/pace_io.h"
#include "solver/clique_lp.h"
#include "solver/clique_separation.h"
#include "solver/edge_clique_cover.h"
#include "solver/low_degree_peel.h"
#include "solver/reduced_instance.h"

namespace {
double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Depth-first search for an independent set in adj larger than best. Each node tightens the shared
// LP until it prunes, yields a set or branches; since all nodes use the same lp and state, each
// must undo its own fixings before returning.
struct bb {
  const std::vector<std::vector<int>>& adj;
  clique_lp& lp;
  int best;
  long long nodes = 0;
  std::vector<int> state;  // -1 free, 0 in set, 1 out
  // Fixed vertices in the order they were fixed, each once, so undo can cut back to a recorded
  // length.
  std::vector<int> trail;
  int rule;
  int per_node;
  std::chrono::steady_clock::time_point clock;
  bool stop = false;

  // Expects v to be free. Taking v into the set also forces its free neighbours out, and these go
  // on the trail too, so one undo reverts the whole step.
  void fix(int v, bool in) {
    state[v] = in ? 0 : 1;
    lp.fix(v, in);
    trail.push_back(v);
    if (in)
      for (int u : adj[v])
        if (state[u] < 0) {
          state[u] = 1;
          lp.fix(u, false);
          trail.push_back(u);
        }
  }
  void undo(size_t mark) {
    while (trail.size() > mark) {
      int v = trail.back();
      trail.pop_back();
      state[v] = -1;
      lp.release(v);
    }
  }
  void node() {
    ++nodes;
    // The clock starts before the root LP is built, so the root's cutting rounds count towards the
    // 60 seconds.
    if (seconds_since(clock) > 60) stop = true;
    if (stop) return;
    const size_t mark = trail.size();
    for (;;) {
      lp.solve(per_node);
      // A bound equal to best prunes as well: with best 30, a bound of 30 leaves no room for a set
      // of 31.
      if (lp.set_bound() <= best) { undo(mark); return; }
      std::vector<double> x = lp.primal();
      bool integral = lp.solved();
      for (int v = 0; v < (int)x.size() && integral; ++v)
        if (x[v] > 1e-6 && x[v] < 1 - 1e-6) integral = false;
      if (integral) {
        int size = 0;
        for (double xv : x) size += xv > 0.5;
        if (size > best) { best = size; std::printf("  new best set %d at node %lld\n", best, nodes); }
        undo(mark);
        return;
      }
      std::vector<int> f = lp.fixings(best);
      bool any = false;
      // An earlier fix in this loop may already have decided v as a neighbour, hence the fresh
      // look at state. Any new fixing changes the LP, so it is solved again before branching.
      for (int v = 0; v < (int)f.size(); ++v)
        if (f[v] >= 0 && state[v] < 0) { fix(v, f[v] == 0); any = true; }
      if (!any) break;
    }
    std::vector<double> x = lp.primal();
    int pick = -1; double score = -1;
    for (int v = 0; v < (int)x.size(); ++v) {
      if (state[v] >= 0 || x[v] < 1e-6 || x[v] > 1 - 1e-6) continue;
      // Rule 0 prefers the highest degree, 1 the value nearest one half, others the largest value.
      double s = rule == 0 ? adj[v].size() : rule == 1 ? -std::fabs(x[v] - 0.5) : x[v];
      if (s > score) { score = s; pick = v; }
    }
    if (pick < 0) { undo(mark); return; }
    // Lies above this node's own fixings, so both branches keep them; the final undo to mark drops
    // them.
    size_t m2 = trail.size();
    fix(pick, true); node(); undo(m2);
    fix(pick, false); node(); undo(m2);
    undo(mark);
  }
};
}  // namespace

int main(int argc, char** argv) {
  std::string path = argv[1];
  int best_cover = std::atoi(argv[2]);
  int rule = argc > 3 ? std::atoi(argv[3]) : 0;
  int cut_rounds = argc > 4 ? std::atoi(argv[4]) : 10;
  std::vector<std::vector<int>> adj;
  parsePaceGraphFile(path, adj);
  const compact_graph input = compact_graph::from_lists(adj);
  const std::vector<peel_state> peel = peel_low_degree(input);
  int peel_cover = 0;
  for (peel_state s : peel) peel_cover += s == peel_state::InCover;
  std::vector<std::vector<int>> lists = remainder_lists(input, remainder_of(input, peel));
  reduced_instance instance(lists);
  const int k = instance.kernel_vertices();
  const auto cover_of = [&](int kc) { return peel_cover + instance.graph_vertices() - instance.set_size_of_kernel_cover(kc); };
  // Treats cover_of as a constant plus its argument: if cover_of(0) is 40, a cover of 100 leaves
  // 60 for the kernel, and with k = 90 the set to beat has 30 vertices.
  const int kernel_best = best_cover - cover_of(0);
  auto clock = std::chrono::steady_clock::now();
  clique_lp lp(k, edge_clique_cover(instance.kernel()));
  lp.solve(1000000);
  for (int r = 0; r < cut_rounds; ++r) {
    auto cuts = violated_cliques(instance.kernel(), lp.primal(), std::max(100, k / 4));
    if (cuts.empty()) break;
    lp.add_cliques(std::move(cuts));
    lp.solve(1000000);
  }
  std::printf("root: bound %d (cover), %.2f s, %lld iters; searching for set > %d (cover < %d)\n",
              cover_of(k - lp.set_bound()), seconds_since(clock), lp.iterations_spent(), k - kernel_best, best_cover);
  // The values follow the field order of bb, so reordering its fields means reordering these.
  bb search{instance.kernel(), lp, k - kernel_best, 0, std::vector<int>(k, -1), {}, rule, argc > 5 ? std::atoi(argv[5]) : 100000, clock};
  search.node();
  std::printf("%s: nodes %lld, iters %lld, %.2f s, best cover %d%s\n", path.c_str(), search.nodes, lp.iterations_spent(),
              seconds_since(clock), cover_of(k - search.best), search.stop ? " (stopped)" : " proven");
}
