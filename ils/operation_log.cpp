/*
 * Appends insertions and removals to a vector while switched on and gives them back newest first,
 * so that a caller can reverse them one by one.
 */
#include "ils/operation_log.h"

#include <cstdio>

// Leaves old records in place; only reset clears them.
void operation_log::init(NodeID /*n*/) { active = false; }

void operation_log::record(const logged_operation& op) {
  if (!active) return;
  if (is_full()) {
    std::fprintf(stderr, "Log overflow\n");
    return;
  }
  entries.push_back(op);
}

logged_operation operation_log::unwind() {
  if (entries.empty()) {
    std::fprintf(stderr, "Log empty\n");
    return logged_operation{no_node, false};
  }
  const logged_operation op = entries.back();
  entries.pop_back();
  return op;
}

void operation_log::print() const {
  std::fprintf(stderr, "Log size:\t%d", static_cast<int>(entries.size()));
  for (unsigned int i = 0; i < get_size(); ++i) {
    const logged_operation& op = peek(i);
    // Vertex 0 shows as +0 when inserted and as 0 when removed.
    if (op.inserted)
      std::fprintf(stderr, "\t+%d", static_cast<int>(op.node));
    else
      std::fprintf(stderr, "\t%d", -static_cast<int>(op.node));
  }
  std::fprintf(stderr, "\n");
}
