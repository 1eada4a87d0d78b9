#pragma once

// Reading vertex weights from a text file beside the graph: one line
// "id weight" a vertex, in the ids of the graph's own file (1..n for PACE
// input); lines starting with "#" or "c", and blank lines, are comments. A
// vertex without a line weighs 1.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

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

// The vertex of an id as written in the file, or -1 when there is none.
using vertex_of_id = std::function<int(const std::string& id)>;

// PACE ids: the numbers 1..n.
vertex_of_id pace_vertex_ids(int n);

// Fills `weights` with one weight for each of the n vertices. Returns false
// and fills `error` on bad input. Never exits.
bool parse_vertex_weights(std::istream& in, int n, const vertex_of_id& vertex_of, vertex_weights& weights,
                          WeightsReadError& error);

// One-line description of a read error; `source` names the file.
std::string describe_weights_error(const WeightsReadError& error, const std::string& source);
