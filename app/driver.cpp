#include "app/driver.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "app/mis_log.h"
#include "app/parse_parameters.h"

std::string base_name(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// Runs the solver with everything it inserts into std::cout discarded;
// printf-style output and standard error are left alone.
std::vector<bool> solve_silently(MISSolver solve, AdjacencyLists& adj, MISConfig& config) {
  std::streambuf* saved = std::cout.rdbuf();
  std::ofstream null_device("/dev/null");
  std::cout.rdbuf(null_device.rdbuf());
  std::vector<bool> independent_set = solve(adj, config);
  null_device.close();
  std::cout.rdbuf(saved);
  return independent_set;
}

size_t cover_size(const std::vector<bool>& independent_set) {
  size_t k = 0;
  for (bool in_set : independent_set) k += !in_set;
  return k;
}

void record_graph_facts(const AdjacencyLists& adj) {
  size_t entries = 0;
  for (const auto& list : adj) entries += list.size();
  mis_log::instance()->number_of_nodes = static_cast<unsigned int>(adj.size());
  mis_log::instance()->number_of_edges = static_cast<unsigned int>(entries);
}

}  // namespace

int run_coversolve(int argc, char** argv, MISSolver solve) {
  mis_log::instance()->restart_total_timer();

  MISConfig config;
  std::string graph_path;
  const int parsed = parse_parameters(argc, argv, config, graph_path);
  if (parsed == ParseHelpShown) return 0;
  if (parsed != ParseRun) return 1;

  config.graph_filename = base_name(graph_path);
  mis_log::instance()->set_config(config);

  AdjacencyLists adj = graph_path.empty() ? readPaceGraph(std::cin) : readPaceGraphFromFile(graph_path);
  record_graph_facts(adj);

  std::vector<bool> independent_set = solve_silently(solve, adj, config);

  if (graph_path.empty()) {
    writePaceSolutionFromMIS(independent_set, std::cout);
    return 0;
  }

  std::cout << "\t\tResult" << std::endl;
  std::cout << "==========================================" << std::endl;
  std::cout << "VC size:\t\t\t" << cover_size(independent_set) << std::endl;
  const std::string solution_file = config.graph_filename + ".vc";
  if (!writePaceSolutionFromMISToFile(independent_set, solution_file)) {
    std::cerr << "coversolve: cannot write solution file " << solution_file << ": "
              << std::strerror(errno) << std::endl;
    return 1;
  }
  return 0;
}
