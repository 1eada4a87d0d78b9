// Greedy initial clique, the two vertex orderings and the renumbering.
//
// The search examines first-level vertices from the end of the ordering
// backwards and combines each only with vertices after it, so the ordering
// drives both the bounds and the effort. The smallest-degree-last ordering
// puts well-connected vertices last, where the search starts. The
// independent-set ordering partitions the vertices into large independent
// sets (found as cliques of the complement by the search itself) and puts
// the largest sets last: their members then colour well together. Either
// way every vertex appears exactly once, so the search stays complete.

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "clique/clique_state.h"

namespace clique_solver {

int none_degree_inc(const void* a, const void* b) {
  const int da = none_degree[*static_cast<const int*>(a)];
  const int db = none_degree[*static_cast<const int*>(b)];
  return da < db ? -1 : (da > db ? 1 : 0);
}

int static_degree_dec(const void* a, const void* b) {
  const int da = static_degree[*static_cast<const int*>(a)];
  const int db = static_degree[*static_cast<const int*>(b)];
  return da > db ? -1 : (da < db ? 1 : 0);
}

// Repeatedly takes the candidate of largest degree (first of equal maxima)
// and keeps only its neighbours as candidates.
void search_initial_maximum_clique() {
  INIT_Stack_fill_pointer = 0;
  Candidate_Stack_fill_pointer = 0;
  if (NB_NODE == 0) return;
  int* cand = Candidate_Stack.data();
  int count = NB_NODE;
  for (int v = 1; v <= NB_NODE; ++v) cand[v - 1] = v;
  while (count > 0) {
    int pick = cand[0];
    for (int i = 1; i < count; ++i)
      if (static_degree[cand[i]] > static_degree[pick]) pick = cand[i];
    INIT_Stack[INIT_Stack_fill_pointer++] = pick;
    const uint8_t* row = matrix_row(pick);
    int kept = 0;
    for (int i = 0; i < count; ++i)
      if (row[cand[i]]) cand[kept++] = cand[i];
    count = kept;
  }
}

// Removes a vertex of smallest remaining degree (lowest number on ties)
// at each step; the vertex removed last stands last.
void sort_by_active_degree() {
  Candidate_Stack_fill_pointer = 0;
  int* cand = Candidate_Stack.data();
  if (NB_NODE > 0) {
    for (int v = 1; v <= NB_NODE; ++v) node_state[v] = 1;
    for (int pos = 0; pos < NB_NODE; ++pos) {
      int pick = 0;
      for (int v = 1; v <= NB_NODE; ++v)
        if (node_state[v] == 1 &&
            (pick == 0 || active_degree[v] < active_degree[pick]))
          pick = v;
      cand[pos] = pick;
      node_state[pick] = 0;
      for (const int* w = node_neibors[pick].data(); *w != -1; ++w)
        if (node_state[*w] == 1) --active_degree[*w];
    }
    for (int v = 1; v <= NB_NODE; ++v) active_degree[v] = static_degree[v];
  }
  cand[NB_NODE] = 0;
  Candidate_Stack_fill_pointer = NB_NODE + 1;
}

// Exchanges the instance with its complement: lists, degrees and matrix.
// `active_degree` receives the degrees of the graph being switched to.
static void switch_to_complement() {
  for (int v = 1; v <= NB_NODE; ++v) {
    std::swap(node_neibors[v], none_neibors[v]);
    active_degree[v] = none_degree[v];
    std::swap(static_degree[v], none_degree[v]);
    uint8_t* row = matrix_row(v);
    for (int w = 1; w <= NB_NODE; ++w)
      if (w != v) row[w] = static_cast<uint8_t>(1 - row[w]);
  }
}

// Start order of the complement searches: largest remaining complement
// degree first on small instances, smallest first on large ones.
static std::vector<int> complement_start_order() {
  int* cand = Candidate_Stack.data();
  for (int v = 1; v <= NB_NODE; ++v) cand[v - 1] = v;
  const bool largest_first = NB_NODE <= 999;
  for (int pos = 0; pos < NB_NODE; ++pos) {
    int best = pos;
    for (int i = pos + 1; i < NB_NODE; ++i) {
      const int d = active_degree[cand[i]], bd = active_degree[cand[best]];
      if (largest_first ? d > bd : d < bd) best = i;
    }
    std::swap(cand[pos], cand[best]);
    for (const int* w = node_neibors[cand[pos]].data(); *w != -1; ++w)
      --active_degree[*w];
  }
  for (int v = 1; v <= NB_NODE; ++v) active_degree[v] = static_degree[v];
  return std::vector<int>(cand, cand + NB_NODE);
}

// Class a is placed before class b when it is smaller or, at equal size,
// when at the first differing position its member has the smaller degree.
static bool class_before(int a, int b) {
  if (iSET_Size[a] != iSET_Size[b]) return iSET_Size[a] < iSET_Size[b];
  for (int i = 0; i < iSET_Size[a]; ++i) {
    const int da = static_degree[iSET[a][i]], db = static_degree[iSET[b][i]];
    if (da != db) return da < db;
  }
  return false;
}

// Turns the sets found in Tmp_Stack into colour classes and writes the
// ordering: smallest classes first, each by increasing degree.
static void order_by_classes() {
  iSET_COUNT = 0;
  ensure_class_capacity(NB_NODE + 1);
  for (int i = 0; i < Tmp_Stack_fill_pointer; ++i) {
    std::vector<int>& members = iSET[iSET_COUNT];
    members.clear();
    for (; Tmp_Stack[i] != -1; ++i) members.push_back(Tmp_Stack[i]);
    iSET_Size[iSET_COUNT] = static_cast<int>(members.size());
    qsort(members.data(), members.size(), sizeof(int), static_degree_dec);
    members.push_back(-1);
    ++iSET_COUNT;
  }
  std::vector<uint8_t> placed(iSET_COUNT, 0);
  int* cand = Candidate_Stack.data();
  int pos = 0;
  for (int round = 0; round < iSET_COUNT; ++round) {
    int pick = -1;
    for (int k = 0; k < iSET_COUNT; ++k)
      if (!placed[k] && (pick < 0 || class_before(k, pick))) pick = k;
    placed[pick] = 1;
    for (int i = iSET_Size[pick] - 1; i >= 0; --i) cand[pos++] = iSET[pick][i];
  }
  cand[pos] = 0;
  Candidate_Stack_fill_pointer = pos + 1;
}

// The ordering by a partition into large independent sets. Each set is a
// clique of the complement found by a bounded search; the sets are taken
// out one after another until every vertex is placed. Returns false when
// an even `parity` asks for the quality test and the partition has more
// than three singletons and over 10% more sets than the greedy clique has
// vertices (then the caller orders by degree instead).
bool sort_by_maxiset(int parity) {
  if (NB_NODE == 0) {
    Candidate_Stack[0] = 0;
    Candidate_Stack_fill_pointer = 1;
    iSET_COUNT = 0;
    iSET_Size[0] = 0;
    Tmp_Stack_fill_pointer = 0;
    return true;
  }
  switch_to_complement();
  Tmp_Stack_fill_pointer = 0;
  for (int v = 1; v <= NB_NODE; ++v) node_state[v] = 1;
  const std::vector<int> start_order = complement_start_order();
  Candidate_Stack[NB_NODE] = 0;
  Candidate_Stack_fill_pointer = NB_NODE + 1;
  const bool test_quality = parity % 2 == 0;
  int sets = 0, singletons = 0;
  for (;;) {
    LIST_ALL = 0;
    MAX_CLQ_SIZE = 0;
    search_maxclique(50000, 0, 0, false);
    for (int i = 0; i < MAX_CLQ_SIZE; ++i) {
      push_entry(Tmp_Stack, Tmp_Stack_fill_pointer, MaxCLQ_Stack[i]);
      node_state[MaxCLQ_Stack[i]] = 255;
    }
    push_entry(Tmp_Stack, Tmp_Stack_fill_pointer, -1);
    ++sets;
    int left = 0;
    for (int v : start_order)
      if (node_state[v] != 255) Candidate_Stack[left++] = v;
    Candidate_Stack[left] = 0;
    Candidate_Stack_fill_pointer = left + 1;
    if (MAX_CLQ_SIZE == 1) ++singletons;
    if (left == 0) break;
  }
  // Back to the instance; none_degree holds its degrees at this point.
  switch_to_complement();
  if (test_quality && singletons > 3 &&
      static_cast<double>(sets) / INIT_Stack_fill_pointer > 1.1)
    return false;
  order_by_classes();
  return true;
}

// Keeps the final-numbered non-neighbour lists for the compact subproblems
// when they take less room than the matrix (a quarter of its entries).
static void keep_static_nonadjacent() {
  int64_t total = 0;
  for (int v = 1; v <= NB_NODE; ++v) total += none_degree[v];
  if (total * 4 >= static_cast<int64_t>(NB_NODE) * NB_NODE) return;
  Static_Nonadjacent_Begin.assign(static_cast<size_t>(NB_NODE) + 2, 0);
  Static_Nonadjacent.clear();
  Static_Nonadjacent.reserve(total);
  for (int v = 1; v <= NB_NODE; ++v) {
    Static_Nonadjacent_Begin[v] = static_cast<int>(Static_Nonadjacent.size());
    for (const int* w = none_neibors[v].data(); *w != -1; ++w)
      Static_Nonadjacent.push_back(*w);
  }
  Static_Nonadjacent_Begin[NB_NODE + 1] =
      static_cast<int>(Static_Nonadjacent.size());
}

// Renumbers the instance so that vertex p is the one at position p-1 of the
// ordering, rebuilding the matrix from the non-neighbour lists. Dense
// instances keep a copy of the matrix, because first-level subproblems then
// overwrite matrice with their own compact matrices.
void re_code() {
  int* cand = Candidate_Stack.data();
  for (int p = 1; p <= NB_NODE; ++p) {
    const int v = cand[p - 1];
    uint8_t* row = matrix_row(p);
    std::fill(row + 1, row + NB_NODE + 1, uint8_t(1));
    row[p] = 0;
    node_state[p] = 1;
    NEW_OLD[p] = v;
    OLD_NEW[v] = p;
  }
  std::vector<std::vector<int>> moved(none_neibors.size());
  for (int v = 1; v <= NB_NODE; ++v)
    moved[OLD_NEW[v]] = std::move(none_neibors[v]);
  none_neibors.swap(moved);
  for (int i = 1; i <= NB_NODE; ++i) {
    uint8_t* row = matrix_row(i);
    int count = 0;
    for (int* w = none_neibors[i].data(); *w != -1; ++w, ++count) {
      *w = OLD_NEW[*w];
      row[*w] = 0;
    }
    none_degree[i] = count;
  }
  for (int p = 1; p <= NB_NODE; ++p) {
    node_state[p] = 0;
    cand[p - 1] = p;
  }
  if (DENSITY >= 49) {
    REBUILD_MATRIX = 1;
    static_matrix = matrice;
    keep_static_nonadjacent();
  }
}

}  // namespace clique_solver
