#include "app/parse_parameters.h"

#include <argtable2.h>
#include <cstdio>
#include <string>

namespace {

void store_defaults(MISConfig& config) { config = MISConfig(); }

}  // namespace

int parse_parameters(int argc, char** argv, MISConfig& config, std::string& graph_path) {
  const char* progname = argv[0];

  struct arg_lit* help = arg_lit0(NULL, "help", "Print help.");
  struct arg_str* filename = arg_strn(NULL, NULL, "FILE", 0, 1, "Path to graph file.");
  struct arg_int* user_seed = arg_int0(NULL, "seed", NULL, "Seed to use for the PRNG.");
  struct arg_dbl* time_limit = arg_dbl0(
      NULL, "time_limit", NULL,
      "Seconds for the local search (interleaved: no limit unless given); cascade: also for one "
      "branch-and-reduce attempt (default 30).");
  struct arg_dbl* total_time_limit = arg_dbl0(
      NULL, "total_time_limit", NULL,
      "Seconds for the whole run; then the best cover found is printed, not proven minimum (default: none).");
  struct arg_str* strategy = arg_str0(
      NULL, "strategy", "<interleaved|cascade>",
      "interleaved (default): the exact methods take turns with doubling work budgets; "
      "cascade: one method after another under size thresholds and time limits.");
  struct arg_lit* console_log = arg_lit0(NULL, "console_log", "Stream the log into the console");
  struct arg_str* weights = arg_str0(
      NULL, "weights", "FILE",
      "Vertex weights, lines 'id weight' (a vertex without one weighs 1): a minimum-weight cover by the "
      "weighted methods of the interleaved strategy; not run on weights: the low-degree peel, the fold, "
      "unconfined, packing, funnel and desk reductions, the cycle and propagation bounds, the unweighted "
      "clique solver.");
  struct arg_end* end = arg_end(100);
  void* argtable[] = {help,     filename,    user_seed,   time_limit, total_time_limit,
                     strategy, console_log, weights,     end};
  const int table_size = sizeof(argtable) / sizeof(argtable[0]);

  store_defaults(config);
  int nerrors = arg_parse(argc, argv, argtable);

  if (help->count > 0) {
    printf("Usage: %s", progname);
    arg_print_syntax(stdout, argtable, "\n");
    arg_print_glossary(stdout, argtable, "  %-40s %s\n");
    arg_freetable(argtable, table_size);
    return ParseHelpShown;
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
    config.time_limit_set = true;
  }
  if (strategy->count > 0) {
    const std::string name = strategy->sval[0];
    if (name == "cascade") {
      config.strategy = MISConfig::Strategy::Cascade;
    } else if (name != "interleaved") {
      fprintf(stderr, "%s: unknown strategy '%s' (interleaved or cascade)\n", progname, name.c_str());
      fprintf(stderr, "Try '%s --help' for more information.\n", progname);
      arg_freetable(argtable, table_size);
      return ParseErrors;
    }
  }
  if (total_time_limit->count > 0) config.total_time_limit = total_time_limit->dval[0];
  config.console_log = console_log->count > 0;
  if (weights->count > 0) config.weights_path = weights->sval[0];

  arg_freetable(argtable, table_size);
  return ParseRun;
}
