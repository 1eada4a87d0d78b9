#pragma once

// Reading PACE vertex-cover graphs into adjacency lists, and writing a
// minimum vertex cover as PACE solution text.
//
// Graph text: comment lines start with "c"; a header "p <word> <n> <m>"
// (m is read and ignored); then one edge "u v" per line, vertices counted
// from 1. The lists produced are sorted, hold no loops and no repeats, and
// store every edge at both of its ends.

#include <iosfwd>
#include <string>
#include <vector>

#include "graph/input_graph.h"
#include "graph/read_error.h"

using AdjacencyLists = std::vector<std::vector<int>>;

// What went wrong while reading, for callers that report it themselves.
using PaceReadError = read_error;

// Parses graph text into exactly n lists. Returns false and fills `error`
// on bad input; `adj` is then unspecified. Never exits.
bool parsePaceGraph(std::istream& in, AdjacencyLists& adj, PaceReadError& error);

// Reads a graph file (compressed or not) without ever exiting; false when
// the file cannot be opened or holds bad input. For tools that report
// failures themselves.
bool parsePaceGraphFile(const std::string& path, AdjacencyLists& adj);

// The lists of all n vertices of a graph read, those in no edge included.
// False when they would not fit in memory.
bool adjacency_lists_of_input(const input_graph& input, AdjacencyLists& adj);

// One-line description of a read error; `source` names the input.
std::string describePaceReadError(const PaceReadError& error, const std::string& source);

// Reads graph text and ends the process with status 1 on bad input, after
// printing "coversolve: <source>:<line>: <problem>" on standard error (an
// invalid vertex: "Invalid node ID: <0-based number>"). A file that cannot
// be opened is reported the same way.
AdjacencyLists readPaceGraph(std::istream& in);
AdjacencyLists readPaceGraphFromFile(std::string path);
AdjacencyLists readPaceGraphFromCin();

// Solution text: "s vc N K", then the 1-based number of every vertex whose
// entry is false (the cover), one per line, ascending. `comment` (comment
// lines, each starting with "c " and ending with a newline) goes first.
std::string paceSolutionText(const std::vector<bool>& independent_set, const std::string& comment = "");
// The writers return false when a write or the flush failed.
bool writePaceSolutionFromMIS(const std::vector<bool>& independent_set, std::ostream& out,
                              const std::string& comment = "");
bool writePaceSolutionFromMISToCout(const std::vector<bool>& independent_set);
// Returns false when the file cannot be written; errno tells why.
bool writePaceSolutionFromMISToFile(const std::vector<bool>& independent_set, std::string path,
                                    const std::string& comment = "");
