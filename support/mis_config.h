#pragma once

#include <string>

// All run-time choices and tuning values of coversolve in one plain record.
// parse_parameters stores the defaults and the command-line values; after
// that only the driver changes it (graph_filename).
struct MISConfig {
  // Base name of the input graph; names the solution file.
  std::string graph_filename;
  // Seed of both random sources of the local search.
  int seed = 0;
  // Which strategy solves the graph (see solver/minimum_cover.h).
  enum class Strategy { Interleaved, Cascade };
  Strategy strategy = Strategy::Interleaved;
  // Seconds for one branch-and-reduce attempt and for the local search
  // (cascade); seconds for the local search (interleaved), only when set.
  double time_limit = 30.0;
  bool time_limit_set = false;
  // Seconds for the whole run; when they run out the best cover known is
  // printed, marked as not proven minimum. 0 = no limit.
  double total_time_limit = 0.0;
  // Local search budget and perturbation strength.
  unsigned int ils_iterations = 15000;
  unsigned int ils_force_candidates = 4;
  // Handed to the population record the local search initialises.
  unsigned int population_size = 50;
  double extract_fraction = 0.1;
  // Copied into the run log; nothing else reads it.
  bool console_log = false;
  // File of vertex weights; empty for an unweighted run.
  std::string weights_path;

  // Input and output. The format of the graph: "auto" (by the file name,
  // then by the content), "pace", "dimacs", "metis" or "edgelist".
  std::string input_format = "auto";
  // The answer written: a minimum vertex cover, a maximum independent set
  // (its complement) or a maximum clique.
  enum class Answer { Cover, IndependentSet, Clique };
  Answer answer = Answer::Cover;
  // Where the solution goes instead of its usual place; "-" is standard
  // output. Empty: standard output for input from standard input, else
  // the input's base name with .vc, .is or .clique appended.
  std::string output_path;

  // Tuning values of the population-based search. coversolve carries them
  // for the run log only; no solver reads them.
  double base_imbalance = 0.03;
  unsigned int brolin_mode = 0;
  unsigned int repetitions = 50;
  unsigned int insert_threshold = 150;
  unsigned int pool_threshold = 250;
  bool random_imbalance = true;
  unsigned int multiway_blocks = 64;
  unsigned int tournament_size = 2;
  int mutation_rate = 1;
  unsigned int number_of_separators = 10;
  unsigned int number_of_partitions = 10;
  unsigned int number_of_k_separators = 10;
  unsigned int number_of_k_partitions = 10;
  bool apply_all_reductions = true;
  unsigned int reduction_threshold = 350;
};
