// Upper bounds of a search node: the incremental bound and the colouring
// bound, plus the two propagation primitives of the failed-set reasoning.
//
// Incremental bound: every entry of a segment carries in Vertex_UB a bound
// on the largest clique that contains it and otherwise only vertices still
// allowed in its segment. A child made of v's allowed neighbours can hold no
// clique larger than its size, than the largest bound among its entries, or
// than v's own bound minus v; if even that cannot beat the best clique, the
// node is cut.
//
// Colouring bound: a colour class is an independent set, so a clique takes
// at most one vertex from each. If the child's vertices fit into
// MAX_CLQ_SIZE - s - 1 classes, no clique through this node beats the best.
// Vertices that do not fit are marked for branching; a clique through the
// node that beats the best must contain at least one of them.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "clique/clique_state.h"

namespace clique_solver {

// First position of the segment holding position c, whose segment is not the
// first-level one: just above the 0 entry that ends the segment below.
static int segment_begin(int c) {
  const int* cand = Candidate_Stack.data();
  int p = c;
  while (cand[p - 1] != 0) --p;
  return p;
}

// Records the maximal clique made of the current clique and v as the new
// best, then abandons the whole first-level subtree: a first-level vertex
// can raise the best of the vertices after it by at most one.
static void record_improvement(int v, int s) {
  Clique_Stack[s] = (s > 0 && REBUILD_MATRIX == 1) ? OLD_NEW[v] : v;
  std::copy(Clique_Stack.begin(), Clique_Stack.begin() + s + 1,
            MaxCLQ_Stack.begin());
  MAX_CLQ_SIZE = s + 1;
  Cursor_Stack_fill_pointer = 1;
  Vertex_UB[Cursor_Stack[0]] = MAX_CLQ_SIZE;
  Rollback_Point = FIRST_LEVEL_FILL;
  Clique_Stack_fill_pointer = 0;
  total_cut_ver += cut_ver;
  total_cut_inc += cut_inc;
  total_cut_iset += cut_iset;
  total_cut_satz += cut_satz;
  cut_ver = cut_inc = cut_iset = cut_satz = 0;
}

// Gives the first-level subproblem of `count` candidates at position F its
// own matrix, numbered 1..count, with OLD_NEW translating back to final
// numbers. Local non-neighbour lists come out sorted by increasing
// none_degree (ties by local number): the vertices are visited once in that
// order and each is appended to the lists of its non-neighbours, which is
// the same list as a scan of each row in that order.
//
// Two ways give the same matrix and lists. On sparse complements (few
// non-neighbours per vertex) the rows start all adjacent and only the
// non-neighbours from Static_Nonadjacent are cleared; otherwise each row is
// gathered from static_matrix.
static void fill_rows_from_matrix(int count) {
  for (int l = 1; l <= count; ++l) {
    uint8_t* row = matrix_row(l);
    const uint8_t* source = static_matrix_row(OLD_NEW[l]);
    row[0] = source[0];
    int others = 0;
    for (int m = 1; m <= count; ++m) {
      row[m] = source[OLD_NEW[m]];
      others += row[m] == 0;
    }
    none_degree[l] = others - 1;  // the diagonal is not a non-neighbour
  }
}

// Local non-neighbours of each subproblem vertex, gathered while the rows
// are filled from the lists: Local_Nonadjacent[Local_Begin[l] ..
// Local_Begin[l+1]) for l = 1..count.
static std::vector<int> Local_Begin;
static std::vector<int> Local_Nonadjacent;

static void fill_rows_from_lists(int count) {
  int* local = Local_Number.data();
  for (int l = 1; l <= count; ++l) local[OLD_NEW[l]] = l;
  if (static_cast<int>(Local_Begin.size()) < count + 2)
    Local_Begin.resize(count + 2);
  Local_Nonadjacent.clear();
  for (int l = 1; l <= count; ++l) {
    uint8_t* row = matrix_row(l);
    std::memset(row + 1, 1, count);
    row[0] = 0;
    row[l] = 0;
    const int f = OLD_NEW[l];
    Local_Begin[l] = static_cast<int>(Local_Nonadjacent.size());
    for (int i = Static_Nonadjacent_Begin[f];
         i < Static_Nonadjacent_Begin[f + 1]; ++i) {
      const int m = local[Static_Nonadjacent[i]];
      if (m != 0) {
        row[m] = 0;
        Local_Nonadjacent.push_back(m);
      }
    }
    none_degree[l] = static_cast<int>(Local_Nonadjacent.size()) - Local_Begin[l];
  }
  Local_Begin[count + 1] = static_cast<int>(Local_Nonadjacent.size());
  for (int l = 1; l <= count; ++l) local[OLD_NEW[l]] = 0;
}

// Static_Nonadjacent is kept only when it is small; with it, the lists are
// the cheaper source when the subproblem's vertices have few non-neighbours.
static bool rows_from_lists_pay(int count) {
  if (Static_Nonadjacent_Begin.empty()) return false;
  int64_t listed = 0;
  for (int l = 1; l <= count; ++l) {
    const int f = OLD_NEW[l];
    listed += Static_Nonadjacent_Begin[f + 1] - Static_Nonadjacent_Begin[f];
  }
  return listed * 4 < static_cast<int64_t>(count) * count;
}

static void build_compact_subproblem(int F, int count) {
  int* cand = Candidate_Stack.data();
  for (int l = 1; l <= count; ++l) {
    OLD_NEW[l] = cand[F + l - 1];
    cand[F + l - 1] = l;
  }
  const bool from_lists = rows_from_lists_pay(count);
  if (from_lists)
    fill_rows_from_lists(count);
  else
    fill_rows_from_matrix(count);

  // Counting sort of 1..count by none_degree, into the scratch Tmp_Stack.
  std::vector<int> first(count + 1, 0);
  for (int l = 1; l <= count; ++l) ++first[none_degree[l]];
  for (int d = 0, sum = 0; d <= count; ++d) {
    const int here = first[d];
    first[d] = sum;
    sum += here;
  }
  if (static_cast<int>(Tmp_Stack.size()) < count) Tmp_Stack.resize(count);
  for (int l = 1; l <= count; ++l) Tmp_Stack[first[none_degree[l]]++] = l;

  // Non-adjacency is symmetric: m joins the list of each of its
  // non-neighbours l, and visiting m in sorted order keeps the lists sorted.
  std::vector<int>& length = first;  // reused as per-list fill counts
  for (int l = 1; l <= count; ++l) {
    none_neibors[l].resize(none_degree[l] + 1);
    none_neibors[l][none_degree[l]] = -1;
    length[l] = 0;
  }
  for (int i = 0; i < count; ++i) {
    const int m = Tmp_Stack[i];
    if (from_lists) {
      for (int j = Local_Begin[m]; j < Local_Begin[m + 1]; ++j) {
        const int l = Local_Nonadjacent[j];
        none_neibors[l][length[l]++] = m;
      }
    } else {
      const uint8_t* row = matrix_row(m);
      for (int l = 1; l <= count; ++l)
        if (row[l] == 0 && l != m) none_neibors[l][length[l]++] = m;
    }
  }
}

int cut_by_inc_ub() {
  const int F = Candidate_Stack_fill_pointer;
  const int c = Cursor_Stack[Cursor_Stack_fill_pointer - 1];
  const int s = Clique_Stack_fill_pointer;
  ensure_candidate_capacity(F + NB_NODE + 2);
  int* cand = Candidate_Stack.data();
  int* ub = Vertex_UB.data();
  const int v = cand[c];

  // At the first level only the vertices after v in the ordering join it;
  // deeper, the allowed (positive) entries of v's whole segment do.
  int from;
  const uint8_t* row;
  if (s == 0) {
    from = c + 1;
    row = REBUILD_MATRIX == 1 ? static_matrix_row(v) : matrix_row(v);
  } else {
    from = segment_begin(c);
    row = matrix_row(v);
  }

  NB_CANDIDATE = 0;
  int taken = 0, largest_bound = 0;
  for (int p = from; cand[p] != 0; ++p) {
    const int u = cand[p];
    if (u > 0 && row[u]) {
      cand[F + taken] = u;
      ub[F + taken] = ub[p];
      largest_bound = std::max(largest_bound, ub[p]);
      ++taken;
    }
  }
  cand[F + taken] = 0;
  Candidate_Stack_fill_pointer = F + taken + 1;

  if (taken == 0) {
    // The current clique plus v is maximal.
    if (s >= MAX_CLQ_SIZE) record_improvement(v, s);
    return 1;
  }
  NB_CANDIDATE = taken;
  const int bound = std::min({taken, largest_bound, ub[c] - 1});
  if (s + bound < MAX_CLQ_SIZE) {
    ++cut_inc;
    ub[c] = bound + 1;
    return 1;
  }
  if (s == 0 && REBUILD_MATRIX == 1) build_compact_subproblem(F, taken);
  return 0;
}

static bool adjacent_to_class(const uint8_t* row, int k) {
  for (const int* w = iSET[k].data(); *w != -1; ++w)
    if (row[*w]) return true;
  return false;
}

static void append_to_class(int k, int u) {
  iSET[k].back() = u;
  iSET[k].push_back(-1);
  ++iSET_Size[k];
  iSET_Index[u] = k;
}

static void open_class(int k, int u) {
  ensure_class_capacity(k + 1);
  iSET[k].assign({u, -1});
  iSET_Size[k] = 1;
  iSET_State[k] = 1;
  iSET_Used[k] = 0;
  iSET_Involved[k] = 0;
  iSET_Index[u] = k;
}

// One re-colouring step for u, which conflicts with every class: if class j
// has a single member w adjacent to u and w fits into a later class, w moves
// there and u takes its place.
static bool recolour(int u, int count) {
  const uint8_t* urow = matrix_row(u);
  for (int j = 0; j + 1 < count; ++j) {
    int conflicts = 0, slot = -1;
    const std::vector<int>& members = iSET[j];
    for (int i = 0; members[i] != -1 && conflicts < 2; ++i)
      if (urow[members[i]]) {
        ++conflicts;
        slot = i;
      }
    if (conflicts != 1) continue;
    const int w = members[slot];
    const uint8_t* wrow = matrix_row(w);
    for (int l = j + 1; l < count; ++l) {
      if (adjacent_to_class(wrow, l)) continue;
      append_to_class(l, w);
      iSET[j][slot] = u;
      iSET_Index[u] = j;
      return true;
    }
  }
  return false;
}

int cut_by_iset_last_renumber() {
  const int s = Clique_Stack_fill_pointer;
  const int c = Cursor_Stack[Cursor_Stack_fill_pointer - 1];
  MAX_ISET_SIZE = MAX_CLQ_SIZE - s - 1 - (LIST_ALL == 1 ? 1 : 0);
  LAST_IN = INT_MAX;
  FIRST_INDEX = -1;
  iSET_COUNT = 0;
  const int begin = Rollback_Point;
  const int top = Candidate_Stack_fill_pointer - 2;
  if (top < begin) {
    Vertex_UB[c] = 1;
    ++cut_iset;
    return 1;
  }
  int* cand = Candidate_Stack.data();
  int count = 0;
  for (int p = top; p >= begin; --p) {
    const int u = cand[p];
    const uint8_t* urow = matrix_row(u);
    int k = 0;
    while (k < count && adjacent_to_class(urow, k)) ++k;
    if (k < count) {
      append_to_class(k, u);
    } else if (count < MAX_ISET_SIZE) {
      open_class(count++, u);
    } else if (!recolour(u, count)) {
      cand[p] = -u;
      if (FIRST_INDEX < 0) FIRST_INDEX = p;
      continue;
    }
    LAST_IN = p;
  }
  iSET_COUNT = count;
  if (FIRST_INDEX >= 0) {
    Branching_Point = FIRST_INDEX + 1;
    return 0;
  }
  Vertex_UB[c] = count + 1;
  ++cut_iset;
  return 1;
}

// Non-neighbours of a fixed vertex, restricted to the segment of the
// current failed-set cut. Only segment vertices can be possible during a
// cut, so a walk of the restricted list meets the same possible vertices in
// the same order as a walk of the whole list (or of the whole segment), and
// a vertex fixed again and again in the member tests of one cut pays for
// its whole list only once. Lists are built on first use and live in
// Nonadjacent_Pool until the next cut starts.
static int CUT_STAMP = 0;

void start_cut_lists(int begin, int top) {
  if (CUT_STAMP == INT_MAX) {
    std::fill(Segment_Mark.begin(), Segment_Mark.end(), 0);
    std::fill(Nonadjacent_Stamp.begin(), Nonadjacent_Stamp.end(), 0);
    CUT_STAMP = 0;
  }
  ++CUT_STAMP;
  Nonadjacent_Pool_fill_pointer = 0;
  const int* cand = Candidate_Stack.data();
  int* mark = Segment_Mark.data();
  for (int p = top; p >= begin; --p) mark[std::abs(cand[p])] = CUT_STAMP;
}

// Builds the restricted list of `node` in the order its fixing visits them:
// down the segment when its non-neighbour list is long compared with the
// segment, else in list order.
static int build_nonadjacent_list(int node) {
  const int start = Nonadjacent_Pool_fill_pointer;
  const bool down_the_segment = none_degree[node] > 2 * NB_CANDIDATE;
  const int most = down_the_segment
                       ? Candidate_Stack_fill_pointer - 1 - Rollback_Point
                       : none_degree[node];
  const size_t room = static_cast<size_t>(start) + std::max(most, 0) + 1;
  if (Nonadjacent_Pool.size() < room)
    Nonadjacent_Pool.resize(std::max(room, 2 * Nonadjacent_Pool.size()));
  int* out = Nonadjacent_Pool.data() + start;
  int length = 0;
  if (down_the_segment) {
    const int* cand = Candidate_Stack.data();
    const uint8_t* row = matrix_row(node);
    for (int p = Candidate_Stack_fill_pointer - 2; cand[p] != 0; --p) {
      const int x = std::abs(cand[p]);
      if (row[x] == 0 && x != node) out[length++] = x;
    }
  } else {
    const int* mark = Segment_Mark.data();
    for (const int* x = none_neibors[node].data(); *x != -1; ++x)
      if (mark[*x] == CUT_STAMP) out[length++] = *x;
  }
  out[length] = -1;
  Nonadjacent_Pool_fill_pointer = start + length + 1;
  Nonadjacent_Stamp[node] = CUT_STAMP;
  Nonadjacent_Begin[node] = start;
  return length;
}

template <class T>
static void reserve_entries(std::vector<T>& stack, int fill, int more) {
  const size_t need = static_cast<size_t>(fill) + more;
  if (stack.size() < need) stack.resize(std::max(need, 2 * stack.size()));
}

int fix_oldNode_for_iset(int node, int iset) {
  push_entry(FIXED_NODE_STACK, FIXED_NODE_STACK_fill_pointer, node);
  node_state[node] = 2;
  node_reason[node] = iset;
  iSET_State[iset] = 0;
  push_entry(PASSIVE_iSET_STACK, PASSIVE_iSET_STACK_fill_pointer, iset);

  int length;
  if (Nonadjacent_Stamp[node] == CUT_STAMP) {
    length = Nonadjacent_Length[node];
  } else {
    length = build_nonadjacent_list(node);
    Nonadjacent_Length[node] = length;
  }
  // Every removal pushes at most one entry on each log, so room for the
  // whole list lets the loop keep the fill counts in registers.
  reserve_entries(FIXED_NODE_STACK, FIXED_NODE_STACK_fill_pointer, length);
  reserve_entries(REDUCED_iSET_STACK, REDUCED_iSET_STACK_fill_pointer, length);
  reserve_entries(NEW_UNIT_STACK, NEW_UNIT_STACK_fill_pointer, length);
  int* fixed = FIXED_NODE_STACK.data();
  int* reduced = REDUCED_iSET_STACK.data();
  int* units = NEW_UNIT_STACK.data();
  int fixed_fill = FIXED_NODE_STACK_fill_pointer;
  int reduced_fill = REDUCED_iSET_STACK_fill_pointer;
  int units_fill = NEW_UNIT_STACK_fill_pointer;
  uint8_t* state = node_state.data();
  int* reason = node_reason.data();
  const int* index = iSET_Index.data();
  const uint8_t* class_state = iSET_State.data();
  int* class_size = iSET_Size.data();

  // Removes every still possible non-neighbour x from its class and counts
  // the class down; a class left with no possible member is the conflict.
  int conflict = -1;
  for (const int* x = Nonadjacent_Pool.data() + Nonadjacent_Begin[node];
       *x != -1; ++x) {
    const int v = *x;
    if (state[v] != 1) continue;
    reason[v] = iset;
    fixed[fixed_fill++] = v;
    state[v] = 0;
    const int c = index[v];
    if (class_state[c] != 1) continue;
    const int left = --class_size[c];
    reduced[reduced_fill++] = c;
    if (left == 1) {
      units[units_fill++] = c;
    } else if (left == 0) {
      conflict = c;
      break;
    }
  }
  FIXED_NODE_STACK_fill_pointer = fixed_fill;
  REDUCED_iSET_STACK_fill_pointer = reduced_fill;
  NEW_UNIT_STACK_fill_pointer = units_fill;
  return conflict;
}

int fix_newNode_for_iset(int added_node, int iset) {
  iSET_State[iset] = 0;
  push_entry(PASSIVE_iSET_STACK, PASSIVE_iSET_STACK_fill_pointer, iset);
  node_reason[added_node] = iset;
  push_entry(FIXED_NODE_STACK, FIXED_NODE_STACK_fill_pointer, added_node);
  node_state[added_node] = 0;
  for (int i = ADDED_NODE_iSET[added_node]; CONFLICT_ISET_STACK[i] != -1; ++i) {
    const int c = CONFLICT_ISET_STACK[i];
    if (iSET_State[c] != 1) continue;
    --iSET_Size[c];
    push_entry(REDUCED_iSET_STACK, REDUCED_iSET_STACK_fill_pointer, c);
    if (iSET_Size[c] == 1)
      push_entry(NEW_UNIT_STACK, NEW_UNIT_STACK_fill_pointer, c);
    else if (iSET_Size[c] == 0)
      return c;
  }
  return -1;
}

}  // namespace clique_solver
