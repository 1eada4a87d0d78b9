/*
 * Checks the PACE graph reader and the cover writer against short texts held in memory. Rows of
 * good input give the adjacency lists to expect, rows of bad input the error kind, line and value,
 * and GoogleTest runs each row as a test of its own. The writer is compared character by character
 * with the expected text. The functions that take a path are tried on a directory that does not
 * exist, and the reader also on a graph below TEST_DATA.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/pace_io.h"

namespace {

struct ReadCase {
  const char* name;
  const char* text;
  AdjacencyLists expected;
  // GoogleTest finds this by argument-dependent lookup and shows the row's name in its messages;
  // without it the struct would be printed as raw bytes.
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadGood : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadGood, ProducesSortedSimpleLists) {
  std::istringstream in(GetParam().text);
  AdjacencyLists adj;
  PaceReadError error;
  // An assertion rather than an expectation, because the lists mean nothing after a failed read;
  // the reader's own message explains the failure.
  ASSERT_TRUE(parsePaceGraph(in, adj, error)) << describePaceReadError(error, "t");
  EXPECT_EQ(adj, GetParam().expected);
}

// Ids count from 1 in the text and from 0 in the lists. In loops_and_repeats the loop 2 2 is
// dropped and the edge 1-2, given three times, is kept once; the header's 9 edges are not held
// against the 2 that remain. Row names become part of the test names, so they must be unique and
// use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    PaceIo, ReadGood,
    ::testing::Values(
        ReadCase{"path", "p td 3 2\n1 2\n2 3\n", {{1}, {0, 2}, {1}}},
        ReadCase{"comments_everywhere", "c hi\np td 3 1\nc mid\n1 3\nc end\n", {{2}, {}, {0}}},
        ReadCase{"loops_and_repeats", "p td 3 9\n2 2\n1 2\n2 1\n1 2\n3 1\n", {{1, 2}, {0}, {0}}},
        ReadCase{"edges_before_header_ignored", "1 2\n5 9\np td 2 0\n", {{}, {}}},
        ReadCase{"edge_count_disagrees", "p td 4 100\n4 1\n", {{3}, {}, {}, {0}}},
        ReadCase{"blank_and_space_lines_after_header", "p td 2 1\n\n   \n1 2\n", {{1}, {0}}},
        ReadCase{"crlf_and_trailing_text", "p td 2 1\r\n1 2 extra\r\n", {{1}, {0}}},
        ReadCase{"numbers_after_the_edge_ignored", "p td 2 1\n1 2 0.5 1e3\n", {{1}, {0}}},
        ReadCase{"empty_graph", "p td 0 0\n", {}},
        ReadCase{"missing_edge_count", "p td 2\n1 2\n", {{1}, {0}}},
        ReadCase{"unsorted_input_is_sorted", "p td 4 3\n1 4\n1 2\n1 3\n", {{1, 2, 3}, {0}, {0}, {0}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  const char* text;
  PaceReadError::Kind kind;
  // Counted from 1, comments and blank lines included; 0 for MissingHeader, which belongs to no
  // single line.
  long line;
  // For InvalidNode the endpoint less one: 4 gives 3, while 0 and a word both give -1. For
  // NegativeCount and TooLarge the count as written, which is why 2147483648 needs the wider type.
  // 0 for the other kinds.
  long long value;
  friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class ReadBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(ReadBad, ReportsKindLineAndValue) {
  std::istringstream in(GetParam().text);
  AdjacencyLists adj;
  PaceReadError error;
  ASSERT_FALSE(parsePaceGraph(in, adj, error));
  EXPECT_EQ(error.kind, GetParam().kind);
  EXPECT_EQ(error.line, GetParam().line);
  EXPECT_EQ(error.value, GetParam().value);
}

// A word with no leading number is told apart from a number with something stuck to it: as an
// endpoint, x is InvalidNode but 2x is MalformedNumber; as a count, many is ShortHeader but 3x is
// MalformedNumber. A second header fails as an edge line, since its first word is no vertex id.
INSTANTIATE_TEST_SUITE_P(
    PaceIo, ReadBad,
    ::testing::Values(
        BadCase{"above_range", "p td 3 1\n1 4\n", PaceReadError::InvalidNode, 2, 3},
        BadCase{"zero", "p td 3 1\n0 2\n", PaceReadError::InvalidNode, 2, -1},
        BadCase{"word_as_endpoint", "p td 3 1\n1 x\n", PaceReadError::InvalidNode, 2, -1},
        BadCase{"indented_comment", "p td 3 1\n c hello\n", PaceReadError::InvalidNode, 2, -1},
        BadCase{"second_header", "p td 3 1\np td 3 1\n", PaceReadError::InvalidNode, 2, -1},
        BadCase{"single_endpoint", "p td 3 1\n2\n", PaceReadError::SingleEndpoint, 2, 0},
        BadCase{"no_header", "c only comments\n", PaceReadError::MissingHeader, 0, 0},
        BadCase{"empty_input", "", PaceReadError::MissingHeader, 0, 0},
        BadCase{"blank_before_header", "c x\n\np td 3 0\n", PaceReadError::BlankBeforeHeader, 2, 0},
        BadCase{"short_header", "p td\n", PaceReadError::ShortHeader, 1, 0},
        BadCase{"word_count", "p td many 3\n", PaceReadError::ShortHeader, 1, 0},
        BadCase{"negative_count", "p td -4 0\n", PaceReadError::NegativeCount, 1, -4},
        BadCase{"count_beyond_32_bits", "p td 2147483648 0\n", PaceReadError::TooLarge, 1, 2147483648},
        BadCase{"malformed_endpoint", "p td 3 1\n1 2.5\n", PaceReadError::MalformedNumber, 2, 0},
        BadCase{"malformed_first_endpoint", "p td 3 1\n2x 1\n", PaceReadError::MalformedNumber, 2, 0},
        BadCase{"exponent", "p td 3 1\n1e3 1\n", PaceReadError::MalformedNumber, 2, 0},
        BadCase{"malformed_count", "p td 3x 1\n", PaceReadError::MalformedNumber, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The set {true, false, true, false} leaves out vertices 1 and 3, so the cover is printed as ids 2
// and 4 under a header with 4 vertices and 2 in the cover.
TEST(PaceIo, WritesCoverAsComplementOfTheSet) {
  struct Case {
    std::vector<bool> set;
    const char* text;
  } cases[] = {
      {{true, false, true, false}, "s vc 4 2\n2\n4\n"},
      {{}, "s vc 0 0\n"},
      {{true, true, true}, "s vc 3 0\n"},
      {{false}, "s vc 1 1\n1\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    writePaceSolutionFromMIS(c.set, out);
    EXPECT_EQ(out.str(), c.text);
  }
}

TEST(PaceIo, ReportsUnwritableSolutionFile) {
  EXPECT_FALSE(writePaceSolutionFromMISToFile({true}, "/nonexistent-dir/x.vc"));
}

}  // namespace

namespace {

TEST(PaceIo, FileReaderReportsInsteadOfExiting) {
  AdjacencyLists adj;
  EXPECT_FALSE(parsePaceGraphFile("/nonexistent-dir/g.gr", adj));
  // Succeeds with the same lists object the failed call was given.
  ASSERT_TRUE(parsePaceGraphFile(std::string(TEST_DATA) + "/pace/vc-exact_005.gr", adj));
  EXPECT_EQ(adj.size(), 200u);
}

}  // namespace
