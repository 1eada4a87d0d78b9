// The clique relaxation (clique_lp.h) as a bound at the roots of searches:
// the root of the whole search and of every component engine, where a cut
// saves the most and where the relaxation, built on the graph of the node
// from scratch, costs once for a whole subtree. On graphs with dense,
// overlapping communities it lies far above the other bounds (the clique
// cover counts each vertex in one clique, the relaxation weighs all its
// cliques), and it cuts most component roots at once.
//
// When it does not cut, its reduced costs may still decide vertices for the
// search below: a vertex that no cover smaller than the best known can put
// into the independent set goes into the cover, and one that every such
// cover leaves out goes into the set. Only smaller covers are searched for,
// so the node loses none it is looking for, and whenever a smaller cover
// exists a minimum one is among those left.
//
// It is tried on roots of at least kCliqueLpMinVertices undecided vertices
// (smaller ones are searched through quickly) and at most
// kCliqueLpMaxVertices (whose relaxations cost seconds) that the other
// bounds leave open, and only while it pays: built anew at every root it
// costs far more than the other bounds. On graphs with dense, overlapping
// communities it lies several vertices above them (FR's proof falls from
// 2974 branchings to 1043, Reed98's from 5760 to 2357); on sparse graphs
// it lies at most a vertex or two above, where a few branchings would have
// cut too, and it makes their searches slower by a quarter or more. So
// after a few tries it goes on while its bounds lie on average at least
// kCliqueLpLeastMeanGain above the other bounds of the same roots, and
// otherwise once in kCliqueLpRetryEvery roots, to see whether the search
// has reached a part of the graph where it pays. It is off unless
// CLIQUE_LP is set; CLIQUE_LP_AT_TOP off leaves out the top node (depth 0,
// also after a shrink), for a caller that solves its relaxation anyway.

#include <algorithm>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"
#include "branch_and_reduce/clique_lp.h"
#include "branch_and_reduce/edge_clique_cover.h"

namespace {

const int kCliqueLpMinVertices = 64;
const int kCliqueLpMaxVertices = 5000;
// Iterations allowed per vertex of the node: the relaxations of these graphs
// take 3 to 6. The bound holds when they run out, only weaker.
const int kCliqueLpIterationsPerVertex = 20;
// Reduction work charged per simplex iteration and per row or column of
// the LP: an iteration reads about that many entries.
const int kCliqueLpEntriesPerWork = 4;
// See solveInSteps.
const long long kCliqueLpStepEntries = 1 << 19;
// See above. A gain is counted up to kCliqueLpLargestGain, so that a few
// roots far above the other bounds do not keep it on for long.
const int kCliqueLpWarmUpTries = 8;
const int kCliqueLpLeastMeanGain = 2;
const int kCliqueLpLargestGain = 8;
const int kCliqueLpRetryEvery = 16;

// True while the relaxations tried so far lie on average far enough above
// the other bounds; otherwise counts a skip and gives a try once in a while.
bool paysOff(branch_and_reduce_algorithm::CliqueLpRecord& record) {
  if (record.tries < kCliqueLpWarmUpTries || record.gain >= kCliqueLpLeastMeanGain * record.tries) return true;
  return ++record.skips % kCliqueLpRetryEvery == 0;
}

}  // namespace

// Solves the relaxation in steps of about kCliqueLpStepEntries entries read,
// charging each to the budget at once: on a dense graph one solve can take
// seconds, and an interleaved search pauses at its budget's end in the
// middle of it rather than after it (the relaxation waits on the search's
// stack). A step that ends short of its iterations ended the solve.
void branch_and_reduce_algorithm::solveInSteps(clique_lp& lp, long long iterations) {
  const long long size = lp.rows() + lp.vertices();
  const int step = static_cast<int>(std::clamp<long long>(kCliqueLpStepEntries / size, 1, iterations));
  for (long long done = 0; done < iterations;) {
    const long long before = lp.iterations_spent();
    const bool solved = lp.solve(step);
    const long long spent = lp.iterations_spent() - before;
    done += step;
    reductionWork += spent * size / kCliqueLpEntriesPerWork;
    chargeNode();
    if (solved || spent < step || searchMustStop()) return;
  }
}

bool branch_and_reduce_algorithm::cliqueLpWorthTrying(int lb, int cut) const {
  if (!CLIQUE_LP || cliqueLpHeld || searchDepth != solveDepth || lb >= cut) return false;
  if (!CLIQUE_LP_AT_TOP && searchDepth == 0) return false;
  if (undecidedCount < kCliqueLpMinVertices || undecidedCount > kCliqueLpMaxVertices) return false;
  return paysOff(*cliqueLpRecord);
}

int branch_and_reduce_algorithm::cliqueLpBound(int lb, int cut) {
  std::vector<int>& local = cliqueLpLocal;
  std::vector<int>& vertices = cliqueLpVertices;
  local.assign(vertexCount, -1);
  vertices.clear();
  for (int v = 0; v < vertexCount; ++v)
    if (values[v] < 0) {
      local[v] = static_cast<int>(vertices.size());
      vertices.push_back(v);
    }
  const int k = static_cast<int>(vertices.size());
  std::vector<std::vector<int>> lists(k);
  long long entries = 0;
  for (int i = 0; i < k; ++i) {
    for (int u : adj[vertices[i]])
      if (u < vertexCount && values[u] < 0) lists[i].push_back(local[u]);
    std::sort(lists[i].begin(), lists[i].end());
    entries += static_cast<long long>(adj[vertices[i]].size());
  }
  clique_lp lp(k, edge_clique_cover(lists), stop);
  // A set bound of k + coverSize - cut cuts the node; the half leaves room
  // for the library's rounding, below what rounds down to the next integer.
  lp.stop_once_at_most(k + coverSize - cut + 0.5);
  reductionWork += entries;
  solveInSteps(lp, kCliqueLpIterationsPerVertex * k);

  const int bound = coverSize + k - lp.set_bound();
  CliqueLpRecord& record = *cliqueLpRecord;
  record.tries++;
  record.gain += std::clamp(bound - lb, 0, kCliqueLpLargestGain);
  if (bound >= cut) {
    record.cuts++;
    return bound;
  }
  // Covers smaller than the best leave at least `wanted` vertices of this
  // graph in the independent set.
  const int wanted = k - (bestCoverSize - 1 - coverSize);
  const std::vector<int> fixed = lp.fixings(wanted - 1);
  for (int i = 0; i < k; ++i)
    if (fixed[i] >= 0) cliqueLpFixings.push_back({vertices[i], fixed[i]});
  return bound;
}

// Fixings of the last relaxation; false when they contradict each other or
// the node (no smaller cover lies below it).
bool branch_and_reduce_algorithm::applyCliqueLpFixings() {
  cliqueLpRecord->fixed += static_cast<long long>(cliqueLpFixings.size());
  for (const auto& [v, value] : cliqueLpFixings) {
    if (values[v] >= 0) {
      if (values[v] != value) return false;
      continue;
    }
    set(v, value);
  }
  cliqueLpFixings.clear();
  return true;
}
