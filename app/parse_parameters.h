#pragma once

#include <string>

#include "support/mis_config.h"

// Return values of parse_parameters. Anything but ParseRun means "stop".
enum ParseResult { ParseRun = 0, ParseHelpShown = 1, ParseErrors = 2, ParseVersionShown = 3 };

// Fills `config` with its defaults and the values of the command line, and
// `graph_path` with the positional file argument (left unchanged without
// one). Prints the usage on --help (even next to bad options), the version
// on --version, or argtable2's error messages and a hint on standard error.
int parse_parameters(int argc, char** argv, MISConfig& config, std::string& graph_path);
