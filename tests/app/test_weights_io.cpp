// The reader of vertex weights, and the weighted solution line.

#include <gtest/gtest.h>

#include <sstream>

#include "app/solution_text.h"
#include "app/weights_io.h"

namespace {

// Shorthand for graphs whose vertices are all stored and carry the ids 1 to n; weights come back
// indexed from 0.
bool parse(const std::string& text, int n, vertex_weights& weights, WeightsReadError& error) {
  std::istringstream in(text);
  return parse_vertex_weights(in, n, pace_vertex_ids(n), weights, error);
}

}  // namespace

// Comment and blank lines are skipped, and tabs, leading blanks and a plus sign are accepted.
// Vertex 5 is not listed and gets weight 1. The large weight is chosen so that the sum,
// 9223372036854775013, still fits in 64 bits.
TEST(WeightsReader, ReadsWeightsCommentsAndDefaults) {
  vertex_weights weights;
  WeightsReadError error;
  ASSERT_TRUE(parse("c weights\n# more\n\n1 5\n  3\t0\n4 +7\n2 9223372036854775000\n", 5, weights, error));
  EXPECT_EQ(weights, (vertex_weights{5, 9223372036854775000LL, 0, 7, 1}));
  // Reuses the vector of five weights, so the reader has to replace the old content, not add to
  // it.
  ASSERT_TRUE(parse("", 2, weights, error));
  EXPECT_EQ(weights, (vertex_weights{1, 1}));
}

TEST(WeightsReader, ErrorsNameTheLine) {
  struct bad {
    const char* text;
    long line;
    const char* message;
  };
  // All rows are read for 3 vertices. Twice 4611686018427387904 is 2^63, one more than a signed
  // 64-bit sum can hold. 9223372036854775807 fits by itself, but the default weight 1 of the two
  // unlisted vertices pushes the sum over. The sign is judged before the size, so a huge negative
  // number is reported as negative.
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
  // No names are set, so vertex index i is printed as i + 1.
  input_graph input;
  std::vector<std::pair<int, int>> edges{{0, 1}, {1, 2}};
  input.graph = compact_graph::from_edges(3, edges);
  input.vertex_count = 3;
  answer_vertices cover;
  cover.stored = {false, true, true};
  std::string text;
  // Gathers the text however many blocks the writer splits it into.
  const text_sink sink = [&](const std::string& block) {
    text += block;
    return true;
  };
  // The final argument, 12, is printed after the cover size; the call without it below leaves the
  // header at two numbers.
  ASSERT_TRUE(write_solution(sink, input, cover, MISConfig::Answer::Cover, "", 12));
  EXPECT_EQ(text, "s vc 3 2 12\n2\n3\n");
  text.clear();
  ASSERT_TRUE(write_solution(sink, input, cover, MISConfig::Answer::Cover, ""));
  EXPECT_EQ(text, "s vc 3 2\n2\n3\n");
}

// Ids in the input's own names: an edge list's arbitrary ids, and the
// vertices a numbered format does not store (isolated ones), whose weights
// count apart.
TEST(WeightsReader, IdsAreTheInputsNames) {
  input_graph edge_list;
  std::vector<std::pair<int, int>> edges{{0, 1}};
  edge_list.graph = compact_graph::from_edges(2, edges);
  edge_list.vertex_count = 2;
  // Index 0 is called -7 and index 1 is called 1000000000000. The file lists them the other way
  // round, yet the weights must come out in index order, {2, 5}.
  edge_list.names = {-7, 1000000000000LL};
  vertex_weights weights;
  int64_t absent = 0;
  WeightsReadError error;
  std::istringstream in("1000000000000 5\n-7 2\n");
  ASSERT_TRUE(parse_vertex_weights(in, 2, 0, input_vertex_ids(edge_list), weights, absent, error));
  EXPECT_EQ(weights, (vertex_weights{2, 5}));
  // Only the names count as ids here, so 3 is unknown.
  std::istringstream unknown("3 1\n");
  EXPECT_FALSE(parse_vertex_weights(unknown, 2, 0, input_vertex_ids(edge_list), weights, absent, error));
  EXPECT_EQ(error.kind, WeightsReadError::UnknownVertex);

  // PACE names 1..10, of which only 4 and 9 are in an edge.
  input_graph sparse;
  sparse.graph = compact_graph::from_edges(2, edges);
  sparse.vertex_count = 10;
  sparse.names = {4, 9};
  std::istringstream numbered("9 3\n2 40\n4 6\n");
  // Of ten vertices 2 are stored and 8 are not. Ids 4 and 9 map to indices 0 and 1, whatever their
  // order in the file.
  ASSERT_TRUE(parse_vertex_weights(numbered, 2, 8, input_vertex_ids(sparse), weights, absent, error));
  EXPECT_EQ(weights, (vertex_weights{6, 3}));
  // Id 2 is not stored, so its 40 goes here, together with the default 1 of the other seven such
  // vertices.
  EXPECT_EQ(absent, 7 + 40);
  // Repeats are caught for vertices that are not stored, too.
  std::istringstream twice("2 1\n2 1\n");
  EXPECT_FALSE(parse_vertex_weights(twice, 2, 8, input_vertex_ids(sparse), weights, absent, error));
  EXPECT_EQ(error.kind, WeightsReadError::Repeated);
  std::istringstream outside("11 1\n");
  EXPECT_FALSE(parse_vertex_weights(outside, 2, 8, input_vertex_ids(sparse), weights, absent, error));
}
