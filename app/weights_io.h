#pragma once

// The vertex weights of a run: given by the input itself (METIS with vertex
// weights, DIMACS "n" lines) or by a text file beside the graph (--weights):
// one line "id weight" a vertex, in the ids of the graph's own file; lines
// starting with "#" or "c", and blank lines, are comments. A vertex without
// a line weighs 1.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "graph/input_graph.h"
#include "graph/vertex_weights.h"

struct WeightsReadError {
  enum Kind {
    None,
    MissingWeight,   // an id without a weight after it
    NotAnInteger,    // the weight is not a whole number
    TrailingText,    // text after the weight
    Negative,        // a weight below 0
    TooLarge,        // a weight above 2^63 - 1
    SumTooLarge,     // the weights up to this line add up to more than 2^63 - 1
    UnknownVertex,   // an id that names no vertex of the graph
    Repeated,        // a second line for the same vertex
  };
  Kind kind = None;
  long line = 0;
  std::string token;  // the offending id or weight, as written
};

// The vertex of an id as written in the file: a stored vertex, kAbsent for
// a vertex the graph does not store (an isolated one), kUnknown when the
// graph has none of that name.
const int kUnknown = -1, kAbsent = -2;
using vertex_of_id = std::function<int(const std::string& id)>;

// PACE ids: the numbers 1..n, all stored.
vertex_of_id pace_vertex_ids(int n);
// The names of an input graph.
vertex_of_id input_vertex_ids(const input_graph& input);

// Fills `weights` with one weight for each of the n stored vertices, and
// `absent_weight` with the total weight of the `absent` vertices that are
// not stored. Returns false and fills `error` on bad input. Never exits.
bool parse_vertex_weights(std::istream& in, int n, long long absent, const vertex_of_id& vertex_of,
                          vertex_weights& weights, int64_t& absent_weight, WeightsReadError& error);
bool parse_vertex_weights(std::istream& in, int n, const vertex_of_id& vertex_of, vertex_weights& weights,
                          WeightsReadError& error);

// The weights of a run, for the stored vertices of `input` and for the
// others together; `given` is false for an unweighted run.
struct input_weights {
  bool given = false;
  vertex_weights stored;
  int64_t absent = 0;
};
// From the input's own weights, or from the file at `path` (when not
// empty); both at once are refused. False with the problem on standard
// error ("coversolve: <source>[:<line>]: <problem>").
bool read_input_weights(const input_graph& input, const std::string& source, const std::string& path,
                        input_weights& weights);

// One-line description of a read error; `source` names the file.
std::string describe_weights_error(const WeightsReadError& error, const std::string& source);
