#pragma once

// The random source of one local search (each search owns its own, so that
// searches in several threads never share one). Every random choice of
// the search is a uniform integer draw on a closed range from one 32-bit
// Mersenne Twister, so a run is reproducible from its seed alone. The draw
// does its own rejection sampling instead of using a library distribution,
// whose results differ between standard libraries.

#include <cstdint>
#include <random>

#include "support/uniform_draw.h"

class random_functions {
 public:
  // Uniform integer in lb..ub (both included); ub - lb must be below
  // 4294967295. Outputs at or above the largest multiple of the range size
  // are rejected, so every value is equally likely.
  unsigned int next_int(unsigned int lb, unsigned int ub) { return lb + uniform_draw(m_mt, ub - lb + 1); }

  // Restarts the generator from m_seed.
  void reseed() { m_mt.seed(static_cast<uint32_t>(m_seed)); }

  // Seeded with the generator's default 5489 when made.
  std::mt19937 m_mt{5489u};
  int m_seed = 0;
};
