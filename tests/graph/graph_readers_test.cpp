// The parts of reading that the end-to-end tables do not reach one by one:
// strict number fields, format detection by name and by content, names of
// edge lists, METIS layouts, concatenated compressed streams, and a stop
// request that ends a long read.

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>

#include "graph/graph_readers.h"
#include "graph/read_graph.h"

namespace {

bool read_text(bool (*read)(line_reader&, input_graph&, read_error&), const std::string& text, input_graph& out,
               read_error& error, const stop_token* stop = nullptr) {
  std::unique_ptr<input_bytes> bytes = input_from_string(text);
  // Set before the line reader exists, so that a request already made holds from the start of the
  // read; null means that nothing can stop it.
  bytes->stop = stop;
  line_reader lines(*bytes);
  return read(lines, out, error);
}

TEST(GraphReaders, NumberFieldsEndAtASeparator) {
  using number = field_cursor::number;
  // Malformed fields start with digits but run into something other than a separator; NotNumber
  // fields have no digit where one is due. Overflow still gives a value, the nearest limit:
  // 9223372036854775808 yields 9223372036854775807.
  const struct {
    const char* text;
    number outcome;
    long long value;
  } cases[] = {
      {"17", number::Ok, 17},         {"+5 x", number::Ok, 5},       {"-0", number::Ok, 0},
      {"-12\t", number::Ok, -12},     {"2.5", number::Malformed, 0}, {"2x", number::Malformed, 0},
      {"1e3", number::Malformed, 0},  {"x1", number::NotNumber, 0},  {"-", number::NotNumber, 0},
      {"   ", number::End, 0},        {"9223372036854775807", number::Ok, 9223372036854775807LL},
      {"-9223372036854775808", number::Ok, -9223372036854775807LL - 1},
      {"9223372036854775808", number::Overflow, 9223372036854775807LL},
  };
  for (const auto& c : cases) {
    field_cursor fields(c.text);
    long long value = -1;
    EXPECT_EQ(fields.integer(value), c.outcome) << c.text;
    // The zeros in the other rows are fillers, so the value is not compared there.
    if (c.outcome == number::Ok || c.outcome == number::Overflow) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
  // The flag makes a comma end a field as white space does.
  field_cursor csv("3,4", true);
  long long a, b;
  EXPECT_EQ(csv.integer(a), field_cursor::number::Ok);
  EXPECT_EQ(csv.integer(b), field_cursor::number::Ok);
  // One check covers both values and their order: 3 * 10 + 4.
  EXPECT_EQ(a * 10 + b, 34);
}

TEST(GraphReaders, FormatsByNameAndByContent) {
  EXPECT_EQ(format_by_extension("dir/g.gr"), graph_format::Pace);
  // Case is ignored, and a compression suffix is passed over to reach the extension before it.
  EXPECT_EQ(format_by_extension("G.CLQ.GZ"), graph_format::Dimacs);
  EXPECT_EQ(format_by_extension("a.graph.xz"), graph_format::Metis);
  EXPECT_EQ(format_by_extension("net.edges.bz2"), graph_format::EdgeList);
  EXPECT_EQ(format_by_extension("table.csv"), graph_format::EdgeList);
  EXPECT_EQ(format_by_extension("noextension"), graph_format::Auto);
  // A dot in a folder's name is no extension of the file.
  EXPECT_EQ(format_by_extension("dir.gr/file"), graph_format::Auto);

  const struct {
    const char* text;
    graph_format format;
  } cases[] = {
      {"c x\np td 3 2\n1 2\n", graph_format::Pace},
      {"1 2\np td 3 0\n", graph_format::Pace},  // PACE skips lines before its header
      {"c x\np edge 3 1\ne 1 2\n", graph_format::Dimacs},
      {"p col 3 1\ne 1 2\n", graph_format::Dimacs},
      {"% m\n3 2\n2\n1 3\n2\n", graph_format::Metis},
      {"4 3\n2\n1 3\n2 4\n3\n\n", graph_format::Metis},
      {"# edges\n1 2\n2 3\n", graph_format::EdgeList},
      {"source,target\n1,2\n", graph_format::EdgeList},
      {"", graph_format::Pace},
      {"c only a comment\n", graph_format::Pace},
  };
  for (const auto& c : cases) {
    // No row expects Auto, so a call that succeeds without setting the format is caught.
    graph_format format = graph_format::Auto;
    read_error error;
    EXPECT_TRUE(format_by_content(c.text, true, format, error)) << c.text;
    EXPECT_EQ(format, c.format) << c.text;
  }
  graph_format format;
  read_error error;
  // Both readings fit: a METIS header "3 2" followed by three vertex lines, or an edge list of
  // four pairs.
  EXPECT_FALSE(format_by_content("3 2\n1 2\n2 3\n1 3\n", true, format, error));
  EXPECT_EQ(error.kind, read_error::Ambiguous);
}

TEST(GraphReaders, EdgeListsKeepTheirIds) {
  input_graph g;
  read_error error;
  ASSERT_TRUE(read_text(read_edge_list, "node1 node2\n# c\n  % c\n30\t-4 9.5\n-4,30\n\n7 7\n8 30\n", g, error))
      << describe_read_error(error, "t");
  EXPECT_EQ(g.vertex_count, 4);
  // Names are sorted as numbers and rows hold positions in that order, so 30 is position 3. The
  // edge 30 to -4, given twice, is stored once; the loop "7 7" leaves only vertex 7 with an empty
  // row; the column title line and the third field 9.5 are passed over.
  EXPECT_EQ(g.names, (std::vector<long long>{-4, 7, 8, 30}));
  EXPECT_EQ(g.graph.to_lists(), (std::vector<std::vector<int>>{{3}, {}, {3}, {0, 2}}));
}

TEST(GraphReaders, MetisLayouts) {
  input_graph g;
  read_error error;
  // Edge weights (fmt 1) are read past; blank lines are vertices without
  // neighbours, and may trail the last vertex line.
  ASSERT_TRUE(read_text(read_metis, "% c\n4 2 1\n2 7\n1 7\n\n\n\n\n", g, error)) << describe_read_error(error, "t");
  // In "2 7" the neighbour is 2 and 7 is the edge's weight. The first two blank lines are vertices
  // 3 and 4, the others trail.
  EXPECT_EQ(g.graph.to_lists(), (std::vector<std::vector<int>>{{1}, {0}, {}, {}}));
  EXPECT_TRUE(g.weights.empty());
  // Vertex weights (fmt 10) come with the graph; sizes (fmt 100) are skipped.
  ASSERT_TRUE(read_text(read_metis, "2 1 110\n1 5 2\n1 6 1\n", g, error)) << describe_read_error(error, "t");
  // With all three digits' order in play, "1 5 2" is size 1, weight 5, neighbour 2.
  EXPECT_EQ(g.weights, (std::vector<long long>{5, 6}));
  // An edge listed at one end only still counts.
  ASSERT_TRUE(read_text(read_metis, "3 1\n3\n\n\n", g, error));
  EXPECT_EQ(g.graph.edge_count(), 1u);
  // The edge count is only a hint, even an absurd one.
  ASSERT_TRUE(read_text(read_metis, "2 -9223372036854775807\n2\n1\n", g, error));
  EXPECT_EQ(g.graph.edge_count(), 1u);
}

TEST(GraphReaders, ConcatenatedGzipStreamsReadAsOne) {
  auto gzip = [](const std::string& text) {
    z_stream z{};
    // Adding 16 to the window bits of 15 makes zlib write a gzip header and trailer instead of its
    // own.
    deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Short texts grow when compressed, as header and trailer outweigh the gain; the spare 128
    // bytes let a single deflate call finish.
    std::string out(text.size() + 128, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // What is left in avail_out was never written, so it is cut off before streams are joined.
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    return out;
  };
  input_graph g;
  read_error error;
  // The header line is in the first stream and the edge 3 4 in the second, so two edges show that
  // reading went on past the first stream's end.
  ASSERT_TRUE(read_text(read_pace, gzip("p td 4 2\n1 2\n") + gzip("3 4\n"), g, error))
      << describe_read_error(error, "t");
  EXPECT_EQ(g.graph.edge_count(), 2u);
  const std::string cut = gzip("p td 4 2\n1 2\n3 4\n");
  // A gzip trailer has 8 bytes, so cutting 6 leaves the compressed text whole and only the trailer
  // short; the read must fail even so.
  EXPECT_FALSE(read_text(read_pace, cut.substr(0, cut.size() - 6), g, error));
  EXPECT_EQ(error.kind, read_error::Unreadable);
}

TEST(GraphReaders, AStopRequestEndsALongRead) {
  std::string text = "p td 3 100000\n";
  for (int i = 0; i < 100000; ++i) text += "1 2\n";
  stop_token stop;
  // Requested before the read begins, which keeps the test free of threads and timing.
  stop.request();
  input_graph g;
  read_error error;
  const bool read = read_text(read_pace, text, g, error, &stop);
  EXPECT_FALSE(read);
  EXPECT_EQ(error.kind, read_error::Stopped);
  // The stop need not be noticed at once, but well before the end of the 100001 lines.
  EXPECT_LT(error.line, 10000);
}

}  // namespace
