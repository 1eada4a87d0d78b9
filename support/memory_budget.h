#pragma once

// How much memory the process may still take, and what a graph of a given
// size will need. The reader asks before it stores a graph, and the solver
// asks again before it builds its structures for what the cheap reductions
// left, so that a graph that cannot fit is refused with a message instead of
// ending in an allocation failure halfway through the run.
//
// The per-vertex and per-edge figures were measured on sparse and dense
// graphs (peak resident set over the run, divided out) and rounded up.

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace memory_budget {

// A ceiling of its own, below what the machine allows; for harnesses that
// must keep a run small (fuzzers, tests). Infinite unless set.
inline long double ceiling = std::numeric_limits<long double>::infinity();
inline void limit_to(long double bytes) { ceiling = bytes; }

// Bytes still available: physical memory, and no more than the soft
// address-space and data-segment limits leave beside what is mapped now.
inline long double available_bytes() {
  long double available = ceiling;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long page_size = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && page_size > 0)
    available = std::min(available, static_cast<long double>(pages) * page_size);

  long double mapped = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    unsigned long size_pages = 0;
    if (std::fscanf(statm, "%lu", &size_pages) == 1 && page_size > 0)
      mapped = static_cast<long double>(size_pages) * page_size;
    std::fclose(statm);
  }
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    struct rlimit limit;
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
      available = std::min(available, static_cast<long double>(limit.rlim_cur) - mapped);
  }
  return std::max<long double>(available, 0);
}

// Reading: the edge pairs as read (twice over while their array grows),
// then the compressed graph and its offsets.
inline long double input_peak_bytes(long long n, long long m) {
  return 24.0L * n + 32.0L * m;
}

// Solving what the cheap reductions left: lists for the reduction engine,
// the engine's own arrays, the kernel graph, the local search and the
// search engine on the kernel, all alive at once in the worst case.
inline long double solver_peak_bytes(long long n, long long m) {
  return 400.0L * n + 120.0L * m;
}

// One list object per vertex with its own small allocation, plus entries.
inline long double adjacency_lists_bytes(long long n, long long m) {
  return 56.0L * n + 8.0L * m;
}

// The direct clique search: its ordering, heuristic and subproblem tables,
// a few words a vertex and one an edge; the clique solver's rows and lists,
// a few bytes a pair of the vertices it is handed: at most 5000 of the
// whole graph, or one vertex's later neighbours, whose pairs a graph with
// that many later neighbours has as edges.
inline long double clique_search_peak_bytes(long long n, long long m) {
  const long double whole = static_cast<long double>(std::min(n, 5000LL));
  return 64.0L * n + 17.0L * m + 4.5L * whole * whole;
}
inline bool input_fits(long long n, long long m) { return input_peak_bytes(n, m) <= available_bytes(); }
inline bool clique_search_fits(long long n, long long m) {
  return clique_search_peak_bytes(n, m) <= available_bytes();
}
inline bool solver_fits(long long n, long long m) { return solver_peak_bytes(n, m) <= available_bytes(); }
inline bool adjacency_lists_fit(long long n, long long m) {
  return adjacency_lists_bytes(n, m) <= available_bytes();
}

}  // namespace memory_budget
