// coversolve end to end: random graphs through the real binary in both
// input modes, every cover checked by vccheck against a brute-force optimum,
// and the bundled PACE instances against their known optimum.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

#include "test_graphs.h"

namespace {

std::string run(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  int status = pclose(pipe);
  if (status != 0) output += "\n<exit status " + std::to_string(status) + ">";
  return output;
}

class TempDir {
 public:
  TempDir() {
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
  for (const auto& l : adj) m += l.size();
  out << "c random test graph\np td " << adj.size() << " " << m / 2 << "\n";
  for (size_t u = 0; u < adj.size(); ++u) {
    for (int v : adj[u]) {
      if (static_cast<int>(u) >= v) continue;
      out << u + 1 << " " << v + 1 << "\n";
      if (rng() % 8 == 0) out << v + 1 << " " << u + 1 << "\n";
    }
    if (rng() % 10 == 0) out << u + 1 << " " << u + 1 << "\n";
    if (rng() % 10 == 0) out << "c a comment\n";
  }
}

std::string check(const std::string& graph, const std::string& solution, int optimum) {
  return run(std::string(VCCHECK) + " " + graph + " " + solution + " --size " + std::to_string(optimum));
}

TEST(CoversolveE2E, RandomGraphsMatchBruteForceInBothModes) {
  TempDir dir;
  std::mt19937 rng(2024);
  const double densities[] = {0.05, 0.15, 0.3, 0.5, 0.8};
  int case_no = 0;
  for (int n : {1, 2, 5, 9, 14, 20, 25}) {
    for (double p : densities) {
      testgraphs::AdjList adj = testgraphs::random_graph(n, p, 100 * n + case_no++);
      const int optimum = n - testgraphs::brute_force_mis(adj);
      const std::string graph = dir.path + "/g" + std::to_string(case_no) + ".gr";
      write_noisy_pace(adj, graph, rng);
      const std::string from_stdin = dir.path + "/stdin.vc";
      std::string out = run(std::string(COVERSOLVE) + " < " + graph + " > " + from_stdin + "; echo $?");
      ASSERT_EQ(out, "0\n") << graph;
      ASSERT_EQ(check(graph, from_stdin, optimum), "cover size " + std::to_string(optimum) + "\n") << graph;

      const std::string base = "g" + std::to_string(case_no) + ".gr";
      out = run("cd " + dir.path + " && " + COVERSOLVE + " " + graph);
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
  EXPECT_EQ(first.rfind("s vc 60 ", 0), 0u) << first;
}

// Bundled instances with their optimum cover size.
TEST(CoversolveE2E, BundledInstancesReachTheirOptimum) {
  std::ifstream table(std::string(TEST_DATA) + "/pace/optimum.tsv");
  ASSERT_TRUE(table) << "missing optimum table";
  TempDir dir;
  std::string name;
  int optimum, checked = 0;
  while (table >> name >> optimum) {
    const std::string graph = std::string(TEST_DATA) + "/pace/" + name;
    const std::string solution = dir.path + "/" + name + ".vc";
    ASSERT_EQ(run(std::string(COVERSOLVE) + " < " + graph + " > " + solution + "; echo $?"), "0\n");
    EXPECT_EQ(check(graph, solution, optimum), "cover size " + std::to_string(optimum) + "\n") << name;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
