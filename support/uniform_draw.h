#pragma once

#include <cstdint>
#include <random>

// A uniform draw in 0..bound-1 (bound > 0) by rejection sampling, so that
// every value is equally likely and the sequence is the same with every
// standard library, unlike std::uniform_int_distribution's.
inline uint32_t uniform_draw(std::mt19937& random, uint32_t bound) {
  const uint32_t bucket = UINT32_MAX / bound;
  const uint32_t limit = bucket * bound;
  uint32_t x;
  do {
    x = static_cast<uint32_t>(random());
  } while (x >= limit);
  return x / bucket;
}
