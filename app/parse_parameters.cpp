/*
 * Turns the command line into a MISConfig and a graph path with the help of argtable2. The options
 * are declared first, the config is reset to its defaults, the library parses, and then help,
 * version, syntax errors and option values are dealt with in that order, the first three each
 * ending the call. The library sees word options as plain strings, so their allowed values are
 * checked here afterwards. Every exit frees the option table, but only after the last use of its
 * entries.
 */
#include "app/parse_parameters.h"

#include <argtable2.h>
#include <cstdio>
#include <string>

#include "graph/read_graph.h"
#include "support/version.h"

namespace {

void store_defaults(MISConfig& config) { config = MISConfig(); }

// Matches whole words, case included. An unknown word returns false and leaves `answer` as it was.
bool parse_answer(const std::string& name, MISConfig::Answer& answer) {
  if (name == "cover") answer = MISConfig::Answer::Cover;
  else if (name == "independent-set") answer = MISConfig::Answer::IndependentSet;
  else if (name == "clique") answer = MISConfig::Answer::Clique;
  else return false;
  return true;
}

}  // namespace

int parse_parameters(int argc, char** argv, MISConfig& config, std::string& graph_path) {
  const char* progname = argv[0];

  struct arg_lit* help = arg_lit0(NULL, "help", "Print help.");
  struct arg_lit* version = arg_lit0(NULL, "version", "Print the version.");
  struct arg_str* filename = arg_strn(NULL, NULL, "FILE", 0, 1,
                                      "Path to graph file, compressed or not (default: standard input).");
  struct arg_str* format = arg_str0(
      NULL, "format", "<auto|pace|dimacs|metis|edgelist>",
      "Format of the graph (default auto: by the file name, then by the content).");
  struct arg_str* answer = arg_str0(NULL, "answer", "<cover|independent-set|clique>",
                                    "What to compute and write (default cover).");
  struct arg_str* output = arg_str0("o", "output", "FILE",
                                    "Write the solution to FILE (\"-\": standard output) instead of its usual place.");
  struct arg_int* user_seed = arg_int0(NULL, "seed", NULL, "Seed to use for the PRNG (default 0).");
  struct arg_dbl* time_limit = arg_dbl0(
      NULL, "time_limit", NULL,
      "Seconds for the local search (interleaved: no limit unless given); cascade: also for one "
      "branch-and-reduce attempt (default 30).");
  struct arg_dbl* total_time_limit = arg_dbl0(
      NULL, "total_time_limit", NULL,
      "Seconds for the whole run; then the best cover found is printed, not proven minimum (default: none).");
  struct arg_str* strategy = arg_str0(
      NULL, "strategy", "<interleaved|cascade>",
      "interleaved (default): the local searches and exact methods take turns with doubling work budgets, steered towards the method closest to a proof; "
      "cascade: one method after another under size thresholds and time limits.");
  struct arg_lit* console_log =
      arg_lit0(NULL, "console_log", "Stream the log into the console (progress on standard error; default off).");
  struct arg_str* weights = arg_str0(
      NULL, "weights", "FILE",
      "Vertex weights, lines 'id weight' (a vertex without one weighs 1): a minimum-weight cover by the "
      "weighted methods of the interleaved strategy; not run on weights: the low-degree peel, the fold, "
      "unconfined, packing, funnel and desk reductions, the cycle and propagation bounds, the edge-weighting "
      "and partition local searches, the clique relaxation, the odd cycle packing, the unweighted clique "
      "solver (default: none).");
  // Holds up to 100 parse errors for arg_print_errors. argtable2 finds the end of the table by
  // this entry, so it must stay last.
  struct arg_end* end = arg_end(100);
  void* argtable[] = {help,     version,     filename, format,     answer, output, user_seed, time_limit,
                      total_time_limit, strategy, console_log, weights, end};
  // Computed while argtable is still an array, before it decays to a pointer in a call: 13
  // entries, the end marker included. An option missing from the array would be neither parsed,
  // listed in the help nor freed.
  const int table_size = sizeof(argtable) / sizeof(argtable[0]);

  // Comes before any return, so help, version and syntax errors leave a config of plain defaults,
  // and an option that was not given needs no handling of its own below.
  store_defaults(config);
  int nerrors = arg_parse(argc, argv, argtable);

  if (help->count > 0) {
    printf("Usage: %s", progname);
    arg_print_syntax(stdout, argtable, "\n");
    arg_print_glossary(stdout, argtable, "  %-40s %s\n");
    arg_freetable(argtable, table_size);
    return ParseHelpShown;
  }

  // Unlike help, this gives way to syntax errors: --version next to an unknown option falls
  // through to the error report.
  if (version->count > 0 && nerrors == 0) {
    printf("coversolve %s\n", kProgramVersion);
    arg_freetable(argtable, table_size);
    return ParseVersionShown;
  }

  if (nerrors > 0) {
    arg_print_errors(stderr, end, progname);
    fprintf(stderr, "Try '%s --help' for more information.\n", progname);
    arg_freetable(argtable, table_size);
    return ParseErrors;
  }

  if (filename->count > 0) graph_path = filename->sval[0];
  if (user_seed->count > 0) config.seed = user_seed->ival[0];
  if (time_limit->count > 0) {
    config.time_limit = time_limit->dval[0];
    // Records that the limit came from the user, which the value cannot show: --time_limit 30 may
    // well equal the default.
    config.time_limit_set = true;
  }
  // Values of the word options; the first bad one is reported.
  const char* bad_option = nullptr;
  const char* bad_value = nullptr;
  const char* choices = nullptr;
  // The word "interleaved" is accepted but assigns nothing; it relies on the strategy that
  // store_defaults put in place.
  if (strategy->count > 0) {
    const std::string name = strategy->sval[0];
    if (name == "cascade") {
      config.strategy = MISConfig::Strategy::Cascade;
    } else if (name != "interleaved") {
      bad_option = "strategy", bad_value = strategy->sval[0], choices = "interleaved or cascade";
    }
  }
  // Only a target for the check below: the config keeps the format as the word typed, not the
  // parsed value.
  graph_format chosen_format;
  if (format->count > 0) {
    config.input_format = format->sval[0];
    if (!parse_graph_format(config.input_format, chosen_format))
      bad_option = "format", bad_value = format->sval[0], choices = "auto, pace, dimacs, metis or edgelist";
  }
  if (answer->count > 0 && !parse_answer(answer->sval[0], config.answer))
    bad_option = "answer", bad_value = answer->sval[0], choices = "cover, independent-set or clique";
  // By now config and graph_path may hold some of the given values, so they mean nothing to a
  // caller that gets ParseErrors. The message is printed before the table is freed because
  // bad_value was taken from one of its entries.
  if (bad_option != nullptr) {
    fprintf(stderr, "%s: unknown %s '%s' (%s)\n", progname, bad_option, bad_value, choices);
    fprintf(stderr, "Try '%s --help' for more information.\n", progname);
    arg_freetable(argtable, table_size);
    return ParseErrors;
  }
  if (output->count > 0) config.output_path = output->sval[0];
  if (total_time_limit->count > 0) config.total_time_limit = total_time_limit->dval[0];
  // Assigned without testing for the option first, so leaving it out means false whatever the
  // default was.
  config.console_log = console_log->count > 0;
  if (weights->count > 0) config.weights_path = weights->sval[0];

  arg_freetable(argtable, table_size);
  return ParseRun;
}
