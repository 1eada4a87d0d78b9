// Lifted values of removed vertices, kept up to date.
//
// A vertex removed by a live record has value 2; lifting a solution
// through the records gives it a value once the vertices its record reads
// are decided enough. The packing reduction counts constraint members by
// these lifted values, so it needs them at every node. Instead of lifting
// through every record, each record keeps counts of its inputs' lifted
// values (how many of group A are 1, how many 0, the same for B), from
// which its decision (firstHalfValue) follows at once. Deciding a vertex
// updates the counts of the records that read it; when a record's decision
// changes, the lifted values of its removed vertices change, which updates
// the records reading those, and so on. The constraints listing a vertex
// whose lifted value changed are examined again.
//
// Every cell changed this way is logged with the undecided count of the
// moment; restore takes back the cells changed below the count it returns
// to, so the values always describe the current state.

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

#include <cassert>

namespace {

// The record's decision from its counts.
int decisionOf(const modified& record, int a1, int a0, int b1, int b0) {
  const int groupA = record.liftGroupSize();
  const int groupB = record.liftInputCount() - groupA;
  LiftFacts facts;
  facts.allA1 = a1 == groupA;
  facts.someA0 = a0 > 0;
  facts.allB1 = b1 == groupB;
  facts.someB0 = b0 > 0;
  return record.firstHalfValue(facts);
}

int halfValue(int first, size_t index, size_t size) {
  if (first < 0) return 2;
  return index < size / 2 ? first : 1 - first;
}

}  // namespace

void branch_and_reduce_algorithm::setLiftCell(int& cell, int value, int vertex) {
  if (cell == value) return;
  liftUndo.push_back({&cell, cell, undecidedCount, vertex});
  cell = value;
}

void branch_and_reduce_algorithm::liftInputChanged(int x, int before, int after) {
  // Without a live record nothing reads x: that saves looking at its list
  // for every vertex decided before the first fold (a whole tree, say).
  assert(modCount > 0 || readersOf[x].empty());
  if (modCount == 0 || before == after || readersOf[x].empty()) return;
  std::vector<LiftChange>& work = liftWork;
  work.assign(1, {x, before, after});
  while (!work.empty()) {
    const LiftChange change = work.back();
    work.pop_back();
    for (int entry : readersOf[change.vertex]) {
      const int slot = entry >> 1;
      int* ones = entry & 1 ? &liftB1[slot] : &liftA1[slot];
      int* zeros = entry & 1 ? &liftB0[slot] : &liftA0[slot];
      if (change.before == 1) setLiftCell(*ones, *ones - 1, -1);
      if (change.before == 0) setLiftCell(*zeros, *zeros - 1, -1);
      if (change.after == 1) setLiftCell(*ones, *ones + 1, -1);
      if (change.after == 0) setLiftCell(*zeros, *zeros + 1, -1);
      const modified& record = *modStack[slot];
      const int first = decisionOf(record, liftA1[slot], liftA0[slot], liftB1[slot], liftB0[slot]);
      if (first == liftFirst[slot]) continue;
      setLiftCell(liftFirst[slot], first, -1);
      const size_t size = record.removed.size();
      for (size_t i = 0; i < size; ++i) {
        const int w = record.removed[i];
        const int old = liftedOf[w], now = halfValue(first, i, size);
        if (old == now) continue;
        setLiftCell(liftedOf[w], now, w);
        for (int c : constraintsOf[w]) constraintsToExamine.insert(c);
        work.push_back({w, old, now});
      }
    }
  }
}

void branch_and_reduce_algorithm::registerLift(int slot, bool addReaders) {
  const modified& record = *modStack[slot];
  const int inputs = record.liftInputCount(), groupA = record.liftGroupSize();
  int a1 = 0, a0 = 0, b1 = 0, b0 = 0;
  for (int i = 0; i < inputs; ++i) {
    const int x = record.rewritten[i];
    const int value = liftedValue(x);
    if (i < groupA) {
      a1 += value == 1;
      a0 += value == 0;
    } else {
      b1 += value == 1;
      b0 += value == 0;
    }
    if (addReaders) readersOf[x].push_back(slot * 2 + (i < groupA ? 0 : 1));
  }
  // A fresh slot: nothing to log, the record's undo drops it whole.
  liftA1[slot] = a1;
  liftA0[slot] = a0;
  liftB1[slot] = b1;
  liftB0[slot] = b0;
  liftFirst[slot] = decisionOf(record, a1, a0, b1, b0);
  const size_t size = record.removed.size();
  for (size_t i = 0; i < size; ++i) liftedOf[record.removed[i]] = halfValue(liftFirst[slot], i, size);
}

void branch_and_reduce_algorithm::unregisterLift(int slot) {
  const modified& record = *modStack[slot];
  // Records go in last-in, first-out order, so this one is on top of every
  // list it joined (unless it was put on modStack without pushRecord).
  for (int i = record.liftInputCount(); i-- > 0;) {
    std::vector<int>& readers = readersOf[record.rewritten[i]];
    if (!readers.empty() && readers.back() >> 1 == slot) readers.pop_back();
  }
}

void branch_and_reduce_algorithm::undoLiftsBelow(int k) {
  while (!liftUndo.empty() && liftUndo.back().tag < k) {
    const LiftUndo& u = liftUndo.back();
    *u.cell = u.old;
    if (u.vertex >= 0 && trackChanges)
      for (int c : constraintsOf[u.vertex]) constraintsToExamine.insert(c);
    liftUndo.pop_back();
  }
}

void branch_and_reduce_algorithm::rebuildLifts() {
  liftUndo.clear();
  for (std::vector<int>& readers : readersOf) readers.clear();
  // Values from the newest record down: the inputs of a record were
  // undecided when it was made, so only newer records can have removed
  // them. Readers from the oldest up, so that undoing records pops them.
  for (int slot = modCount - 1; slot >= 0; --slot) registerLift(slot, false);
  for (int slot = 0; slot < modCount; ++slot) {
    const modified& record = *modStack[slot];
    const int groupA = record.liftGroupSize();
    for (int i = 0; i < record.liftInputCount(); ++i)
      readersOf[record.rewritten[i]].push_back(slot * 2 + (i < groupA ? 0 : 1));
  }
  markAllDirty();
}
