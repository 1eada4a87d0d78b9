#pragma once

// The interleaved strategy's wager on the partition local search. On a
// graph built from a constraint problem (a clique per variable, a planted
// solution) the best cover soon comes within a vertex or two of the clique
// partition's bound, and only a set with a vertex in every clique ends the
// run: the partition search finds it at a rate about proportional to its
// own time, while the exact methods' bounds cannot close the gap and their
// estimates only grow with the work they do. So while the best cover is
// near the partition's bound and no other method is getting nearer its
// own proof at a pace that reaches it within the work of the run so far,
// the partition search takes the first turn of each round and its full
// share, and every other method a fraction of one share (no bonus for a
// proof in sight). The others keep a turn in every round with a budget
// that still doubles, so a wrong wager only slows them by a constant
// factor; the wager ends once a method's estimate falls within reach, the
// best cover is no longer near the bound, or a bound above the
// partition's stops the partition search.

#include <vector>

#include "solver/proof_estimate.h"

// The first round that may be wagered: by then every method has had the
// turns an estimate needs (proof_estimate), so that its estimate can speak
// against the wager, while the rounds before cost little. (Cut earlier,
// the other local searches would lose the first covers they find.)
const int kFirstWageredRound = 3;

// Whether the round is wagered on the partition search: `near_bound` (the
// best cover is near the partition's bound) and none of the `others` is
// proving within `work_done` (proving_within).
bool partition_wager_holds(bool near_bound, const std::vector<const proof_estimate*>& others, double work_done);

// The share of a later round of a method beside the partition search
// under the wager, for its usual share `share` (positive): a quarter of
// the smaller of one and its share.
double share_beside_wager(double share);
