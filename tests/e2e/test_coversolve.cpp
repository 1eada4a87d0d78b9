// coversolve end to end: random graphs through the real binary in both
// input modes, every cover checked by vccheck against a brute-force optimum,
// and the bundled PACE instances against their known optimum.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "graph/community_graph.h"
#include "test_graphs.h"
#include "weighted_graphs.h"

namespace {

// Runs a shell command and returns what it wrote to standard output. Standard error shows up in
// the result only when the command redirects it there. A failure is appended to the text instead
// of being returned apart, so a caller that compares the whole output also checks that the command
// succeeded.
std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  // pclose gives the raw wait status, which holds the exit code in its high byte: a program that
  // exits with 1 is reported as 256, the number the refusal test below expects.
  int status = pclose(pipe);
  if (status != 0) output += "\n<exit status " + std::to_string(status) + ">";
  return output;
}

// Owns a fresh directory for one test. The destructor also runs when a failed ASSERT returns early
// from the test body, so the files go away in that case too.
class TempDir {
 public:
  TempDir() {
    // mkdtemp overwrites the six X's in place, so this must be a writable array and not a pointer
    // to a string literal.
    char pattern[] = "/tmp/coversolve-e2e-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { std::system(("rm -rf " + path).c_str()); }
  std::string path;
};

// Writes the graph in PACE text, with noise the reader must absorb: comments,
// repeated edges in both orientations and self-loops.
void write_noisy_pace(const testgraphs::AdjList& adj, const std::string& file, std::mt19937& rng) {
  std::ofstream out(file);
  size_t m = 0;
  // Adjacency lists hold an edge at both of its ends, so the sum is twice the edge count and the
  // header prints m / 2. The repeats and loops added below are not counted in the header.
  for (const auto& l : adj) m += l.size();
  out << "c random test graph\np td " << adj.size() << " " << m / 2 << "\n";
  for (size_t u = 0; u < adj.size(); ++u) {
    for (int v : adj[u]) {
      // Writes an edge only from its lower end. The noise further down is then the sole source of
      // repeats, and ids are shifted by one because PACE counts vertices from 1.
      if (static_cast<int>(u) >= v) continue;
      out << u + 1 << " " << v + 1 << "\n";
      if (rng() % 8 == 0) out << v + 1 << " " << u + 1 << "\n";
    }
    if (rng() % 10 == 0) out << u + 1 << " " << u + 1 << "\n";
    if (rng() % 10 == 0) out << "c a comment\n";
  }
}

// Hands the expected size to vccheck and returns its output. Callers compare that with the exact
// line "cover size N", so an exit status appended by run makes the comparison fail as well.
std::string check(const std::string& graph, const std::string& solution, int optimum) {
  return run(std::string(VCCHECK) + " " + graph + " " + solution + " --size " + std::to_string(optimum));
}

// Both strategies, the interleaved one (default) and the cascade.
class CoversolveStrategy : public ::testing::TestWithParam<std::string> {
 protected:
  std::string solver() const { return std::string(COVERSOLVE) + " " + GetParam(); }
};

// The default strategy is the empty parameter, which leaves the command line without an option.
// googletest does not accept an empty test name, hence the lambda that spells one out.
INSTANTIATE_TEST_SUITE_P(E2E, CoversolveStrategy, ::testing::Values("", "--strategy=cascade"),
                         [](const auto& info) { return info.param.empty() ? "interleaved" : "cascade"; });

TEST_P(CoversolveStrategy, RandomGraphsMatchBruteForceInBothModes) {
  TempDir dir;
  std::mt19937 rng(2024);
  const double densities[] = {0.05, 0.15, 0.3, 0.5, 0.8};
  int case_no = 0;
  for (int n : {1, 2, 5, 9, 14, 20, 25}) {
    for (double p : densities) {
      // The increment happens here, after the number has gone into the seed, so the first graph is
      // built with seed 100 and its file is g1.gr.
      testgraphs::AdjList adj = testgraphs::random_graph(n, p, 100 * n + case_no++);
      // The vertices outside a maximum independent set form a minimum cover. A path of three
      // vertices has a set of 2, so its optimum is 3 - 2 = 1.
      const int optimum = n - testgraphs::brute_force_mis(adj);
      const std::string graph = dir.path + "/g" + std::to_string(case_no) + ".gr";
      write_noisy_pace(adj, graph, rng);
      const std::string from_stdin = dir.path + "/stdin.vc";
      // The cover goes to a file, so the only text left in the pipe is the exit code printed by
      // echo. The shell itself then ends with echo's status, and run appends nothing even if the
      // solver failed.
      std::string out = run(solver() + " < " + graph + " > " + from_stdin + "; echo $?");
      ASSERT_EQ(out, "0\n") << graph;
      ASSERT_EQ(check(graph, from_stdin, optimum), "cover size " + std::to_string(optimum) + "\n") << graph;

      const std::string base = "g" + std::to_string(case_no) + ".gr";
      // File mode: the graph is an argument, the summary comes on standard output and the cover is
      // read back from a file named after the graph with .vc added. Running inside the temporary
      // directory keeps relative output there.
      out = run("cd " + dir.path + " && " + solver() + " " + graph);
      ASSERT_NE(out.find("VC size:\t\t\t" + std::to_string(optimum) + "\n"), std::string::npos) << out;
      ASSERT_EQ(check(graph, dir.path + "/" + base + ".vc", optimum),
                "cover size " + std::to_string(optimum) + "\n");
    }
  }
}

TEST(CoversolveE2E, SameSeedSameOutput) {
  TempDir dir;
  std::mt19937 rng(7);
  const std::string graph = dir.path + "/g.gr";
  write_noisy_pace(testgraphs::random_graph(60, 0.1, 99), graph, rng);
  const std::string first = run(std::string(COVERSOLVE) + " --seed=5 < " + graph);
  const std::string second = run(std::string(COVERSOLVE) + " --seed=5 < " + graph);
  EXPECT_EQ(first, second);
  // rfind with position 0 tests for a prefix. Without this line two runs that failed in the same
  // way would count as equal output.
  EXPECT_EQ(first.rfind("s vc 60 ", 0), 0u) << first;
}

// Bundled instances with their optimum cover size.
TEST_P(CoversolveStrategy, BundledInstancesReachTheirOptimum) {
  std::ifstream table(std::string(TEST_DATA) + "/pace/optimum.tsv");
  ASSERT_TRUE(table) << "missing optimum table";
  TempDir dir;
  std::string name;
  int optimum, checked = 0;
  while (table >> name >> optimum) {
    const std::string graph = std::string(TEST_DATA) + "/pace/" + name;
    const std::string solution = dir.path + "/" + name + ".vc";
    ASSERT_EQ(run(solver() + " < " + graph + " > " + solution + "; echo $?"), "0\n");
    EXPECT_EQ(check(graph, solution, optimum), "cover size " + std::to_string(optimum) + "\n") << name;
    ++checked;
  }
  // A table that opens but yields no rows would skip the loop and pass without solving anything.
  EXPECT_GT(checked, 0);
}

// Full paths of the instances in the optimum table, in table order. The tests below call front()
// on the result, so the table must have at least one row.
std::vector<std::string> bundled_instances() {
  std::ifstream table(std::string(TEST_DATA) + "/pace/optimum.tsv");
  std::vector<std::string> names;
  std::string name;
  int optimum;
  while (table >> name >> optimum) names.push_back(std::string(TEST_DATA) + "/pace/" + name);
  return names;
}

// The printed cover is a function of the input, the seed and the options:
// with the clock running a thousand times faster or slower than real time,
// the bytes on standard output stay the same.
TEST(CoversolveE2E, AnswersDoNotDependOnTheClock) {
  // The assignments stand before the command, so they reach the solver process alone.
  // AddressSanitizer normally insists on being the first library loaded, which a preload breaks;
  // the option turns that check off and has no effect in other builds.
  const std::string preload = std::string("ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD=") + FAKE_CLOCK;
  for (const std::string& graph : bundled_instances()) {
    const std::string plain = run(std::string(COVERSOLVE) + " --seed=3 < " + graph);
    // At 1000 a real second reads as about 17 minutes, at 0.001 as a millisecond. A decision taken
    // on elapsed time would fall at very different points of the search in the two runs.
    for (const char* rate : {"1000", "0.001"}) {
      const std::string clocked =
          run(preload + " FAKE_CLOCK_RATE=" + rate + " " + COVERSOLVE + " --seed=3 < " + graph);
      EXPECT_EQ(clocked, plain) << graph << " with the clock at " << rate << " times its rate";
    }
  }
  // The clock really was replaced: a short run reports over a thousand
  // times its length.
  const std::string log = run(preload + " FAKE_CLOCK_RATE=100000 " + COVERSOLVE + " --console_log < " +
                              bundled_instances().front() + " 2>&1 >/dev/null");
  // The log is standard error alone, because 2>&1 takes effect before standard output is sent to
  // /dev/null. The last line starting with "c [" carries the latest time, and the number begins
  // three characters in.
  const size_t last = log.rfind("c [");
  ASSERT_NE(last, std::string::npos) << log;
  // At a rate of 100000, ten microseconds of real running already read as one second, so even a
  // tiny instance passes the limit.
  EXPECT_GT(std::atof(log.c_str() + last + 3), 1.0) << log;
}

// Progress lines go to standard error only: standard output is the same
// with and without them.
TEST(CoversolveE2E, ConsoleLogReportsOnStandardErrorOnly) {
  TempDir dir;
  const std::string graph = bundled_instances().front();
  const std::string quiet = run(std::string(COVERSOLVE) + " < " + graph + " 2>" + dir.path + "/quiet.err");
  const std::string logged =
      run(std::string(COVERSOLVE) + " --console_log < " + graph + " 2>" + dir.path + "/log.err");
  EXPECT_EQ(logged, quiet);
  std::ifstream quiet_err(dir.path + "/quiet.err"), log_err(dir.path + "/log.err");
  // The extra parentheses around the first iterator keep the compiler from reading this as the
  // declaration of a function.
  const std::string nothing((std::istreambuf_iterator<char>(quiet_err)), std::istreambuf_iterator<char>());
  const std::string lines((std::istreambuf_iterator<char>(log_err)), std::istreambuf_iterator<char>());
  EXPECT_EQ(nothing, "");
  for (const char* expected : {"input: pace (by the content)", "graph read: ", "reductions: a kernel of ",
                               "answer: a cover of "})
    EXPECT_NE(lines.find(expected), std::string::npos) << expected << " missing from:\n" << lines;

  // The cascade says what it runs too.
  const std::string cascade = run(std::string(COVERSOLVE) + " --strategy=cascade --console_log < " + graph +
                                  " 2>&1 >/dev/null");
  for (const char* expected : {"reductions: a kernel of ", "cascade: branch-and-reduce on the kernel",
                               "proved its set maximum", "answer: a cover of "})
    EXPECT_NE(cascade.find(expected), std::string::npos) << expected << " missing from:\n" << cascade;
}

// Writes 1-based ids with their weights. Weights {1, 1, 4} give the lines "1 1" and "3 4": vertex
// 2 is left out and must get its weight from the default.
void write_weights(const testgraphs::Weights& weights, const std::string& file) {
  std::ofstream out(file);
  out << "# id weight\n";
  // Vertices of weight 1 are left out every other time: they default to 1.
  for (size_t v = 0; v < weights.size(); ++v)
    if (weights[v] != 1 || v % 2 == 0) out << v + 1 << " " << weights[v] << "\n";
}

// Weighted graphs in both modes: the solution line carries the cover's
// weight, vccheck confirms it and the brute-force optimum, the summary
// reports it.
TEST(CoversolveE2E, WeightedGraphsMatchBruteForce) {
  TempDir dir;
  std::mt19937 rng(31);
  int case_no = 0;
  for (int n : {1, 6, 12, 20, 26}) {
    for (double p : {0.1, 0.3, 0.6}) {
      const testgraphs::AdjList adj = testgraphs::random_graph(n, p, 7 * n + case_no);
      // The shapes take turns with the case number, and there are three densities for each n, so
      // density 0.1 gets uniform weights, 0.3 heavy-tailed ones and 0.6 those with zeros.
      const testgraphs::Weights w =
          testgraphs::random_weights(n, static_cast<testgraphs::weight_shape>(case_no % 3), case_no);
      ++case_no;
      long long total = 0;
      for (int64_t x : w) total += x;
      // The cheapest cover is the complement of the heaviest independent set, so its weight is the
      // total minus the set's.
      const std::string weight = std::to_string(total - testgraphs::brute_force_mwis(adj, w));
      const std::string graph = dir.path + "/w" + std::to_string(case_no) + ".gr";
      const std::string weights = graph + ".w";
      write_noisy_pace(adj, graph, rng);
      write_weights(w, weights);
      const std::string solution = dir.path + "/stdin.vc";
      ASSERT_EQ(run(std::string(COVERSOLVE) + " --weights=" + weights + " < " + graph + " > " + solution +
                    "; echo $?"),
                "0\n");
      const std::string checked = run(std::string(VCCHECK) + " " + graph + " " + solution + " --weights " +
                                      weights + " --weight " + weight);
      // Only the weight is matched, not the cover size: covers of equal weight can differ in size,
      // for instance by a vertex of weight 0.
      ASSERT_NE(checked.find(" weight " + weight + "\n"), std::string::npos) << checked;

      const std::string summary = run("cd " + dir.path + " && " + COVERSOLVE + " " + graph + " --weights=" + weights);
      ASSERT_NE(summary.find("VC weight:\t\t\t" + weight + "\n"), std::string::npos) << summary;

      // The same weights in a METIS file (format code 10) and in DIMACS
      // "n" lines; the independent set's weight is the rest.
      const std::string set_weight = std::to_string(testgraphs::brute_force_mwis(adj, w));
      std::ofstream metis(graph + ".graph"), dimacs(graph + ".clq");
      long long m = 0;
      for (const auto& list : adj) m += static_cast<long long>(list.size());
      metis << n << " " << m / 2 << " 10\n";
      dimacs << "p edge " << n << " " << m / 2 << "\n";
      for (int v = 0; v < n; ++v) {
        metis << w[v];
        // METIS has one line per vertex and names an edge at both ends, so there is no u > v
        // filter here as there is for DIMACS, and an isolated vertex still gets its line.
        for (int u : adj[v]) metis << " " << u + 1;
        metis << "\n";
        dimacs << "n " << v + 1 << " " << w[v] << "\n";
        for (int u : adj[v])
          if (u > v) dimacs << "e " << v + 1 << " " << u + 1 << "\n";
      }
      // Both streams stay in scope while the solver runs, so they are closed here to flush the
      // files before they are read.
      metis.close();
      dimacs.close();
      // The last number of a solution line: the answer's weight.
      const auto weight_on_first_line = [](const std::string& text) {
        const std::string first = text.substr(0, text.find('\n'));
        return first.substr(first.rfind(' ') + 1);
      };
      for (const std::string& file : {graph + ".graph", graph + ".clq"}) {
        const std::string cover = run(std::string(COVERSOLVE) + " -o - " + file);
        ASSERT_EQ(cover.rfind("s vc " + std::to_string(n) + " ", 0), 0u) << file << "\n" << cover;
        ASSERT_EQ(weight_on_first_line(cover), weight) << file << "\n" << cover;
        const std::string set = run(std::string(COVERSOLVE) + " --answer=independent-set -o - " + file);
        ASSERT_EQ(weight_on_first_line(set), set_weight) << file << "\n" << set;
      }
    }
  }
}

TEST(CoversolveE2E, BadWeightsAndTheCascadeAreRefused) {
  TempDir dir;
  const std::string graph = dir.path + "/g.gr", weights = dir.path + "/g.w";
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the solver opens it. The graph is the path 1 - 2 - 3.
  std::ofstream(graph) << "p td 3 2\n1 2\n2 3\n";
  std::ofstream(weights) << "1 4\nc fine\n2 -1\n";
  EXPECT_EQ(run(std::string(COVERSOLVE) + " --weights=" + weights + " < " + graph + " 2>&1"),
            "coversolve: " + weights + ":3: negative weight -1\n\n<exit status 256>");
  std::ofstream(weights) << "1 4\n";
  EXPECT_EQ(run(std::string(COVERSOLVE) + " --strategy=cascade --weights=" + weights + " < " + graph + " 2>&1"),
            "coversolve: weighted graphs are solved by the interleaved strategy only\n\n<exit status 256>");
  // Vertex 1 weighs 4 and the other two default to 1. Vertex 2 alone covers both edges at weight
  // 1, while the set {1, 3} weighs 4 + 1 = 5. The first line gives vertices, size and weight.
  EXPECT_EQ(run(std::string(COVERSOLVE) + " --weights=" + weights + " < " + graph), "s vc 3 1 1\n2\n");
  EXPECT_EQ(run(std::string(COVERSOLVE) + " --answer=independent-set --weights=" + weights + " < " + graph),
            "s is 3 2 5\n1\n3\n");
  EXPECT_NE(run(std::string(COVERSOLVE) + " --answer=clique --weights=" + weights + " < " + graph + " 2>&1")
                .find("covers and independent sets only"),
            std::string::npos);
  const std::string metis = dir.path + "/g.graph";
  // Format code 10 puts a weight at the head of each vertex line, so this file brings its own
  // weights and the --weights option conflicts with them.
  std::ofstream(metis) << "3 2 10\n4 2\n1 1 3\n1 2\n";
  EXPECT_NE(run(std::string(COVERSOLVE) + " --weights=" + weights + " " + metis + " 2>&1").find("drop --weights"),
            std::string::npos);
  EXPECT_NE(run(std::string(COVERSOLVE) + " --weights=" + dir.path + "/none < " + graph + " 2>&1").find("cannot open"),
            std::string::npos);
}

// On a graph the reductions leave a kernel of, every new bound is named
// with its method, the best covers fall to the answer and every lower
// bound stays at or below it, and the seconds of each method close the
// turns.
TEST(CoversolveE2E, ConsoleLogNamesTheMethodOfEveryNewBound) {
  TempDir dir;
  community_graph_options options;
  options.vertices = 150;
  options.communities = 75;
  options.largest = 30;
  options.skew = 0.4;
  options.inside = 0.85;
  options.outside_degree = 2;
  std::mt19937 rng(7);
  const std::string graph = dir.path + "/communities.gr";
  write_noisy_pace(community_graph(options), graph, rng);
  // The returned text is ignored since both streams go to files. A run that logs no answer leaves
  // answer at -1 and fails the assertion after the loop.
  run(std::string(COVERSOLVE) + " --console_log < " + graph + " >" + dir.path + "/out 2>" + dir.path + "/log");
  std::ifstream log_file(dir.path + "/log");
  int answer = -1, last_cover = -1;
  std::vector<int> bounds;
  bool seconds = false;
  for (std::string line; std::getline(log_file, line);) {
    // Skips the bracketed time at the start of the line, so that the patterns below match from the
    // message's first word.
    const char* text = line.c_str() + line.find("] ") + 2;
    int size = 0;
    char method[64] = "";
    // A result of 2 means that both the number and a method name were found. The width 63 leaves
    // room for the terminator in method, and the set takes lower-case letters, spaces and hyphens.
    if (std::sscanf(text, "best cover %d by %63[a-z -]", &size, method) == 2) {
      EXPECT_TRUE(last_cover < 0 || size < last_cover) << line;
      last_cover = size;
    } else if (std::sscanf(text, "lower bound %d by %63[a-z -]", &size, method) == 2) {
      // The bounds are collected and compared after the loop, because the answer is not known
      // until its line has been read.
      bounds.push_back(size);
    } else if (line.find("seconds by method: local search ") != std::string::npos) {
      seconds = true;
    } else {
      std::sscanf(text, "answer: a cover of %d", &answer);
    }
  }
  ASSERT_GT(answer, 0);
  EXPECT_EQ(last_cover, answer);
  EXPECT_FALSE(bounds.empty());
  for (int bound : bounds) EXPECT_LE(bound, answer);
  EXPECT_TRUE(seconds);
}

}  // namespace
