// The reader of vertex weights, and the weighted solution line.

#include <gtest/gtest.h>

#include <sstream>

#include "app/pace_io.h"
#include "app/weights_io.h"

namespace {

bool parse(const std::string& text, int n, vertex_weights& weights, WeightsReadError& error) {
  std::istringstream in(text);
  return parse_vertex_weights(in, n, pace_vertex_ids(n), weights, error);
}

}  // namespace

TEST(WeightsReader, ReadsWeightsCommentsAndDefaults) {
  vertex_weights weights;
  WeightsReadError error;
  ASSERT_TRUE(parse("c weights\n# more\n\n1 5\n  3\t0\n4 +7\n2 9223372036854775000\n", 5, weights, error));
  EXPECT_EQ(weights, (vertex_weights{5, 9223372036854775000LL, 0, 7, 1}));
  ASSERT_TRUE(parse("", 2, weights, error));
  EXPECT_EQ(weights, (vertex_weights{1, 1}));
}

TEST(WeightsReader, ErrorsNameTheLine) {
  struct bad {
    const char* text;
    long line;
    const char* message;
  };
  const bad cases[] = {
      {"1 4\n2 -3\n", 2, "w:2: negative weight -3"},
      {"1\n", 1, "w:1: no weight after the vertex id 1"},
      {"1 2.5\n", 1, "w:1: weight '2.5' is not a whole number"},
      {"1 x\n", 1, "w:1: weight 'x' is not a whole number"},
      {"1 2 3\n", 1, "w:1: text '3' after the weight"},
      {"c\n1 9223372036854775808\n", 2, "w:2: weight 9223372036854775808 does not fit in 64 bits"},
      {"1 -99999999999999999999\n", 1, "w:1: negative weight -99999999999999999999"},
      {"1 4611686018427387904\n2 4611686018427387904\n", 2, "w:2: the weights add up to more than fits in 64 bits"},
      {"1 9223372036854775807\n", 1, "w:1: the weights add up to more than fits in 64 bits"},
      {"4 1\n", 1, "w:1: no vertex with the id 4"},
      {"0 1\n", 1, "w:1: no vertex with the id 0"},
      {"a 1\n", 1, "w:1: no vertex with the id a"},
      {"2 1\n2 1\n", 2, "w:2: a second weight for the vertex 2"},
  };
  for (const bad& b : cases) {
    vertex_weights weights;
    WeightsReadError error;
    EXPECT_FALSE(parse(b.text, 3, weights, error)) << b.text;
    EXPECT_EQ(error.line, b.line) << b.text;
    EXPECT_EQ(describe_weights_error(error, "w"), b.message);
  }
}

TEST(WeightsReader, WeightedSolutionLine) {
  std::ostringstream out;
  writePaceSolutionFromMIS({true, false, false}, out, "", 12);
  EXPECT_EQ(out.str(), "s vc 3 2 12\n2\n3\n");
  std::ostringstream unweighted;
  writePaceSolutionFromMIS({true, false, false}, unweighted);
  EXPECT_EQ(unweighted.str(), "s vc 3 2\n2\n3\n");
}
