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

#include "graph/compact_graph.h"

using AdjacencyLists = std::vector<std::vector<int>>;

// What went wrong while reading, for callers that report it themselves.
struct PaceReadError {
  enum Kind {
    None,
    InvalidNode,        // an edge endpoint outside 1..n
    MissingHeader,      // no "p" line before the end of the input
    BlankBeforeHeader,  // a blank line before the "p" line
    ShortHeader,        // the "p" line has no numeric vertex count
    NegativeCount,      // the vertex count is below 0
    TooLarge,           // the vertex count does not fit in memory
    SingleEndpoint,     // an edge line with only one vertex number
  };
  Kind kind = None;
  long line = 0;          // 1-based line number, 0 when there is none
  long long value = 0;    // the 0-based rejected vertex or the vertex count
};

// Parses graph text. Returns false and fills `error` on bad input; `adj` is
// then unspecified. Never exits.
bool parsePaceGraph(std::istream& in, AdjacencyLists& adj, PaceReadError& error);

// The same into the compressed form coversolve keeps its input in. A graph
// whose run would not fit in the memory left is refused (TooLarge) before
// it is stored, judged by the header's counts and again by the real ones.
bool parsePaceGraphCompact(std::istream& in, compact_graph& graph, PaceReadError& error);

// Reads a graph file without ever exiting; false when the file cannot be
// opened or holds bad input. For tools that report failures themselves.
bool parsePaceGraphFile(const std::string& path, AdjacencyLists& adj);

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
// lines, each starting with "c " and ending with a newline) goes first. A
// cover weight W (weighted runs; -1 otherwise) makes the first line
// "s vc N K W".
void writePaceSolutionFromMIS(const std::vector<bool>& independent_set, std::ostream& out,
                              const std::string& comment = "", long long cover_weight = -1);
void writePaceSolutionFromMISToCout(const std::vector<bool>& independent_set);
// Returns false when the file cannot be written; errno tells why.
bool writePaceSolutionFromMISToFile(const std::vector<bool>& independent_set, std::string path,
                                    const std::string& comment = "", long long cover_weight = -1);
