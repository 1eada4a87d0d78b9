// Component decomposition of a search node.
//
// When the undecided graph has fallen apart, a minimum cover is the union
// of minimum covers of its components, so each component is solved by its
// own engine on compact local numbering and the sizes add up. A single
// component is also moved into a fresh engine once at most half of a large
// engine's vertices remain (the shrink), so the search continues on small
// arrays.
//
// Packing constraints and records that are still open travel with the
// components. A constraint or record touching several components goes to
// the one solved last among them; by then the components solved before
// have fixed their vertices, which lowers a constraint's k or turns a
// record's outside vertices into two constant slots of the component engine
// (one outside the cover, one in it). Removed vertices that an open
// constraint depends on join a component as extra slots, together with the
// records that decide them.

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

namespace {

// One component of the undecided graph and the engine that solves it.
struct Component {
  std::vector<int> vertices;  // engine vertices in local order
  std::vector<int> joined;    // removed vertices that follow them locally
  std::unique_ptr<branch_and_reduce_algorithm> engine;
  int slots() const { return static_cast<int>(vertices.size() + joined.size()) + 2; }
  int engineOf(int local) const {
    const int size = static_cast<int>(vertices.size());
    return local < size ? vertices[local] : joined[local - size];
  }
};

bool isFold(const modified& record) { return dynamic_cast<const fold*>(&record) != nullptr; }

}  // namespace

bool branch_and_reduce_algorithm::decompose(timer& t, double time_limit) {
  SearchBudget own(t, time_limit, SearchBudget::kNoEffortLimit, stop);
  SearchBudget* outer = budget;
  if (!budget) budget = &own;
  const bool result = decompose();
  budget = outer;
  return result;
}

// The undecided graph of an ancestor node whose graph was connected
// (`connectedNodes.back()`) changed only by the decisions and records made
// since. Every undecided vertex has a path in the old graph to a changed
// vertex, and the part of it before the first changed vertex is still
// there, ending at a vertex next to a change. So the graph is connected
// exactly when the undecided vertices next to the changes (and those whose
// lists were rewritten) lie in one component. A search from all of them at
// once, which unites their regions where they meet, tells that without
// visiting the whole graph in the usual case.
bool branch_and_reduce_algorithm::stillConnected() {
  const ConnectedNode& node = connectedNodes.back();
  if (++connStamp == std::numeric_limits<int>::max()) {
    std::fill(connSeen.begin(), connSeen.end(), 0);
    connStamp = 1;
  }
  const int stamp = connStamp;
  std::vector<int>& queue = connQueue;
  std::vector<int>& parent = connParent;
  queue.clear();
  parent.clear();
  auto addSource = [&](int v) {
    if (v >= vertexCount || values[v] >= 0 || connSeen[v] == stamp) return;
    connSeen[v] = stamp;
    connLabel[v] = static_cast<int>(parent.size());
    parent.push_back(static_cast<int>(parent.size()));
    queue.push_back(v);
  };
  auto addAround = [&](int p, const std::vector<int>& list) {
    addSource(p);
    for (int u : list) addSource(u);
  };
  for (int i = undecidedCount; i < node.undecided; ++i)
    if (trail[i] >= 0) addAround(trail[i], adj[trail[i]]);
  for (int r = node.records; r < modCount; ++r) {
    const modified& record = *modStack[r];
    for (int w : record.removed) addAround(w, adj[w]);
    for (size_t i = 0; i < record.rewritten.size(); ++i) {
      addAround(record.rewritten[i], adj[record.rewritten[i]]);
      if (i < record.savedAdj.size()) addAround(record.rewritten[i], record.savedAdj[i]);
    }
  }
  int sets = static_cast<int>(parent.size());
  auto find = [&](int x) {
    while (parent[x] != x) x = parent[x] = parent[parent[x]];
    return x;
  };
  for (size_t head = 0; head < queue.size() && sets > 1; ++head) {
    const int v = queue[head];
    reductionWork++;
    for (int u : adj[v]) {
      if (values[u] >= 0) continue;
      if (connSeen[u] != stamp) {
        connSeen[u] = stamp;
        connLabel[u] = connLabel[v];
        queue.push_back(u);
        continue;
      }
      const int a = find(connLabel[u]), b = find(connLabel[v]);
      if (a != b) {
        parent[a] = b;
        sets--;
      }
    }
  }
  return sets <= 1;
}

bool branch_and_reduce_algorithm::decompose() {
  nodeConnected = false;
  if (vertexCount < 1) return false;
  const bool mayShrink = vertexCount > 100 && undecidedCount <= vertexCount * compactRatio;
  if (!mayShrink && !connectedNodes.empty() && stillConnected()) {
    nodeConnected = true;
    return false;
  }

  // Connected components by breadth-first search; label[v] is the first
  // vertex of v's component, sizeOf[first] its size.
  std::vector<int>& label = bfsLevel;
  std::vector<int>& queue = workQueue;
  std::vector<int>& sizeOf = edgeCursor;
  for (int v = 0; v < vertexCount; ++v) label[v] = -1;
  reductionWork += vertexCount;
  std::vector<uint64_t> componentKeys;
  for (int s = 0; s < vertexCount; ++s) {
    if (values[s] >= 0 || label[s] >= 0) continue;
    int head = 0, tail = 0;
    queue[tail++] = s;
    label[s] = s;
    while (head < tail) {
      const int v = queue[head++];
      for (int u : adj[v])
        if (values[u] < 0 && label[u] < 0) {
          label[u] = s;
          queue[tail++] = u;
        }
    }
    sizeOf[s] = tail;
    componentKeys.push_back((static_cast<uint64_t>(tail) << 32) | uint32_t(s));
  }
  const int c = static_cast<int>(componentKeys.size());
  const bool shrink = c == 1 && mayShrink;
  if (c < 2 && !shrink) {
    nodeConnected = c == 1;
    return false;
  }

  // Components by size, vertices within a component by degree descending.
  std::sort(componentKeys.begin(), componentKeys.end());
  std::vector<Component> comps(c);
  std::vector<int>& indexOfFirst = decomposeFirstIndex;
  indexOfFirst.assign(vertexCount, -1);
  for (int j = 0; j < c; ++j) {
    const int first = static_cast<int>(componentKeys[j] & 0xffffffffu);
    indexOfFirst[first] = j;
    comps[j].vertices.reserve(sizeOf[first]);
  }
  for (int v = 0; v < vertexCount; ++v)
    if (values[v] < 0) comps[indexOfFirst[label[v]]].vertices.push_back(v);
  std::vector<int>& compOf = decomposeComponentOf;
  std::vector<int>& localOf = decomposeLocalOf;
  compOf.assign(N, -1);
  localOf.assign(N, -1);
  std::vector<uint64_t> vertexKeys;
  for (int j = 0; j < c; ++j) {
    std::vector<int>& vs = comps[j].vertices;
    vertexKeys.clear();
    for (int v : vs) vertexKeys.push_back((static_cast<uint64_t>(vertexCount - deg(v)) << 32) | uint32_t(v));
    std::sort(vertexKeys.begin(), vertexKeys.end());
    for (size_t i = 0; i < vs.size(); ++i) {
      vs[i] = static_cast<int>(vertexKeys[i] & 0xffffffffu);
      compOf[vs[i]] = j;
      localOf[vs[i]] = static_cast<int>(i);
    }
  }

  std::vector<int>& lifted = decomposeLifted;
  lifted.resize(N);
  for (int x = 0; x < N; ++x) lifted[x] = liftedValue(x);

  // Constraints not yet settled, and the removed vertices they depend on.
  std::vector<std::vector<int>> openConstraints;
  std::vector<char>& pending = decomposePending;
  pending.assign(N, 0);
  for (const std::vector<int>& constraint : packingConstraints) {
    const int allowance = static_cast<int>(constraint.size()) - 1 - constraint[0];
    int inCover = 0, open = 0;
    for (size_t i = 1; i < constraint.size(); ++i) {
      const int x = lifted[constraint[i]];
      if (x == 1) inCover++;
      if (x < 0 || x == 2) open++;
    }
    if (inCover > allowance) return true;
    if (inCover + open <= allowance) continue;
    openConstraints.push_back(constraint);
    for (size_t i = 1; i < constraint.size(); ++i)
      if (lifted[constraint[i]] == 2) pending[constraint[i]] = 1;
  }

  auto hasPendingRemoved = [&](const modified& record) {
    for (int x : record.removed)
      if (pending[x]) return true;
    return false;
  };
  // A pending record depends on its rewritten vertices; those still removed
  // are decided by later records, which become pending in turn.
  for (int r = 0; r < modCount; ++r) {
    const modified& record = *modStack[r];
    if (!hasPendingRemoved(record)) continue;
    if (isFold(record)) {
      if (lifted[record.rewritten[0]] == 2) pending[record.rewritten[0]] = 1;
    } else {
      for (int x : record.rewritten)
        if (lifted[x] == 2) pending[x] = 1;
    }
  }
  // Top down, so that the vertices a record depends on already have their
  // component when the record is placed.
  for (int r = modCount - 1; r >= 0; --r) {
    const modified& record = *modStack[r];
    if (!hasPendingRemoved(record)) continue;
    int target = -1;
    if (isFold(record)) {
      target = compOf[record.rewritten[0]];
    } else {
      for (int x : record.rewritten) target = std::max(target, compOf[x]);
    }
    if (target < 0) continue;
    Component& comp = comps[target];
    for (int x : record.removed) {
      compOf[x] = target;
      localOf[x] = static_cast<int>(comp.vertices.size() + comp.joined.size());
      comp.joined.push_back(x);
    }
  }

  // Component engines with the LP pairs that stay inside their component.
  for (int j = 0; j < c; ++j) {
    Component& comp = comps[j];
    const int size = static_cast<int>(comp.vertices.size());
    const int slots = comp.slots();
    std::vector<std::vector<int>> lists(size);
    for (int i = 0; i < size; ++i) {
      for (int u : adj[comp.vertices[i]])
        if (values[u] < 0) lists[i].push_back(localOf[u]);
      std::sort(lists[i].begin(), lists[i].end());
    }
    comp.engine.reset(new branch_and_reduce_algorithm(lists, slots));
    branch_and_reduce_algorithm& e = *comp.engine;
    e.takeSettingsFrom(*this);
    e.cliqueLpRecord = cliqueLpRecord;
    auto localPartner = [&](int partner) {
      return partner >= 0 && compOf[partner] == j && localOf[partner] < size ? localOf[partner] : -1;
    };
    for (int i = 0; i < size; ++i) {
      e.in[i] = localPartner(in[comp.vertices[i]]);
      e.out[i] = localPartner(out[comp.vertices[i]]);
    }
    e.values[slots - 2] = e.bestValues[slots - 2] = 0;
    e.values[slots - 1] = e.bestValues[slots - 1] = 1;
  }
  for (std::vector<int>& constraint : openConstraints) {
    int target = -1;
    for (size_t i = 1; i < constraint.size(); ++i) {
      const int x = constraint[i];
      if (lifted[x] < 0 || lifted[x] == 2) target = std::max(target, compOf[x]);
    }
    if (target >= 0) comps[target].engine->packingConstraints.push_back(std::move(constraint));
  }
  for (int r = 0; r < modCount; ++r) {
    const int owner = compOf[modStack[r]->removed[0]];
    if (owner < 0) continue;
    branch_and_reduce_algorithm& e = *comps[owner].engine;
    e.modStack[e.modCount++] = modStack[r];
  }

  int sum = coverSize;
  for (int j = 0; j < c; ++j) {
    if (bestCoverSize <= sum) return true;
    Component& comp = comps[j];
    branch_and_reduce_algorithm& e = *comp.engine;
    const int slots = comp.slots();

    // Constraints in local numbering; members fixed outside the cover by
    // earlier components count towards k.
    std::vector<std::vector<int>> localConstraints;
    for (const std::vector<int>& constraint : e.packingConstraints) {
      std::vector<int> local{constraint[0]};
      for (size_t i = 1; i < constraint.size(); ++i) {
        const int x = constraint[i];
        if (compOf[x] == j)
          local.push_back(localOf[x]);
        else if (lifted[x] == 0)
          local[0]--;
      }
      if (static_cast<int>(local.size()) - 1 < local[0]) return true;
      if (local[0] > 0) localConstraints.push_back(std::move(local));
    }
    e.packingConstraints.swap(localConstraints);

    // Records in local numbering; vertices outside the component are fixed
    // by now and stand as the constant slots. A fold reads only its first
    // rewritten vertex, which is always inside.
    for (int r = 0; r < e.modCount; ++r) {
      const modified& old = *e.modStack[r];
      std::vector<int> removed, rewritten;
      for (int x : old.removed) removed.push_back(localOf[x]);
      for (int x : old.rewritten) {
        if (compOf[x] == j)
          rewritten.push_back(localOf[x]);
        else
          rewritten.push_back(lifted[x] == 0 ? slots - 2 : slots - 1);
      }
      if (isFold(old)) {
        e.modStack[r] = std::make_shared<fold>(removed, rewritten, this);
      } else {
        const int firstGroupSize = static_cast<const alternative&>(old).firstGroupSize;
        e.modStack[r] = std::make_shared<alternative>(removed, rewritten, this, firstGroupSize);
      }
    }
    e.rebuildLifts();

    e.searchDepth = searchDepth + (shrink ? 0 : 1);
    if (debug > 1 && searchDepth <= maxDebugDepth) {
      if (shrink)
        std::fprintf(stderr, "%sshrink: %d -> %d (%d)\n", debugString().c_str(), vertexCount,
                     e.vertexCount, e.N);
      else
        std::fprintf(stderr, "%sdecompose: %d (%d)\n", debugString().c_str(), e.vertexCount, e.N);
    }
    if (j == c - 1) e.bestCoverSize = std::min(e.vertexCount, bestCoverSize - sum);
    e.onFirstPath = onFirstPath && shrink;
    e.liftSolution(e.bestValues);
    e.solveWithin(*budget);
    nBranchings += e.nBranchings;
    sum += e.bestCoverSize;
    for (int i = 0; i < slots - 2; ++i) lifted[comp.engineOf(i)] = e.bestValues[i];
  }

  if (sum < bestCoverSize) {
    if (debug > 1 && solveDepth <= maxDebugDepth)
      std::fprintf(stderr, "%sopt: %d -> %d\n", debugString().c_str(), bestCoverSize, sum);
    bestCoverSize = sum;
    bestValues = values;
    for (const Component& comp : comps)
      for (int i = 0; i < comp.engine->vertexCount; ++i)
        bestValues[comp.vertices[i]] = comp.engine->bestValues[i];
    liftSolution(bestValues);
  }
  return true;
}
