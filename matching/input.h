// Reading the input of maxmatch: a header "n m" and then edges "u v" with
// vertex numbers from 0 to n - 1, written in decimal, octal (leading 0) or
// hexadecimal (leading 0x). The edge count is only a capacity hint; edges
// are read until the text stops being a pair of numbers.
#pragma once

#include <cstdio>
#include <string>

#include "matching/Graph.h"

enum read_status {
    READ_OK,
    READ_BAD_HEADER,  // the header is not two integers
    READ_BAD_VALUE,   // a negative vertex count or an endpoint out of range
};

struct read_result {
    read_status status;
    graph* g;             // the graph when status is READ_OK, else null
    std::string message;  // what went wrong and on which line
};

read_result read_graph(std::FILE* in);
