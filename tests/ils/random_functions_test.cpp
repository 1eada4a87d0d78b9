#include "ils/random_functions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

TEST(IlsRandomFunctions, ReseedRestartsTheStandardSequence) {
  random_functions random;
  random.m_seed = 5489;
  random.reseed();
  for (int i = 1; i < 10000; ++i) random.m_mt();
  // The 10000th output of a default-seeded MT19937 is fixed by its definition.
  EXPECT_EQ(random.m_mt(), 4123659995u);
}

TEST(IlsRandomFunctions, DrawMapsOutputsByBucketDivision) {
  random_functions random;
  random.m_seed = 5489;
  random.reseed();
  // First output 3499211612; range 10 has buckets of 429496729 values.
  EXPECT_EQ(random.next_int(0, 9), 8u);
  // A one-value range still consumes an output.
  std::mt19937 reference(5489u);
  reference();
  reference();
  const uint32_t third = static_cast<uint32_t>(reference());
  EXPECT_EQ(random.next_int(7, 7), 7u);
  EXPECT_EQ(random.next_int(0, UINT32_MAX - 1), third);
}

TEST(IlsRandomFunctions, DrawRejectsOutputsAboveTheLastFullBucket) {
  random_functions random;
  // Range 2^31 + 1 has buckets of size 1, so every output of 2^31 + 1 or
  // more is rejected and the first smaller output is the result.
  const uint32_t lb = 5;
  const uint32_t ub = lb + (1u << 31);
  for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    std::mt19937 reference(static_cast<uint32_t>(seed));
    uint32_t x;
    do {
      x = static_cast<uint32_t>(reference());
    } while (x >= (1u << 31) + 1);
    random.m_seed = seed;
    random.reseed();
    EXPECT_EQ(random.next_int(lb, ub), lb + x) << "seed " << seed;
  }
}

TEST(IlsRandomFunctions, DrawStaysInRangeAndCoversIt) {
  random_functions random;
  random.m_seed = 42;
  random.reseed();
  std::vector<int> hits(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const unsigned int r = random.next_int(3, 9);
    ASSERT_GE(r, 3u);
    ASSERT_LE(r, 9u);
    ++hits[r - 3];
  }
  for (int h : hits) EXPECT_GT(h, 800);
}

}  // namespace
