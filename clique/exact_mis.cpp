// Entry of the maximum-clique solver: reset, construction of the clique
// instance (the complement of the caller's graph), choice of the vertex
// ordering, search and translation of the answer.
//
// A maximum independent set of a graph is a maximum clique of its
// complement, so the solver builds the complement's adjacency matrix and
// runs a clique search on it. The answer comes back in the caller's vertex
// numbers plus 1.

#include "clique/exact_mis.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "clique/clique_state.h"

namespace clique_solver {

int NB_NODE = 0;
int NB_EDGE = 0;
int DENSITY = 0;
int MATRIX_ROW = 1;
std::vector<uint8_t> matrice;
std::vector<uint8_t> static_matrix;
std::vector<int> Static_Nonadjacent_Begin;
std::vector<int> Static_Nonadjacent;
std::vector<int> Local_Number;
int REBUILD_MATRIX = 0;
std::vector<int> static_degree;
std::vector<int> active_degree;
std::vector<int> none_degree;
std::vector<std::vector<int>> node_neibors;
std::vector<std::vector<int>> none_neibors;
std::vector<int> NEW_OLD;
std::vector<int> OLD_NEW;
std::vector<uint8_t> node_state;
std::vector<int> INIT_Stack;
int INIT_Stack_fill_pointer = 0;

std::vector<int> Candidate_Stack;
std::vector<int> Vertex_UB;
int Candidate_Stack_fill_pointer = 0;
std::vector<int> Cursor_Stack;
int Cursor_Stack_fill_pointer = 0;
std::vector<int> Clique_Stack;
int Clique_Stack_fill_pointer = 0;
std::vector<int> MaxCLQ_Stack;
int MAX_CLQ_SIZE = 0;
int Branching_Point = 0;
int Rollback_Point = 0;
int FIRST_LEVEL_FILL = 0;
int64_t BRANCHING_COUNT = 0;
int NB_BACK_CLIQUE = 0;
int NB_CANDIDATE = 0;
int cut_ver = 0, cut_inc = 0, cut_iset = 0, cut_satz = 0;
int total_cut_ver = 0, total_cut_inc = 0, total_cut_iset = 0,
    total_cut_satz = 0;
int STATIC_ORDERING = 1;
float Dynamic_Radio = 0.6f;
int LIST_ALL = 0;

std::vector<std::vector<int>> iSET;
int iSET_COUNT = 0;
std::vector<int> iSET_Size;
std::vector<int> iSET_Index;
std::vector<uint8_t> iSET_State;
std::vector<uint8_t> iSET_Used;
std::vector<uint8_t> iSET_Tested;
std::vector<int> iSET_Involved;
std::vector<uint8_t> tested;
int MAX_ISET_SIZE = 0;
int FIRST_INDEX = 0;
int LAST_IN = 0;
std::vector<int> REDUCED_iSET_STACK;
int REDUCED_iSET_STACK_fill_pointer = 0;
std::vector<int> PASSIVE_iSET_STACK;
int PASSIVE_iSET_STACK_fill_pointer = 0;
std::vector<int> FIXED_NODE_STACK;
int FIXED_NODE_STACK_fill_pointer = 0;
std::vector<int> UNIT_STACK;
int UNIT_STACK_fill_pointer = 0;
std::vector<int> NEW_UNIT_STACK;
int NEW_UNIT_STACK_fill_pointer = 0;
std::vector<int> REASON_STACK;
int REASON_STACK_fill_pointer = 0;
std::vector<int> node_reason;
std::vector<int> CONFLICT_ISET_STACK;
int CONFLICT_ISET_STACK_fill_pointer = 0;
std::vector<int> ADDED_NODE_iSET;
int ADDED_NODE = 0;
std::vector<int> Extra_Node_Stack;
int Extra_Node_Stack_fill_pointer = 0;
std::vector<int> Tmp_Stack;
int Tmp_Stack_fill_pointer = 0;
std::vector<int> Segment_Mark;
std::vector<int> Nonadjacent_Stamp;
std::vector<int> Nonadjacent_Begin;
std::vector<int> Nonadjacent_Length;
std::vector<int> Nonadjacent_Pool;
int Nonadjacent_Pool_fill_pointer = 0;

int FAILED_SET_CUT = 1;
int ORDERING_CHOICE = 0;

template <class T>
static void release(std::vector<T>& table) {
  std::vector<T>().swap(table);
}

template <class T>
static void zeroed(std::vector<T>& table, size_t size) {
  table.assign(size, T(0));
}

// Vertex slots 0..n; node slots also hold the added nodes of the failed-set
// reasoning, at most one per candidate, so 2n+2 slots; class slots hold at
// most one class per candidate.
void size_tables(int n) {
  const size_t vertex_slots = static_cast<size_t>(n) + 1;
  const size_t node_slots = 2 * vertex_slots + 1;
  const size_t class_slots = vertex_slots + 1;
  MATRIX_ROW = n + 1;
  zeroed(matrice, vertex_slots * vertex_slots);
  zeroed(static_degree, vertex_slots);
  zeroed(active_degree, vertex_slots);
  zeroed(none_degree, vertex_slots);
  node_neibors.assign(vertex_slots, std::vector<int>());
  none_neibors.assign(vertex_slots, std::vector<int>());
  zeroed(NEW_OLD, vertex_slots);
  zeroed(OLD_NEW, vertex_slots);
  zeroed(node_state, node_slots);
  zeroed(node_reason, node_slots);
  zeroed(ADDED_NODE_iSET, node_slots);

  zeroed(Candidate_Stack, 2 * vertex_slots + 2);
  zeroed(Vertex_UB, 2 * vertex_slots + 2);
  // A clique has at most n vertices, so at most n+1 levels are ever open.
  zeroed(Cursor_Stack, vertex_slots + 1);
  zeroed(Clique_Stack, vertex_slots);
  zeroed(MaxCLQ_Stack, vertex_slots);

  iSET.assign(class_slots, std::vector<int>());
  zeroed(iSET_Size, class_slots);
  zeroed(iSET_Index, vertex_slots);
  zeroed(iSET_State, class_slots);
  zeroed(iSET_Used, class_slots);
  zeroed(iSET_Tested, class_slots);
  zeroed(iSET_Involved, class_slots);
  zeroed(tested, class_slots);

  zeroed(REDUCED_iSET_STACK, vertex_slots);
  zeroed(PASSIVE_iSET_STACK, class_slots);
  zeroed(FIXED_NODE_STACK, node_slots);
  zeroed(UNIT_STACK, class_slots);
  zeroed(NEW_UNIT_STACK, class_slots);
  zeroed(REASON_STACK, class_slots);
  zeroed(CONFLICT_ISET_STACK, class_slots);
  zeroed(Extra_Node_Stack, 2 * vertex_slots + 1);
  zeroed(Tmp_Stack, node_slots);
  zeroed(Local_Number, vertex_slots);
  zeroed(Segment_Mark, vertex_slots);
  zeroed(Nonadjacent_Stamp, vertex_slots);
  zeroed(Nonadjacent_Begin, vertex_slots);
  zeroed(Nonadjacent_Length, vertex_slots);
  zeroed(Nonadjacent_Pool, 4 * vertex_slots);
  Nonadjacent_Pool_fill_pointer = 0;
}

void release_tables() {
  release(matrice);
  release(static_matrix);
  release(Static_Nonadjacent_Begin);
  release(Static_Nonadjacent);
  release(Local_Number);
  release(static_degree);
  release(active_degree);
  release(none_degree);
  release(node_neibors);
  release(none_neibors);
  release(NEW_OLD);
  release(OLD_NEW);
  release(node_state);
  release(node_reason);
  release(ADDED_NODE_iSET);
  release(INIT_Stack);
  release(Candidate_Stack);
  release(Vertex_UB);
  release(Cursor_Stack);
  release(Clique_Stack);
  release(MaxCLQ_Stack);
  release(iSET);
  release(iSET_Size);
  release(iSET_Index);
  release(iSET_State);
  release(iSET_Used);
  release(iSET_Tested);
  release(iSET_Involved);
  release(tested);
  release(REDUCED_iSET_STACK);
  release(PASSIVE_iSET_STACK);
  release(FIXED_NODE_STACK);
  release(UNIT_STACK);
  release(NEW_UNIT_STACK);
  release(REASON_STACK);
  release(CONFLICT_ISET_STACK);
  release(Extra_Node_Stack);
  release(Tmp_Stack);
  release(Segment_Mark);
  release(Nonadjacent_Stamp);
  release(Nonadjacent_Begin);
  release(Nonadjacent_Length);
  release(Nonadjacent_Pool);
}

void ensure_candidate_capacity(int entries) {
  if (entries <= static_cast<int>(Candidate_Stack.size())) return;
  const size_t size = std::max<size_t>(entries, 2 * Candidate_Stack.size());
  Candidate_Stack.resize(size);
  Vertex_UB.resize(size);
}

void ensure_node_capacity(int node) {
  if (node < static_cast<int>(node_state.size())) return;
  const size_t size = std::max<size_t>(node + 1, 2 * node_state.size());
  node_state.resize(size);
  node_reason.resize(size);
  ADDED_NODE_iSET.resize(size);
}

void ensure_class_capacity(int classes) {
  if (classes <= static_cast<int>(iSET.size())) return;
  const size_t size = std::max<size_t>(classes, 2 * iSET.size());
  iSET.resize(size);
  iSET_Size.resize(size);
  iSET_State.resize(size);
  iSET_Used.resize(size);
  iSET_Tested.resize(size);
  iSET_Involved.resize(size);
  tested.resize(size);
}

// Vertices 1..NB_NODE sorted by increasing key (a per-vertex table with
// values in 0..NB_NODE), by counting.
static std::vector<int> vertices_by_key(const std::vector<int>& key) {
  std::vector<int> first(NB_NODE + 2, 0);
  for (int v = 1; v <= NB_NODE; ++v) ++first[key[v] + 1];
  for (int d = 1; d <= NB_NODE + 1; ++d) first[d] += first[d - 1];
  std::vector<int> order(NB_NODE);
  for (int v = 1; v <= NB_NODE; ++v) order[first[key[v]]++] = v;
  return order;
}

static std::vector<int> none_degree_of(int n) {
  std::vector<int> degree(n + 1, 0);
  for (int v = 1; v <= n; ++v) degree[v] = n - static_degree[v] - 1;
  return degree;
}

// Adjacent in the clique instance means: not adjacent in the caller's
// graph. Row j of a bit table starts all set, the bits of j and of its list
// are cleared, and every bit left set is one arc of the instance. A repeated
// or self entry clears fewer bits than the list is long, so the arc count
// shows it; an entry outside 0..n-1 is caught before it is used.
bool build_clique_instance(const std::vector<std::vector<int>>& adj) {
  const int n = static_cast<int>(adj.size());
  int64_t expected = static_cast<int64_t>(n) * (n - 1);
  for (const auto& list : adj) expected -= static_cast<int64_t>(list.size());

  NB_NODE = n;
  NB_EDGE = 0;
  const size_t words = (static_cast<size_t>(n) + 63) / 64;
  std::vector<uint64_t> bits(words);
  int64_t arcs = 0;
  for (int j = 0; j < n; ++j) {
    std::fill(bits.begin(), bits.end(), ~uint64_t(0));
    if (n % 64 != 0) bits[words - 1] = (uint64_t(1) << (n % 64)) - 1;
    bits[j / 64] &= ~(uint64_t(1) << (j % 64));
    for (int k : adj[j]) {
      if (k < 0 || k >= n) return false;
      bits[k / 64] &= ~(uint64_t(1) << (k % 64));
    }
    uint8_t* row = matrix_row(j + 1);
    for (size_t w = 0; w < words; ++w) {
      for (uint64_t word = bits[w]; word != 0; word &= word - 1) {
        const int k = static_cast<int>(w * 64 + __builtin_ctzll(word));
        ++arcs;
        if (row[k + 1] == 0) {
          row[k + 1] = 1;
          matrix_row(k + 1)[j + 1] = 1;
          ++static_degree[j + 1];
          ++static_degree[k + 1];
          ++NB_EDGE;
        }
      }
    }
  }
  if (arcs != expected) return false;

  // Every non-neighbour list is sorted by increasing none_degree and every
  // neighbour list by decreasing static_degree; scanning the vertices once
  // in each of these two orders fills all lists already sorted.
  const std::vector<int> by_none_degree = vertices_by_key(none_degree_of(n));
  std::vector<int> by_degree = vertices_by_key(static_degree);
  std::reverse(by_degree.begin(), by_degree.end());
  for (int j = 1; j <= n; ++j) {
    node_state[j] = 1;
    active_degree[j] = static_degree[j];
    none_degree[j] = n - static_degree[j] - 1;
    const uint8_t* row = matrix_row(j);
    std::vector<int>& neighbours = node_neibors[j];
    neighbours.reserve(static_degree[j] + 1);
    for (int k : by_degree)
      if (row[k]) neighbours.push_back(k);
    neighbours.push_back(-1);
    std::vector<int>& others = none_neibors[j];
    others.reserve(n);
    for (int k : by_none_degree)
      if (!row[k] && k != j) others.push_back(k);
    others.push_back(-1);
  }
  INIT_Stack.assign(static_cast<size_t>(n) + 1, 0);
  INIT_Stack_fill_pointer = 0;
  return true;
}

// Picks the vertex ordering: the smallest-degree-last ordering for sparse
// instances, the independent-set ordering for dense ones unless it fails its
// own quality test. Dynamic_Radio tells the failed-set reasoning how readily
// to leave the stored branching order.
static void choose_ordering() {
  const bool dense = DENSITY > 60;
  const bool by_maxiset =
      ORDERING_CHOICE == 2 || (ORDERING_CHOICE == 0 && dense);
  Dynamic_Radio = 0.0f;
  if (by_maxiset && sort_by_maxiset(0)) {
    Dynamic_Radio = 0.1f;
    return;
  }
  sort_by_active_degree();
  Dynamic_Radio = 0.6f;
}

// Budgets beyond the int range mean "practically unlimited"; negative
// budgets mean none at all.
static int clamp_branch_limit(int64_t branch_limit) {
  if (branch_limit > INT_MAX) return INT_MAX;
  if (branch_limit < 0) return 0;
  return static_cast<int>(branch_limit);
}

}  // namespace clique_solver

using namespace clique_solver;

void nullout() {
  release_tables();
  NB_NODE = NB_EDGE = DENSITY = 0;
  MATRIX_ROW = 1;
  iSET_COUNT = 0;
  REDUCED_iSET_STACK_fill_pointer = 0;
  PASSIVE_iSET_STACK_fill_pointer = 0;
  FIXED_NODE_STACK_fill_pointer = 0;
  UNIT_STACK_fill_pointer = 0;
  NEW_UNIT_STACK_fill_pointer = 0;
  REASON_STACK_fill_pointer = 0;
  CONFLICT_ISET_STACK_fill_pointer = 0;
  Extra_Node_Stack_fill_pointer = 0;
  Clique_Stack_fill_pointer = 0;
  INIT_Stack_fill_pointer = 0;
  Candidate_Stack_fill_pointer = 0;
  Cursor_Stack_fill_pointer = 0;
  Tmp_Stack_fill_pointer = 0;
  NB_CANDIDATE = 0;
  REBUILD_MATRIX = 0;
  FIRST_INDEX = 0;
  cut_ver = cut_inc = cut_iset = cut_satz = 0;
  total_cut_ver = total_cut_inc = total_cut_iset = total_cut_satz = 0;
  LIST_ALL = 0;
  STATIC_ORDERING = 1;
  Dynamic_Radio = 0.6f;
}

std::vector<int> solveMISInstanceWithCliqueSolver(
    const std::vector<std::vector<int>>& adj, int64_t branch_limit,
    bool enforce_limit) {
  nullout();
  size_tables(static_cast<int>(adj.size()));
  if (!build_clique_instance(adj)) {
    std::cout << "Wrong number of edges!!" << std::endl;
    exit(1);
  }

  search_initial_maximum_clique();
  DENSITY = NB_NODE < 2 ? 0
                        : static_cast<int>(static_cast<int64_t>(NB_EDGE) * 200 /
                                           (static_cast<int64_t>(NB_NODE) *
                                            (NB_NODE - 1)));
  choose_ordering();
  LIST_ALL = 0;
  MAX_CLQ_SIZE = 0;
  re_code();

  const bool complete =
      search_maxclique(0, 0, clamp_branch_limit(branch_limit), enforce_limit);
  std::vector<int> result;
  if (complete && MAX_CLQ_SIZE > 0)
    for (int i = 0; i < MAX_CLQ_SIZE; ++i)
      result.push_back(NEW_OLD[MaxCLQ_Stack[i]]);
  release_tables();
  return result;
}
