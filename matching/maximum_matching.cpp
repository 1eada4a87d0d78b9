/*
 * Runs three passes in turn on the matching held in g.
 */
#include "matching/maximum_matching.h"

#include "matching/MV.h"
#include "matching/degree_one.h"
#include "matching/short_paths.h"

void complete_maximum_matching(graph* g) {
  match_degree_one(g);
  augment_short_paths(g);
  // Must come last: the short-path pass can miss augmenting paths.
  max_match(g);
}
