#pragma once

// Journal of the insertions into and removals from the solution of one local
// search (the solution permutation owns it). The iterated local search switches it on for one
// perturbation; if the perturbation is rejected, replaying the records from
// the most recent one backwards (removing what was inserted, adding back
// what was removed) restores the solution exactly as it was when the log was
// last reset. The replay runs with the log switched off, so it leaves no
// records of its own.
//
// Records are kept oldest first in a vector whose capacity survives
// reset(), so a search that logs about the same amount every iteration stops
// allocating after the first few iterations; position 0 of peek() is the
// most recent record.

#include <vector>

#include "graph/graph_access.h"

struct logged_operation {
  NodeID node;
  // true: node was inserted into the solution; false: it was removed.
  bool inserted;
};

class operation_log {
 public:
  virtual ~operation_log() = default;

  // Switches the log off for a graph of n vertices; the search resets it
  // right after.
  void init(NodeID n);
  void reset() { entries.clear(); }
  void activate() { active = true; }
  void deactivate() { active = false; }
  bool is_active() const { return active; }

  void report_insert(NodeID v) { record(logged_operation{v, true}); }
  void report_remove(NodeID v) { record(logged_operation{v, false}); }

  // Removes and returns the most recent record. On an empty log it prints
  // "Log empty" and returns a record for vertex `no_node`, which matches no
  // vertex of any graph.
  logged_operation unwind();

  // i = 0 is the most recent record.
  const logged_operation& peek(unsigned int i) const { return entries[entries.size() - 1 - i]; }

  unsigned int get_size() const { return static_cast<unsigned int>(entries.size()); }
  bool is_empty() const { return entries.empty(); }
  bool is_full() const { return entries.size() == entries.max_size(); }

  void print() const;  // on standard error

  static constexpr NodeID no_node = static_cast<NodeID>(-1);

 private:
  // A report made while the log is full is dropped after the warning.
  void record(const logged_operation& op);

  bool active = false;
  std::vector<logged_operation> entries;
};
