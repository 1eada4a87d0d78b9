// Degree-two fold. Let v have exactly two neighbours a and b. If a and b are
// adjacent, v is simplicial: it joins the independent set and a, b the
// cover. Otherwise some maximum independent set holds either v or both a
// and b, so v, a and b merge into one vertex r adjacent to N(a) and N(b):
// a solution with r gives a and b, one without r gives v, and the set is
// one vertex smaller in the folded graph (cover size one larger).
//
// compute_fold generalises the rewrite to a set S whose neighbourhood NS is
// independent and one vertex larger than S (the twin reduction folds two
// vertices with three common neighbours). NS[0] survives as the
// representative; S and the rest of NS leave the graph through a `fold`
// record.

#include <algorithm>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

void branch_and_reduce_algorithm::compute_fold(const std::vector<int>& S,
                                               const std::vector<int>& NS) {
  std::vector<int> removed(S);
  removed.insert(removed.end(), NS.begin() + 1, NS.end());
  const int r = NS[0];

  // New neighbourhood of r: every undecided vertex next to NS, outside S.
  newStamp();
  for (int s : S) mark(s);
  int count = 0;
  for (int x : NS) {
    for (int w : adj[x]) {
      if (values[w] < 0 && !isMarked(w)) {
        mark(w);
        positionOf[count++] = w;
      }
    }
  }
  std::vector<int> rList(positionOf.begin(), positionOf.begin() + count);
  std::sort(rList.begin(), rList.end());

  newStamp();
  for (int s : S) mark(s);
  for (int x : NS) mark(x);

  std::vector<int> rewritten;
  rewritten.reserve(rList.size() + 1);
  rewritten.push_back(r);
  rewritten.insert(rewritten.end(), rList.begin(), rList.end());

  std::vector<std::vector<int>> newAdj(rewritten.size());
  newAdj[0] = std::move(rList);
  for (size_t i = 1; i < rewritten.size(); ++i) {
    std::vector<int>& list = newAdj[i];
    bool inserted = false;
    for (int u : adj[rewritten[i]]) {
      if (values[u] >= 0 || isMarked(u)) continue;
      if (!inserted && u > r) {
        list.push_back(r);
        inserted = true;
      }
      list.push_back(u);
    }
    if (!inserted) list.push_back(r);
  }

  const int delta = static_cast<int>(S.size());
  pushRecord(std::make_shared<fold>(delta, removed, rewritten, newAdj, this));
}

bool branch_and_reduce_algorithm::fold2Reduction() {
  const int before = undecidedCount;
  std::vector<int>& nbrs = bfsLevel;
  flushChanges();
  DirtySet& todo = setOf(kFold2);
  int examined = 0;
  for (int v = todo.next(0); v >= 0; v = todo.next(v + 1)) {
    if (sweepMustStop(examined)) break;
    todo.erase(v);
    reductionWork++;
    if (values[v] >= 0 || adj[v].empty()) continue;
    int d = 0;
    for (int u : adj[v]) {
      if (values[u] >= 0) continue;
      if (d == 2) {
        d = 3;
        break;
      }
      nbrs[d++] = u;
    }
    if (d != 2) continue;
    const int a = nbrs[0], b = nbrs[1];
    if (std::binary_search(adj[a].begin(), adj[a].end(), b)) {
      set(v, 0);
    } else {
      compute_fold({v}, {a, b});
    }
    flushNearChanges(kFold2);
  }
  reportReduction("fold2", before);
  return undecidedCount != before;
}
