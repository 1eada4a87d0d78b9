// Packing reduction: enforces the packing constraints [k, x1..xm] left by
// the search and by the reductions ("at least k of the x in the set").
//
// A constraint allows at most a = m - k of its vertices in the cover. With
// more than a already there the node holds no wanted solution. With exactly
// a there, every undecided member must join the set; if two of them are
// adjacent the node is again hopeless. A neighbour y of those members that
// sees only one of them goes into the cover and then needs a set vertex
// among its other neighbours, or it could be swapped in. With fewer than a
// in the cover but too many undecided members, a neighbour y of a member
// whose joining the set would push more than a members into the cover must
// itself go into the cover, and then two of its neighbours must be in the
// set, or a swap would break the constraint.
//
// Members removed by live records are read through their lifted values,
// which lifted_values.cpp keeps up to date. Only constraints with a member,
// or a neighbour of a member, changed since they were last examined (a
// lifted value counts as a change) are examined again (change_tracking.cpp);
// appended constraints are always examined.
// Scratch: bfsLevel holds the undecided members, edgeCursor the counts.

#include <array>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

void branch_and_reduce_algorithm::indexPackingConstraints() {
  const size_t size = packingConstraints.size();
  if (size < indexedConstraints) {
    // Cut back from outside: list everything anew.
    for (std::vector<int>& list : constraintsOf) list.clear();
    indexedConstraints = 0;
    constraintsToExamine.clear();
  }
  if (size == indexedConstraints) return;
  constraintsToExamine.grow(static_cast<int>(size));
  if (packingMetBy.size() < size) packingMetBy.resize(size);
  for (size_t c = indexedConstraints; c < size; ++c) {
    packingMetBy[c][0] = -1;
    const std::vector<int>& constraint = packingConstraints[c];
    for (size_t i = 1; i < constraint.size(); ++i)
      constraintsOf[constraint[i]].push_back(static_cast<int>(c));
    constraintsToExamine.insert(static_cast<int>(c));
  }
  indexedConstraints = size;
}

void branch_and_reduce_algorithm::addPackingConstraint(std::vector<int>&& constraint) {
  packingConstraints.push_back(std::move(constraint));
  indexPackingConstraints();
}

void branch_and_reduce_algorithm::truncatePackingConstraints(size_t size) {
  indexPackingConstraints();
  if (size >= packingConstraints.size()) return;
  for (size_t c = packingConstraints.size(); c-- > size;) {
    const std::vector<int>& constraint = packingConstraints[c];
    for (size_t i = 1; i < constraint.size(); ++i) constraintsOf[constraint[i]].pop_back();
  }
  packingConstraints.resize(size);
  indexedConstraints = size;
  constraintsToExamine.eraseFrom(static_cast<int>(size));
}

// A constraint that has k members in the set keeps them at every node
// below (going down, decisions are only added and a lifted value, once 0
// or 1, stays), so it cannot fire there. packingMetBy[c] holds the
// positions of up to two such members found at the last examination (the
// first is -1 when there were not enough); checking them again is enough
// for the constraints k <= 2 the search makes. The check reads only the
// current state, so it holds however the search went since.
bool branch_and_reduce_algorithm::constraintStillMet(int c) const {
  const std::vector<int>& constraint = packingConstraints[c];
  const std::array<int, 2>& metBy = packingMetBy[c];
  const int k = constraint[0], size = static_cast<int>(constraint.size());
  auto inSet = [&](int position) {
    return position >= 1 && position < size && liftedValue(constraint[position]) == 0;
  };
  if (k > 2 || !inSet(metBy[0])) return false;
  if (k < 2) return true;
  return inSet(metBy[1]) && constraint[metBy[1]] != constraint[metBy[0]];
}

int branch_and_reduce_algorithm::packingReduction() {
  const int before = undecidedCount;
  indexPackingConstraints();
  flushChanges();
  std::vector<int>& members = bfsLevel;
  std::vector<int>& count = edgeCursor;
  DirtySet& todo = setOf(kSweepRules);

  // Constraints appended below are examined too: they join the set.
  for (int ci = todo.next(0); ci >= 0; ci = todo.next(ci + 1)) {
    todo.erase(ci);
    reductionWork++;
    int inCover = 0, open = 0, allowance;
    {
      const std::vector<int>& constraint = packingConstraints[ci];
      const int m = static_cast<int>(constraint.size()) - 1;
      allowance = m - constraint[0];
      if (m == 0) {
        if (allowance < 0) {
          todo.insert(ci);
          return -1;
        }
        continue;
      }
      if (constraintStillMet(ci)) continue;
      int inSet = 0;
      std::array<int, 2>& metBy = packingMetBy[ci];
      for (int i = 1; i <= m; ++i) {
        const int x = liftedValue(constraint[i]);
        if (x == 1) inCover++;
        if (x < 0) members[open++] = constraint[i];
        if (x == 0 && inSet < 2) metBy[inSet++] = i;
      }
      // k members in the set leave at most m - k in the cover: nothing
      // below can fire.
      if (inSet >= constraint[0]) continue;
      metBy[0] = -1;
    }
    if (inCover > allowance) {
      todo.insert(ci);
      return -1;
    }

    if (inCover == allowance && open > 0) {
      // Every undecided member joins the set.
      newStamp();
      for (int i = 0; i < open; ++i) {
        mark(members[i]);
        count[members[i]] = -1;
      }
      for (int i = 0; i < open; ++i)
        for (int y : adj[members[i]]) {
          if (values[y] >= 0) continue;
          if (isMarked(y)) {
            if (count[y] == -1) {
              todo.insert(ci);
              return -1;
            }
            count[y]++;
          } else {
            mark(y);
            count[y] = 1;
          }
        }
      for (int i = 0; i < open; ++i)
        for (int y : adj[members[i]]) {
          if (values[y] >= 0 || !isMarked(y) || count[y] != 1) continue;
          std::vector<int> constraint{1};
          for (int x : adj[y])
            if (values[x] < 0 && !isMarked(x)) constraint.push_back(x);
          addPackingConstraint(std::move(constraint));
        }
      for (int i = 0; i < open; ++i) set(members[i], 0);
      flushChanges();
    } else if (inCover + open > allowance) {
      newStamp();
      for (int i = 0; i < open; ++i) mark(members[i]);
      const int z0 = members[0];
      for (int y : adj[z0]) {
        if (values[y] >= 0 || isMarked(y) || adj[y].empty()) continue;
        int hits = 0;
        for (int x : adj[y])
          if (isMarked(x)) hits++;
        if (inCover + hits <= allowance) continue;
        std::vector<int> constraint{2};
        for (int x : adj[y])
          if (values[x] < 0) constraint.push_back(x);
        addPackingConstraint(std::move(constraint));
        set(y, 1);
        flushChanges();
        break;
      }
    }
  }
  reportReduction("packing", before);
  return undecidedCount != before ? 1 : 0;
}
