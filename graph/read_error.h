#pragma once

// What went wrong while reading a graph, for callers that report it
// themselves: every reader fills one of these and returns false, and never
// exits or prints.

#include <string>

struct read_error {
  enum Kind {
    None,
    InvalidNode,        // PACE: an edge endpoint outside 1..n (value: the 0-based number)
    MissingHeader,      // no header line before the end of the input
    BlankBeforeHeader,  // PACE: a blank line before the "p" line
    ShortHeader,        // the header has no numeric vertex count
    NegativeCount,      // the vertex count is below 0 (value)
    TooLarge,           // the graph does not fit in memory (value: its vertex count)
    SingleEndpoint,     // an edge line with only one vertex number
    MalformedNumber,    // digits followed by other characters (detail: the field)
    BadLine,            // a line the format does not allow (detail says why)
    CannotOpen,         // the file cannot be opened (detail: the reason)
    Unreadable,         // reading or decompressing failed (detail says why)
    Stopped,            // a stop was requested (signal or deadline) while reading
    Ambiguous,          // the format could not be told from the input (detail says why)
  };
  Kind kind = None;
  long line = 0;        // 1-based line number, 0 when there is none
  long long value = 0;  // the 0-based rejected vertex or the vertex count
  std::string detail;
};

// Fills `error` and returns false, for readers' one-line failures.
inline bool read_failure(read_error& error, read_error::Kind kind, long line, long long value = 0,
                         std::string detail = "") {
  error.kind = kind;
  error.line = line;
  error.value = value;
  error.detail = std::move(detail);
  return false;
}

// One line: "<source>[:<line>]: <problem>".
std::string describe_read_error(const read_error& error, const std::string& source);
