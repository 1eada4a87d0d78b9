// Inputs whose natural recursion would be as deep as the graph is long: the
// LP reduction's augmenting paths and the search's first dive. Each runs on
// a thread with a small stack, which a recursion per vertex would overflow.

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <random>
#include <limits>

#include "engine_fixtures.h"
#include "support/timer.h"

namespace {

using enginetest::make_engine;

// Runs `work` on a thread with a stack of `bytes` and waits for it.
void run_with_stack(size_t bytes, std::function<void()> work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, bytes);
  pthread_t thread;
  auto body = [](void* w) -> void* {
    (*static_cast<std::function<void()>*>(w))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, body, &work), 0);
  pthread_attr_destroy(&attributes);
  pthread_join(thread, nullptr);
}

const size_t kSmallStack = 256 << 10;

// A path numbered at random: the LP matching's later phases find
// augmenting paths that run along a good part of it (a quarter of its
// length, in simulations).
TEST(DeepInputs, LpReductionOnALongPath) {
  const int n = 200000;
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(1));
  testgraphs::AdjList path(n);
  for (int i = 0; i + 1 < n; ++i) {
    path[order[i]].push_back(order[i + 1]);
    path[order[i + 1]].push_back(order[i]);
  }
  for (auto& list : path) std::sort(list.begin(), list.end());
  auto e = make_engine(path);
  run_with_stack(kSmallStack, [&] { e->lpReduction(); });
  // A path has a double-cover matching that leaves no left copy free.
  int free = 0;
  for (int v = 0; v < n; ++v) free += e->out[v] < 0;
  EXPECT_EQ(free, 0);
}

// A grid, searched without reductions or bounds, branching on a vertex of
// least degree: the first dive takes a corner into the cover per level, and
// the rest stays connected, so it goes about as many levels deep as the
// grid has vertices.
TEST(DeepInputs, SearchDiveAsDeepAsTheGraph) {
  const int side = 60, n = side * side;
  testgraphs::AdjList grid(n);
  for (int v = 0; v < n; ++v) {
    if (v % side + 1 < side) grid[v].push_back(v + 1), grid[v + 1].push_back(v);
    if (v + side < n) grid[v].push_back(v + side), grid[v + side].push_back(v);
  }
  for (auto& list : grid) std::sort(list.begin(), list.end());
  auto e = make_engine(grid);
  e->REDUCTION = -1;
  e->LOWER_BOUND = 0;
  e->BRANCHING = 1;
  run_with_stack(kSmallStack, [&] {
    timer clock;
    e->solve(clock, std::numeric_limits<double>::infinity(), 2 * n);
  });
  for (int v = 0; v < n; ++v)
    for (int u : grid[v]) ASSERT_TRUE(e->bestValues[v] == 1 || e->bestValues[u] == 1);
}

}  // namespace
