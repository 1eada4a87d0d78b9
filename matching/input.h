// Reading the input of maxmatch: a header "n m" and then edges "u v" with
// vertex numbers from 0 to n - 1, written in decimal, octal (leading 0) or
// hexadecimal (leading 0x). The edge count is only a capacity hint; edges
// are read until the text stops being a pair of numbers. A number must end
// at white space or at the end of the input ("2.5" and "2x" are errors).
// Vertices that occur in no edge cost nothing: when the header announces
// far more vertices than the edges touch, only the touched ones become
// vertices of the graph, and `names` maps them back.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "graph/input_bytes.h"
#include "matching/Graph.h"

enum read_status {
    READ_OK,
    READ_BAD_HEADER,  // the header is not two integers
    READ_BAD_VALUE,   // a negative vertex count, an endpoint out of range or a malformed number
    READ_TOO_LARGE,   // the graph does not fit in memory
    READ_FAILED,      // reading or decompressing failed, or a stop was requested
};

struct read_result {
    read_status status;
    graph* g;             // the graph when status is READ_OK, else null
    std::string message;  // what went wrong and on which line
    long long vertex_count = 0;  // n of the header
    std::vector<int> names;      // the input number of every vertex of g; empty: vertex v is v
};

read_result read_graph(input_bytes& in);
read_result read_graph(std::FILE* in);

// Bytes a matching graph of n vertices and m edges takes while it is built
// and matched; the reader refuses graphs beyond the memory left.
bool matching_graph_fits(long long n, long long m);
