// Benchmark driver for the maximum-clique solver.
//
//   clique_bench gen N DENSITY SEED OUT   random graph G(N, DENSITY) as DIMACS
//   clique_bench pace IN.gr OUT           complement of a PACE graph as DIMACS
//   clique_bench solve FILE               maximum clique of a DIMACS graph
//
// `solve` hands the solver the complement of the DIMACS graph as an
// independent-set instance, so it answers the same clique question as a
// DIMACS clique program run on FILE. The answer is checked to be a clique of
// FILE; the line printed is "<seconds> <branchings> <clique size>" and the
// best size and prunings (as kernel_bench prints them).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/timer.h"
#include "clique/clique_solver.h"

namespace {

using Matrix = std::vector<std::vector<char>>;

void write_dimacs(const std::string& path, const Matrix& adjacent) {
  const int n = static_cast<int>(adjacent.size());
  long edges = 0;
  for (int u = 0; u < n; ++u)
    for (int v = u + 1; v < n; ++v) edges += adjacent[u][v];
  std::ofstream out(path);
  out << "p edge " << n << " " << edges << "\n";
  for (int u = 0; u < n; ++u)
    for (int v = u + 1; v < n; ++v)
      if (adjacent[u][v]) out << "e " << u + 1 << " " << v + 1 << "\n";
}

int generate(int n, double density, unsigned seed, const std::string& out) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> coin(0.0, 1.0);
  Matrix adjacent(n, std::vector<char>(n, 0));
  for (int u = 0; u < n; ++u)
    for (int v = u + 1; v < n; ++v)
      if (coin(rng) < density) adjacent[u][v] = adjacent[v][u] = 1;
  write_dimacs(out, adjacent);
  return 0;
}

int pace_complement(const std::string& in, const std::string& out) {
  std::ifstream file(in);
  std::string line;
  Matrix adjacent;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == 'c') continue;
    std::istringstream fields(line);
    if (line[0] == 'p') {
      std::string p, td;
      int n = 0;
      fields >> p >> td >> n;
      adjacent.assign(n, std::vector<char>(n, 1));
      for (int v = 0; v < n; ++v) adjacent[v][v] = 0;
      continue;
    }
    int u = 0, v = 0;
    if (fields >> u >> v) adjacent[u - 1][v - 1] = adjacent[v - 1][u - 1] = 0;
  }
  write_dimacs(out, adjacent);
  return 0;
}

// Reads "p edge n m" and "e u v" lines; other lines are skipped.
Matrix read_dimacs(const std::string& path) {
  Matrix adjacent;
  FILE* file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return adjacent;
  char line[256];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    int n = 0, u = 0, v = 0;
    if (line[0] == 'p' && std::sscanf(line, "p %*s %d", &n) == 1)
      adjacent.assign(n, std::vector<char>(n, 0));
    else if (line[0] == 'e' && std::sscanf(line, "e %d %d", &u, &v) == 2 &&
             u != v)
      adjacent[u - 1][v - 1] = adjacent[v - 1][u - 1] = 1;
  }
  std::fclose(file);
  return adjacent;
}

int solve(const std::string& path) {
  const Matrix adjacent = read_dimacs(path);
  const int n = static_cast<int>(adjacent.size());
  std::vector<std::vector<int>> complement(n);
  for (int u = 0; u < n; ++u)
    for (int v = 0; v < n; ++v)
      if (u != v && !adjacent[u][v]) complement[u].push_back(v);

  timer watch;
  clique_solver solver(complement);
  std::vector<int> clique = solver.solve().vertices;
  const double seconds = watch.elapsed();
  for (int& v : clique) ++v;

  std::vector<char> seen(n, 0);
  for (int a : clique) {
    if (a < 1 || a > n || seen[a - 1]) {
      std::cerr << "invalid answer vertex " << a << "\n";
      return 2;
    }
    seen[a - 1] = 1;
    for (int b : clique)
      if (a != b && !adjacent[a - 1][b - 1]) {
        std::cerr << "answer is not a clique: " << a << " " << b << "\n";
        return 2;
      }
  }
  const clique_statistics figures = solver.statistics();
  std::printf("%.3f %lld %zu  %d %lld %lld %lld %lld\n", seconds,
              static_cast<long long>(figures.branchings), clique.size(),
              figures.best_size, static_cast<long long>(figures.vertex_cuts),
              static_cast<long long>(figures.incremental_cuts),
              static_cast<long long>(figures.colouring_cuts),
              static_cast<long long>(figures.failed_set_cuts));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "gen" && argc == 6)
    return generate(std::atoi(argv[2]), std::atof(argv[3]),
                    static_cast<unsigned>(std::atoi(argv[4])), argv[5]);
  if (command == "pace" && argc == 4) return pace_complement(argv[2], argv[3]);
  if (command == "solve" && argc == 3) return solve(argv[2]);
  std::cerr << "usage: clique_bench gen N DENSITY SEED OUT | pace IN.gr OUT | "
               "solve FILE\n";
  return 1;
}
