#pragma once

// A set of vertex numbers with constant-time insert, remove, membership test
// and uniform random pick. Members sit unordered in the first `count` slots
// of `elements`; `slot_of` maps a vertex back to its slot, so removal fills
// the hole with the last member instead of shifting.

#include <vector>

#include "graph/graph_access.h"
#include "ils/random_functions.h"

class candidate_list {
 public:
  virtual ~candidate_list() = default;

  // Room for vertices 0..n-1, no members.
  void init(NodeID n);

  // The caller makes sure v is not a member yet (test contains first).
  void insert(NodeID v) {
    slot_of[v] = static_cast<int>(count);
    elements[count] = v;
    ++count;
  }

  bool contains(NodeID v) const {
    const int slot = slot_of[v];
    return slot != -1 && static_cast<unsigned int>(slot) < count;
  }

  void remove(NodeID v) { remove_position(static_cast<unsigned int>(slot_of[v])); }

  // Removes the member at slot i and returns it.
  NodeID remove_position(unsigned int i) {
    const NodeID v = elements[i];
    const unsigned int last = count - 1;
    if (i != last) {
      const NodeID moved = elements[last];
      elements[i] = moved;
      slot_of[moved] = static_cast<int>(i);
    }
    slot_of[v] = -1;
    --count;
    return v;
  }

  NodeID pick(unsigned int i) const { return elements[i]; }

  // Never called on an empty list.
  NodeID pick_random(random_functions& random) const;
  NodeID remove_random(random_functions& random);

  // Shuffles the members in place; draws nothing with fewer than 2 members.
  void random_permute(random_functions& random);

  void swap(unsigned int i, unsigned int j) {
    const NodeID a = elements[i];
    const NodeID b = elements[j];
    elements[i] = b;
    elements[j] = a;
    slot_of[b] = static_cast<int>(i);
    slot_of[a] = static_cast<int>(j);
  }

  // Empties the list in time proportional to its size.
  void reset() {
    for (unsigned int i = 0; i < count; ++i) slot_of[elements[i]] = -1;
    count = 0;
  }

  bool is_empty() const { return count == 0; }
  unsigned int size() const { return count; }

  void print() const;  // on standard error

 private:
  std::vector<NodeID> elements;
  std::vector<int> slot_of;
  unsigned int count = 0;
};
