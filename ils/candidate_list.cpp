/*
 * Sets up, draws from, shuffles and prints the candidate list; reordering goes through swap() and
 * remove_position(), which keep both arrays in step.
 */
#include "ils/candidate_list.h"

#include <cstdio>

#include "ils/random_functions.h"

void candidate_list::init(NodeID n) {
  elements.assign(n, 0);
  slot_of.assign(n, -1);
  count = 0;
}

NodeID candidate_list::pick_random(random_functions& random) const {
  return elements[random.next_int(0, count - 1)];
}

NodeID candidate_list::remove_random(random_functions& random) {
  return remove_position(random.next_int(0, count - 1));
}

void candidate_list::random_permute(random_functions& random) {
  if (count < 2) return;
  for (unsigned int i = 0; i < count; ++i) {
    // Drawing from i onwards leaves the slots before i settled.
    const unsigned int r = random.next_int(i, count - 1);
    if (r != i) swap(i, r);
  }
}

void candidate_list::print() const {
  std::fprintf(stderr, "Candidates\n");
  for (unsigned int i = 0; i < count; ++i) std::fprintf(stderr, "Node: %d\n", static_cast<int>(elements[i]));
}
