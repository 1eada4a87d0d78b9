// Adjacency rows as bit sets, for small engines.
//
// The search spends most of its nodes in small engines (components and
// shrunk graphs of a few hundred vertices), where the rules and the spread
// of changes scan short lists again and again. There, every vertex also
// gets its adjacency list as a row of bits, and the undecided vertices form
// a bit set, so that "undecided neighbours of v outside a set" is a few
// word operations. Lists are sorted, so the first vertex in list order is
// the lowest bit: the rules that use the rows make the same choices as the
// ones that scan the lists.
//
// A row mirrors its list, decided entries included; the change notes
// rebuild the row of every list a record replaces or gives back and keep
// the undecided set.

#include <algorithm>

#include "branch_and_reduce/branch_and_reduce_algorithm.h"

void branch_and_reduce_algorithm::buildDenseRows() {
  denseRows = vertexCount > 0 && vertexCount <= kMaxDenseVertices;
  if (!denseRows) return;
  rowWords = (vertexCount + 63) / 64;
  rows.assign(static_cast<size_t>(vertexCount) * rowWords, 0);
  undecidedBits.assign(rowWords, 0);
  lowDegreeBits.assign(rowWords, 0);
  for (int v = 0; v < vertexCount; ++v) {
    setRow(v);
    if (values[v] < 0) undecidedBits[v >> 6] |= uint64_t(1) << (v & 63);
    setDegree(v, undecidedDegree[v]);
  }
  for (std::vector<uint64_t>* scratch :
       {&denseTags, &denseRing0, &denseRing1, &denseRing2, &denseMask, &denseNear, &denseDesk, &denseTwin})
    scratch->assign(rowWords, 0);
}

void branch_and_reduce_algorithm::setRow(int v) {
  uint64_t* row = rowOf(v);
  std::fill(row, row + rowWords, 0);
  for (int u : adj[v]) row[u >> 6] |= uint64_t(1) << (u & 63);
}

void branch_and_reduce_algorithm::noteUndecidedBit(int x) {
  const uint64_t bit = uint64_t(1) << (x & 63);
  if (values[x] < 0)
    undecidedBits[x >> 6] |= bit;
  else
    undecidedBits[x >> 6] &= ~bit;
}
