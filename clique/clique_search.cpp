// Branch-and-bound search for a maximum clique, without recursion.
//
// Candidate_Stack holds one segment per open node, each ended by a 0 entry;
// Cursor_Stack holds per level one more than the position of the next entry
// to examine, and entries are examined from high positions to low ones. At
// the first level every vertex is branched on and its child takes only the
// vertices after it; deeper, only the entries the cuts marked negative are
// branched on, and a branched entry turns positive so that later siblings
// include it. Every clique that beats the best contains a marked vertex of
// each node on its way (the colouring and failed-set cuts guarantee it), so
// the search misses none. Back-tracking is a reset of the fill count.

#include "clique/clique_state.h"

namespace clique_solver {

static void reset_counters() {
  cut_ver = cut_inc = cut_iset = cut_satz = 0;
  total_cut_ver = total_cut_inc = total_cut_iset = total_cut_satz = 0;
  NB_BACK_CLIQUE = 0;
  BRANCHING_COUNT = 0;
}

// The bound copied into a marked entry holds for cliques made of it and
// entries above it. A marked entry with a coloured entry below it will also
// meet that one in its child, so it gets a bound that cannot prune it. The
// failed-set cut does this itself; without it, this is done here.
static void unbound_marked_above_coloured() {
  const int bound = MAX_CLQ_SIZE + 1 - Clique_Stack_fill_pointer;
  for (int p = FIRST_INDEX; p > LAST_IN && p >= Rollback_Point; --p)
    if (Candidate_Stack[p] < 0) Vertex_UB[p] = bound;
}

// Runs the three cuts in order; true when one of them cut the node.
static bool node_is_cut() {
  Rollback_Point = Candidate_Stack_fill_pointer;
  if (cut_by_inc_ub() == 1 || cut_by_iset_last_renumber() == 1) {
    Candidate_Stack_fill_pointer = Rollback_Point;
    return true;
  }
  if (FAILED_SET_CUT != 1) {
    unbound_marked_above_coloured();
    return false;
  }
  if (cut_by_inc_maxsat_eliminate_first() == 1) {
    Candidate_Stack_fill_pointer = Rollback_Point;
    return true;
  }
  return false;
}

// Returns true when the search ran to its end or stopped at the back-track
// limit, false when it gave up at the branch limit. `report` is accepted for
// the calling convention only; no report is produced.
bool search_maxclique(int backtrack_limit, int report, int branch_limit,
                      bool use_branch_limit) {
  (void)report;
  reset_counters();
  const int N = Candidate_Stack_fill_pointer;
  FIRST_LEVEL_FILL = N;
  Clique_Stack_fill_pointer = 0;
  Rollback_Point = 0;
  Cursor_Stack_fill_pointer = 1;
  Cursor_Stack[0] = N - 1;
  if (N - 1 <= 0) return true;
  for (int p = 0; p < N - 1; ++p) {
    Vertex_UB[p] = NB_NODE;
    node_state[Candidate_Stack[p]] = 0;
  }

  for (;;) {
    const int d = Cursor_Stack[Cursor_Stack_fill_pointer - 1];
    if (d <= 0) return true;
    const int p = d - 1;
    Cursor_Stack[Cursor_Stack_fill_pointer - 1] = p;
    int e = Candidate_Stack[p];
    if (use_branch_limit && BRANCHING_COUNT > branch_limit) return false;
    const int s = Clique_Stack_fill_pointer;
    if (s == 0) STATIC_ORDERING = 1;
    if (s > 0 && e > 0) continue;

    if (e == 0) {
      // The node's segment is exhausted: back to its parent, whose branched
      // vertex is now bounded by the best size.
      Candidate_Stack_fill_pointer = d;
      --Cursor_Stack_fill_pointer;
      --Clique_Stack_fill_pointer;
      Vertex_UB[Cursor_Stack[Cursor_Stack_fill_pointer - 1]] =
          MAX_CLQ_SIZE - Clique_Stack_fill_pointer;
      if (backtrack_limit > 0 && ++NB_BACK_CLIQUE > backtrack_limit)
        return true;
      continue;
    }

    ++BRANCHING_COUNT;
    if (e < 0) {
      e = -e;
      Candidate_Stack[p] = e;
    }
    if (Vertex_UB[p] <= MAX_CLQ_SIZE - s) {
      ++cut_ver;
      continue;
    }
    if (node_is_cut()) continue;

    Clique_Stack[s] = (REBUILD_MATRIX == 1 && s > 0) ? OLD_NEW[e] : e;
    ++Clique_Stack_fill_pointer;
    Cursor_Stack[Cursor_Stack_fill_pointer++] = Branching_Point;
  }
}

}  // namespace clique_solver
