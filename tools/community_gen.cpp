// Writes a random graph with dense, overlapping communities
// (graph/community_graph.h) in the PACE format to standard output.
//
//   community_gen VERTICES COMMUNITIES LARGEST [SKEW INSIDE OUTSIDE_DEGREE SEED]
//
// e.g. `community_gen 1000 300 60 0.5 0.95 4 1 > g.gr`.

#include <cstdio>
#include <cstdlib>

#include "graph/community_graph.h"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 8) {
    std::fprintf(stderr, "usage: community_gen VERTICES COMMUNITIES LARGEST [SKEW INSIDE OUTSIDE_DEGREE SEED]\n");
    return 1;
  }
  community_graph_options options;
  options.vertices = std::atoi(argv[1]);
  options.communities = std::atoi(argv[2]);
  options.largest = std::atoi(argv[3]);
  if (argc == 8) {
    options.skew = std::atof(argv[4]);
    options.inside = std::atof(argv[5]);
    options.outside_degree = std::atof(argv[6]);
    options.seed = std::strtoull(argv[7], nullptr, 10);
  }
  if (options.vertices < 0 || options.communities < 0 || options.largest < 0 || options.inside < 0 ||
      options.outside_degree < 0) {
    std::fprintf(stderr, "community_gen: the counts and probabilities must not be negative\n");
    return 1;
  }
  const auto adj = community_graph(options);
  long long edges = 0;
  for (const auto& list : adj) edges += static_cast<long long>(list.size());
  std::printf("p td %d %lld\n", options.vertices, edges / 2);
  for (size_t u = 0; u < adj.size(); ++u)
    for (int v : adj[u])
      if (static_cast<int>(u) < v) std::printf("%zu %d\n", u + 1, v + 1);
  return 0;
}
