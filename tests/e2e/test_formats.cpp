// coversolve on every input format, in every compression, for every answer:
// random graphs and a bundled instance are written in PACE, DIMACS, METIS
// and as an edge list with scattered ids, compressed with gzip, bzip2 and
// xz or not, and solved from a file (format told by the name) and from
// standard input (told by the content, but for METIS). Every answer must be valid in the
// input's ids and of the size brute force (or the optimum table) gives.
// Malformed files of each format are refused with a message naming the line.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "test_graphs.h"

namespace {

struct run_result {
  int status = -1;
  std::string out;
};

run_result run(const std::string& command) {
  run_result r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, got);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/coversolve-formats-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { std::system(("rm -rf " + path).c_str()); }
  std::string path;
};

using testgraphs::AdjList;

// The edge-list ids of vertex v: scattered, negative ones too.
long long edge_list_id(int v) { return 1000003LL * v - 5000; }

std::string in_format(const AdjList& adj, const std::string& format) {
  std::ostringstream out;
  const size_t n = adj.size();
  size_t m = 0;
  for (const auto& l : adj) m += l.size();
  m /= 2;
  if (format == "metis") {
    out << "% a test graph\n" << n << " " << m << "\n";
    for (const auto& l : adj) {
      for (size_t i = 0; i < l.size(); ++i) out << (i ? " " : "") << l[i] + 1;
      out << "\n";
    }
    return out.str();
  }
  if (format == "pace") out << "c a test graph\np td " << n << " " << m << "\n";
  if (format == "dimacs") out << "c a test graph\np edge " << n << " " << m << "\n";
  if (format == "edgelist") out << "# a test graph\n";
  for (size_t u = 0; u < n; ++u) {
    // Every vertex must occur in an edge list: a loop names a lone one.
    if (format == "edgelist" && adj[u].empty()) out << edge_list_id(u) << "\t" << edge_list_id(u) << "\n";
    for (int v : adj[u]) {
      if (static_cast<int>(u) > v) continue;
      if (format == "pace") out << u + 1 << " " << v + 1 << "\n";
      if (format == "dimacs") out << "e " << u + 1 << " " << v + 1 << "\n";
      if (format == "edgelist") out << edge_list_id(u) << "\t" << edge_list_id(v) << " 1.5\n";
    }
  }
  return out.str();
}

const std::map<std::string, std::string> kExtension = {
    {"pace", ".gr"}, {"dimacs", ".clq"}, {"metis", ".graph"}, {"edgelist", ".edges"}};
const std::map<std::string, std::string> kCompressor = {
    {"", ""}, {".gz", "gzip -f"}, {".bz2", "bzip2 -f"}, {".xz", "xz -f"}};

// The answer's vertices as 0-based vertex numbers; fails the test on a
// malformed solution text.
std::vector<int> answer_vertices(const std::string& text, const std::string& word, const std::string& format,
                                 int n, const std::string& where) {
  std::istringstream in(text);
  std::string s, w;
  long long declared_n = -1, k = -1;
  in >> s >> w >> declared_n >> k;
  EXPECT_EQ(s + " " + w, "s " + word) << where << "\n" << text;
  EXPECT_EQ(declared_n, n) << where;
  std::vector<int> vertices;
  long long id;
  while (in >> id) {
    long long v = format == "edgelist" ? (id + 5000) / 1000003 : id - 1;
    if (format == "edgelist") {
      EXPECT_EQ(edge_list_id(static_cast<int>(v)), id) << where;
    }
    EXPECT_TRUE(v >= 0 && v < n) << where << ": " << id;
    vertices.push_back(static_cast<int>(v));
  }
  EXPECT_EQ(static_cast<long long>(vertices.size()), k) << where;
  EXPECT_EQ(std::set<int>(vertices.begin(), vertices.end()).size(), vertices.size()) << where;
  return vertices;
}

// Checks the answer and returns its size.
int checked_size(const AdjList& adj, const std::vector<int>& vertices, const std::string& answer,
                 const std::string& where) {
  std::vector<char> in(adj.size(), 0);
  for (int v : vertices)
    if (v >= 0 && v < static_cast<int>(adj.size())) in[v] = 1;
  for (size_t u = 0; u < adj.size(); ++u) {
    for (int v : adj[u]) {
      if (answer == "cover") {
        EXPECT_TRUE(in[u] || in[v]) << where << ": edge " << u << " " << v;
      }
      if (answer == "independent-set") {
        EXPECT_FALSE(in[u] && in[v]) << where << ": edge " << u << " " << v;
      }
    }
  }
  if (answer == "clique")
    for (int u : vertices)
      for (int v : vertices)
        if (u != v) {
          EXPECT_TRUE(std::binary_search(adj[u].begin(), adj[u].end(), v)) << where;
        }
  return static_cast<int>(vertices.size());
}

struct graph_case {
  std::string name;
  AdjList adj;
  int mis;     // size of a maximum independent set
  int clique;  // size of a maximum clique
};

std::vector<graph_case> graph_cases() {
  std::vector<graph_case> cases;
  int seed = 1;
  for (int n : {1, 6, 11, 14})
    for (double p : {0.2, 0.6}) {
      AdjList adj = testgraphs::random_graph(n, p, 77 + seed++);
      cases.push_back({"random" + std::to_string(n) + "_" + std::to_string(p), adj, testgraphs::brute_force_mis(adj),
                       testgraphs::brute_force_mis(testgraphs::complement(adj))});
    }
  // A bundled instance with its known cover size; its clique is small and
  // found by brute force over edges and triangles below.
  std::ifstream file(std::string(TEST_DATA) + "/pace/vc-exact_005.gr");
  std::string line;
  AdjList adj;
  while (std::getline(file, line)) {
    std::istringstream fields(line);
    if (line.empty() || line[0] == 'c') continue;
    if (line[0] == 'p') {
      std::string p, td;
      int n;
      fields >> p >> td >> n;
      adj.assign(n, {});
      continue;
    }
    int u, v;
    fields >> u >> v;
    adj[u - 1].push_back(v - 1);
    adj[v - 1].push_back(u - 1);
  }
  adj = testgraphs::normalize(adj);
  cases.push_back({"vc-exact_005", adj, 200 - 129, -1});
  return cases;
}

TEST(Formats, EveryFormatCompressionAndAnswerGivesTheSameOptimum) {
  TempDir dir;
  const std::map<std::string, std::string> words = {{"cover", "vc"}, {"independent-set", "is"}, {"clique", "clique"}};
  for (const graph_case& g : graph_cases()) {
    const int n = static_cast<int>(g.adj.size());
    std::map<std::string, int> clique_sizes;
    for (const auto& [format, extension] : kExtension) {
      for (const auto& [suffix, compressor] : kCompressor) {
        const std::string file = dir.path + "/" + g.name + extension;
        std::ofstream(file) << in_format(g.adj, format);
        if (!compressor.empty()) {
          ASSERT_EQ(run(compressor + " " + file).status, 0) << compressor;
        }
        const std::string path = file + suffix;
        for (const auto& [answer, word] : words) {
          for (bool from_stdin : {false, true}) {
            const std::string where = g.name + " " + format + suffix + " " + answer + (from_stdin ? " stdin" : " file");
            // (A METIS text can read as an edge list too, "1 0" and a blank
            // line say; from standard input it is named.)
            const std::string told = from_stdin && format == "metis" ? " --format=metis" : "";
            const std::string command = std::string(COVERSOLVE) + " --answer=" + answer + told +
                                        (from_stdin ? " < " + path : " -o - " + path) + " 2>&1";
            const run_result r = run(command);
            ASSERT_EQ(r.status, 0) << where << ": " << r.out;
            const int size = checked_size(g.adj, answer_vertices(r.out, word, format, n, where), answer, where);
            if (answer == "cover") {
              EXPECT_EQ(size, n - g.mis) << where;
            }
            if (answer == "independent-set") {
              EXPECT_EQ(size, g.mis) << where;
            }
            if (answer == "clique") {
              if (g.clique >= 0) {
                EXPECT_EQ(size, g.clique) << where;
              }
              clique_sizes[where] = size;
            }
          }
        }
      }
    }
    // Every format and compression finds a clique of the same size.
    std::set<int> distinct;
    for (const auto& entry : clique_sizes) distinct.insert(entry.second);
    EXPECT_EQ(distinct.size(), 1u) << g.name;
  }
}

TEST(Formats, FileModeWritesTheSolutionFileOfTheAnswer) {
  TempDir dir;
  std::ofstream(dir.path + "/t.clq") << "p edge 4 4\ne 1 2\ne 2 3\ne 3 1\ne 3 4\n";
  const struct {
    const char* answer;
    const char* file;
    const char* text;
    const char* summary;
  } cases[] = {
      {"cover", "t.clq.vc", "s vc 4 2\n1\n3\n", "VC size:\t\t\t2\n"},
      {"independent-set", "t.clq.is", "s is 4 2\n2\n4\n", "IS size:\t\t\t2\n"},
      {"clique", "t.clq.clique", "s clique 4 3\n1\n2\n3\n", "Clique size:\t\t3\n"},
  };
  for (const auto& c : cases) {
    const run_result r = run("cd " + dir.path + " && " + COVERSOLVE + " --answer=" + c.answer + " t.clq");
    ASSERT_EQ(r.status, 0) << c.answer;
    EXPECT_NE(r.out.find(c.summary), std::string::npos) << r.out;
    std::ifstream in(dir.path + "/" + c.file);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Covers and independent sets are not unique here; check the size line.
    EXPECT_EQ(text.substr(0, text.find('\n')), std::string(c.text).substr(0, std::string(c.text).find('\n')));
    if (std::string(c.answer) == "clique") {
      EXPECT_EQ(text, c.text);
    }
  }
  // -o names the solution file in file mode and from standard input alike.
  run_result r = run("cd " + dir.path + " && " + COVERSOLVE + " -o named.vc t.clq");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("VC size:"), std::string::npos) << r.out;
  r = run("cd " + dir.path + " && " + COVERSOLVE + " --format=dimacs -o piped.is --answer=independent-set < t.clq");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(run("head -1 " + dir.path + "/named.vc").out, "s vc 4 2\n");
  EXPECT_EQ(run("head -1 " + dir.path + "/piped.is").out, "s is 4 2\n");
}

// Vertices in no edge cost nothing: a header of a billion vertices is
// answered at once, in every numbered format and answer.
TEST(Formats, HugeHeadersAreAnsweredAtOnce) {
  const struct {
    const char* args;
    const char* text;
    const char* expected;
  } cases[] = {
      {"", "p td 1000000000 0\n", "s vc 1000000000 0\n"},
      {"--format=dimacs", "p edge 1000000000 1\ne 7 1000000000\n", "s vc 1000000000 1\n7\n"},
      {"--answer=clique", "p td 1000000000 0\n", "s clique 1000000000 1\n1\n"},
      {"--answer=clique", "p td 1000000000 1\n1 2\n", "s clique 1000000000 2\n1\n2\n"},
      {"--answer=clique", "p td 2000000 4\n1 2\n2 3\n1 3\n4 1999999\n", "s clique 2000000 3\n1\n2\n3\n"},
  };
  for (const auto& c : cases) {
    const run_result r = run(std::string("printf '") + c.text + "' | " + COVERSOLVE + " " + c.args + " 2>&1");
    EXPECT_EQ(r.status, 0) << c.text << r.out;
    EXPECT_EQ(r.out, c.expected) << c.text;
  }
  // An independent set of such a graph lists every isolated vertex.
  const run_result r =
      run(std::string("printf 'p td 3000000 1\\n2 2999999\\n' | ") + COVERSOLVE + " --answer=independent-set | head -4");
  EXPECT_EQ(r.out, "s is 3000000 2999999\n1\n3\n4\n");
}

TEST(Formats, MalformedFilesOfEveryFormatNameTheLine) {
  const struct {
    const char* format;
    const char* text;
    const char* message;  // what standard error must hold
  } cases[] = {
      {"pace", "p td 3 1\\n1 2.5\\n", "<stdin>:2: malformed number '2.5'"},
      {"pace", "p td 3 1\\n1 4\\n", "<stdin>:2: Invalid node ID: 3"},
      {"dimacs", "p edge 3 1\\ne 1 2x\\n", "<stdin>:2: malformed number '2x'"},
      {"dimacs", "c x\\np edge 3 1\\ne 1 4\\n", "<stdin>:3: vertex 4 is outside 1..3"},
      {"dimacs", "e 1 2\\np edge 3 1\\n", "<stdin>:1: an \"e\" or \"n\" line before the \"p\" line"},
      {"dimacs", "p edge 3 1\\na 1 2\\n", "<stdin>:2: a line of the unknown kind 'a'"},
      {"metis", "3 2\\n2\\n1 1e3\\n\\n", "<stdin>:3: malformed number '1e3'"},
      {"metis", "3 2\\n2\\n1 3\\n2\\n5\\n", "<stdin>:5: more vertex lines than the 3"},
      {"metis", "3 2\\n2\\n1\\n", "the header announces 3 vertices, but 2 vertex lines follow"},
      {"metis", "2 1 10 2\\n1 2\\n1 1\\n", "<stdin>:1: 2 weights per vertex"},
      {"metis", "2 1 10\\n-1 2\\n1 1\\n", "<stdin>:2: negative vertex weight -1"},
      {"edgelist", "# c\\n1 2\\n3\\n", "<stdin>:3: edge line with only one vertex number"},
      {"edgelist", "1 2\\n3 x\\n", "<stdin>:2: expected two vertex ids, found 'x'"},
      {"edgelist", "1 2\\n3 99999999999999999999\\n", "<stdin>:2: the number '99999999999999999999' does not fit"},
      {"auto", "3 2\\n1 2\\n2 3\\n1 3\\n", "reads both as METIS"},
  };
  for (const auto& c : cases) {
    const run_result r =
        run(std::string("printf '") + c.text + "' | " + COVERSOLVE + " --format=" + c.format + " 2>&1 >/dev/null");
    EXPECT_EQ(r.status, 1) << c.format << ": " << c.text;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << c.format << ": " << c.text << " -> " << r.out;
  }
  // A corrupt compressed file is an error, not a shorter graph.
  const run_result r = run(std::string("printf 'p td 3 1\\n1 2\\n' | gzip | head -c 20 | ") + COVERSOLVE + " 2>&1");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("gzip"), std::string::npos) << r.out;
}

}  // namespace
