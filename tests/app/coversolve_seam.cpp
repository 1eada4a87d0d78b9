// coversolve with an exhaustive solver plugged into the driver, so that the
// driver's own behaviour (options, input, output files, exit statuses, the
// self-check, interruption) is tested apart from the real solver. Good for
// graphs of up to about 25 vertices.
//
// The degree of the first vertex makes the stand-in misbehave on purpose:
//   7: it returns a set with an edge inside, which the self-check must catch;
//   4: it claims the empty set maximum (the cover of all vertices minimum),
//      which the self-check must catch too;
//   6: it runs out of memory;
//   5: it waits for an interrupt (a signal or the total time limit) and then
//      answers with the set of the first vertex alone.

#include <chrono>
#include <iostream>
#include <new>
#include <thread>
#include <vector>

#include "app/driver.h"

namespace {

MISAnswer exhaustive_mis(const compact_graph& graph, MISConfig&, solve_context& context) {
  // A library must never write to standard output; diagnostics go here.
  for (int i = 0; i < 100; ++i) std::cerr << "solver noise " << i << '\n';
  const int n = graph.node_count();
  MISAnswer answer;
  answer.independent_set.assign(n, false);
  if (n > 0 && graph.degree(0) == 7) {
    answer.independent_set[0] = answer.independent_set[*graph.begin(0)] = true;
    return answer;
  }
  if (n > 0 && graph.degree(0) == 4) return answer;
  if (n > 0 && graph.degree(0) == 6) throw std::bad_alloc();  // what a failed allocation does
  if (n > 0 && graph.degree(0) == 5) {
    while (!context.stop.requested()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    answer.independent_set[0] = true;
    answer.end = MISAnswer::End::Interrupted;
    return answer;
  }
  std::vector<unsigned> nbr(n, 0);
  for (int v = 0; v < n; ++v)
    for (const int* u = graph.begin(v); u != graph.end(v); ++u) nbr[v] |= 1u << *u;
  unsigned best = 0;
  int best_size = -1;
  for (unsigned s = 0; s < (1u << n); ++s) {
    bool independent = true;
    for (int v = 0; v < n && independent; ++v)
      if ((s >> v & 1) && (nbr[v] & s)) independent = false;
    if (independent && __builtin_popcount(s) > best_size) best = s, best_size = __builtin_popcount(s);
  }
  for (int v = 0; v < n; ++v) answer.independent_set[v] = best >> v & 1;
  return answer;
}

}  // namespace

int main(int argc, char** argv) { return run_coversolve(argc, argv, exhaustive_mis); }
