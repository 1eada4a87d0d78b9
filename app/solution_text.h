#pragma once

// The solution text of each answer: "s vc n k", "s is n k" or
// "s clique n k", then the k vertices of the answer, one a line, in
// ascending order of the names the input gives them.

#include <functional>
#include <string>
#include <vector>

#include "graph/input_graph.h"
#include "support/mis_config.h"

// The vertices of an answer over an input graph: those of the stored graph
// that are in it, and which of the vertices the graph leaves out (they
// are isolated) belong to it too.
struct answer_vertices {
  std::vector<bool> stored;
  enum class Absent { None, All, Lowest };
  Absent absent = Absent::None;
};

const char* solution_word(MISConfig::Answer answer);       // "vc", "is", "clique"
const char* solution_extension(MISConfig::Answer answer);  // ".vc", ".is", ".clique"
// "cover", "independent set", "clique"
const char* answer_noun(MISConfig::Answer answer);
// "minimum" for a cover, "maximum" for the others.
const char* answer_optimum(MISConfig::Answer answer);

// The answer asked for, from what the solver found on the stored graph: a
// maximum independent set for a cover or an independent set, a maximum
// clique for a clique.
answer_vertices answer_from_solver(const input_graph& input, const std::vector<bool>& found,
                                   MISConfig::Answer answer);

long long answer_size(const input_graph& input, const answer_vertices& set);

// Hands `comment` (whole lines, each ending in "\n"), the solution line and
// the vertices' names to `sink`, in blocks of about a megabyte: an answer
// of a billion vertices is never held whole. False as soon as the sink
// returns false (a failed write). A weighted run gives the answer's weight
// W (-1 otherwise), which ends the solution line: "s vc n k W".
using text_sink = std::function<bool(const std::string& block)>;
bool write_solution(const text_sink& sink, const input_graph& input, const answer_vertices& set,
                    MISConfig::Answer answer, const std::string& comment, long long weight = -1);
