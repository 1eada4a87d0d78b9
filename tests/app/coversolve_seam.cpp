// coversolve with an exhaustive solver plugged into the driver, so that the
// driver's own behaviour (options, input, silencing, output files, exit
// statuses) is tested apart from the real solver. Good for graphs of up to
// about 25 vertices.

#include <iostream>

#include "app/driver.h"

namespace {

std::vector<bool> exhaustive_mis(AdjacencyLists& adj, MISConfig&) {
  // Anything inserted into std::cout here must never reach the user.
  for (int i = 0; i < 10000; ++i) std::cout << "solver noise " << i << '\n';
  const int n = static_cast<int>(adj.size());
  std::vector<unsigned> nbr(n, 0);
  for (int v = 0; v < n; ++v)
    for (int u : adj[v]) nbr[v] |= 1u << u;
  unsigned best = 0;
  int best_size = -1;
  for (unsigned s = 0; s < (1u << n); ++s) {
    bool independent = true;
    for (int v = 0; v < n && independent; ++v)
      if ((s >> v & 1) && (nbr[v] & s)) independent = false;
    if (independent && __builtin_popcount(s) > best_size) best = s, best_size = __builtin_popcount(s);
  }
  std::vector<bool> in_set(n);
  for (int v = 0; v < n; ++v) in_set[v] = best >> v & 1;
  adj.clear();
  return in_set;
}

}  // namespace

int main(int argc, char** argv) { return run_coversolve(argc, argv, exhaustive_mis); }
