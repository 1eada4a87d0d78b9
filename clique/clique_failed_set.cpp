// Failed-set reasoning: a MaxSAT-style bound for nodes that the colouring
// bound could not cut.
//
// Each colour class is read as a soft clause "one member joins the clique",
// each non-adjacent pair as a hard exclusion; a clique of size t satisfies
// exactly t classes. The vertices the colouring left over are grouped into
// further classes. For such a class k, every member m is tested: fixing m
// and propagating unit classes (a class with one possible member must take
// it) either empties some class or not. If every member leads to an empty
// class, the classes that took part (found by following the removal
// reasons) cannot all be satisfied. That set is paid for by one added node,
// a virtual member appended to each of its classes and excluding itself
// from all but one of them; so the set gains exactly one satisfiable member
// and each refuted class lowers the number of satisfiable classes by one.
// When every extra class is refuted, no clique through the node has more
// than MAX_ISET_SIZE vertices in the child and the node is cut. Otherwise
// the members that failed individually cannot be in a better clique
// through their class alone and are taken out of the branching set.
//
// All propagation is logged on FIXED_NODE_STACK, PASSIVE_iSET_STACK and
// REDUCED_iSET_STACK and undone from saved fill counts.

#include <algorithm>

#include "clique/clique_state.h"

namespace clique_solver {

namespace {

struct LogMark {
  int fixed, passive, reduced;
};

LogMark save_logs() {
  return {FIXED_NODE_STACK_fill_pointer, PASSIVE_iSET_STACK_fill_pointer,
          REDUCED_iSET_STACK_fill_pointer};
}

// Every logged vertex becomes possible again with no reason, every logged
// class active, every logged decrement is given back.
// Works on local copies of the fill counts and table pointers, which the
// stores into the tables would otherwise force to be reloaded every step.
void undo_logs(const LogMark& mark) {
  uint8_t* state = node_state.data();
  int* reason = node_reason.data();
  const int* fixed = FIXED_NODE_STACK.data();
  for (int i = FIXED_NODE_STACK_fill_pointer; i > mark.fixed;) {
    const int x = fixed[--i];
    state[x] = 1;
    reason[x] = -3;
  }
  FIXED_NODE_STACK_fill_pointer = std::min(FIXED_NODE_STACK_fill_pointer,
                                           mark.fixed);
  uint8_t* class_state = iSET_State.data();
  const int* passive = PASSIVE_iSET_STACK.data();
  for (int i = PASSIVE_iSET_STACK_fill_pointer; i > mark.passive;)
    class_state[passive[--i]] = 1;
  PASSIVE_iSET_STACK_fill_pointer = std::min(PASSIVE_iSET_STACK_fill_pointer,
                                             mark.passive);
  int* class_size = iSET_Size.data();
  const int* reduced = REDUCED_iSET_STACK.data();
  for (int i = REDUCED_iSET_STACK_fill_pointer; i > mark.reduced;)
    ++class_size[reduced[--i]];
  REDUCED_iSET_STACK_fill_pointer = std::min(REDUCED_iSET_STACK_fill_pointer,
                                             mark.reduced);
}

int first_possible_member(int k) {
  for (const int* w = iSET[k].data(); *w != -1; ++w)
    if (node_state[*w] == 1) return *w;
  return -1;
}

bool has_possible_added_node(int k) {
  for (const int* w = iSET[k].data(); *w != -1; ++w)
    if (*w > NB_NODE && node_state[*w] == 1) return true;
  return false;
}

// Fixes x as the member that satisfies class k; returns an emptied class
// or -1.
int fix_member(int x, int k) {
  return x > NB_NODE ? fix_newNode_for_iset(x, k) : fix_oldNode_for_iset(x, k);
}

// Fixes the only possible member of an active class k. An active class with
// no possible member is already a conflict.
int fix_unit(int k) {
  const int x = first_possible_member(k);
  return x < 0 ? k : fix_member(x, k);
}

// Fixes x for k on fresh unit bookkeeping and propagates.
int fix_and_propagate(int x, int k) {
  NEW_UNIT_STACK_fill_pointer = 0;
  const int conflict = fix_member(x, k);
  return conflict >= 0 ? conflict : unit_iset_process_used_first();
}

// Removes member x of class k for the rest of a test, with no reason.
void remove_failed_member(int x, int k) {
  node_state[x] = 0;
  node_reason[x] = -3;
  push_entry(FIXED_NODE_STACK, FIXED_NODE_STACK_fill_pointer, x);
  --iSET_Size[k];
  push_entry(REDUCED_iSET_STACK, REDUCED_iSET_STACK_fill_pointer, k);
}

// Propagates from class k, which just dropped to one possible member.
int propagate_single(int k) {
  NEW_UNIT_STACK_fill_pointer = 0;
  push_entry(NEW_UNIT_STACK, NEW_UNIT_STACK_fill_pointer, k);
  return unit_iset_process_used_first();
}

// Step 2 of a member test: the classes that were single-member when the cut
// started, each with the units it creates, in order.
int propagate_initial_units() {
  for (int i = 0; i < UNIT_STACK_fill_pointer; ++i) {
    const int k = UNIT_STACK[i];
    if (iSET_State[k] != 1 || iSET_Size[k] != 1) continue;
    NEW_UNIT_STACK_fill_pointer = 0;
    int conflict = fix_unit(k);
    for (int j = 0; conflict < 0 && j < NEW_UNIT_STACK_fill_pointer; ++j)
      if (iSET_State[NEW_UNIT_STACK[j]] == 1)
        conflict = fix_unit(NEW_UNIT_STACK[j]);
    if (conflict >= 0) return conflict;
  }
  return -1;
}

// Second look-ahead level below member x of a two-member class: a class d
// reduced by x's propagation to two possible vertices, both of which fail,
// makes x fail as well. Returns true when x fails (conflicts analysed).
bool second_level_fails(const LogMark& before_x) {
  const int end = REDUCED_iSET_STACK_fill_pointer;
  for (int j = before_x.reduced; j < end; ++j)
    iSET_Tested[REDUCED_iSET_STACK[j]] = 0;
  for (int j = before_x.reduced; j < end; ++j) {
    const int d = REDUCED_iSET_STACK[j];
    if (iSET_Tested[d] || iSET_State[d] != 1 || iSET_Size[d] != 2 ||
        has_possible_added_node(d))
      continue;
    iSET_Tested[d] = 1;
    bool every_member_fails = true;
    for (size_t i = 0; iSET[d][i] != -1; ++i) {
      const int y = iSET[d][i];
      if (node_state[y] != 1) continue;
      const LogMark before_y = save_logs();
      const int conflict = fix_and_propagate(y, d);
      if (conflict < 0) {
        undo_logs(before_y);
        every_member_fails = false;
        break;
      }
      iSET_Involved[d] = 1;
      identify_conflict_sets(conflict);
      iSET_Involved[d] = 0;
      undo_logs(before_y);
    }
    if (every_member_fails) {
      identify_conflict_sets(d);
      return true;
    }
  }
  return false;
}

// Step 3 of a member test: a class reduced to two possible members both of
// which fail (directly or through the second level) refutes m.
bool two_member_lookahead_fails() {
  const int end = REDUCED_iSET_STACK_fill_pointer;
  for (int i = 0; i < end; ++i) tested[REDUCED_iSET_STACK[i]] = 0;
  for (int i = 0; i < end; ++i) {
    const int c = REDUCED_iSET_STACK[i];
    if (tested[c] || iSET_State[c] != 1 || iSET_Size[c] != 2) continue;
    tested[c] = 1;
    const int reasons_before_c = REASON_STACK_fill_pointer;
    bool every_member_fails = true;
    for (size_t j = 0; iSET[c][j] != -1; ++j) {
      const int x = iSET[c][j];
      if (node_state[x] != 1) continue;
      const LogMark before_x = save_logs();
      const int conflict = fix_and_propagate(x, c);
      bool fails;
      if (conflict >= 0) {
        identify_conflict_sets(conflict);
        fails = true;
      } else {
        fails = second_level_fails(before_x);
      }
      undo_logs(before_x);
      if (!fails) {
        every_member_fails = false;
        break;
      }
    }
    if (every_member_fails) return true;
    REASON_STACK_fill_pointer = reasons_before_c;
  }
  return false;
}

// Tests member m of class k; true when m fails, with the conflicts it ran
// into added to REASON_STACK. The logs are empty before and after.
bool member_fails(int m, int k) {
  const LogMark empty = save_logs();
  int conflict = fix_and_propagate(m, k);
  if (conflict < 0) conflict = propagate_initial_units();
  bool fails;
  if (conflict >= 0) {
    identify_conflict_sets(conflict);
    fails = true;
  } else {
    fails = two_member_lookahead_fails();
  }
  undo_logs(empty);
  return fails;
}

// Opens class k = iSET_COUNT and fills it, walking down from FIRST_INDEX,
// with the marked vertices up to the first one adjacent to a member.
// Returns the position where the walk stopped (below `begin` when it ran
// off the segment).
int build_extra_class(int begin) {
  const int k = iSET_COUNT++;
  ensure_class_capacity(iSET_COUNT);
  iSET[k].assign(1, -1);
  iSET_Size[k] = 0;
  iSET_State[k] = 1;
  iSET_Used[k] = 0;
  iSET_Involved[k] = 0;
  iSET_Tested[k] = 0;
  tested[k] = 0;
  Extra_Node_Stack_fill_pointer = 0;
  int* cand = Candidate_Stack.data();
  int p = FIRST_INDEX;
  for (; p >= begin; --p) {
    if (cand[p] > 0) continue;
    const int u = -cand[p];
    bool adjacent = false;
    const uint8_t* row = matrix_row(u);
    for (const int* w = iSET[k].data(); *w != -1 && !adjacent; ++w)
      adjacent = row[*w] != 0;
    if (adjacent) break;
    iSET[k].back() = u;
    iSET[k].push_back(-1);
    iSET_Index[u] = k;
    node_state[u] = 1;
    node_reason[u] = -3;
    cand[p] = u;
    push_entry(Extra_Node_Stack, Extra_Node_Stack_fill_pointer, u);
    push_entry(Extra_Node_Stack, Extra_Node_Stack_fill_pointer, p);
    ++iSET_Size[k];
  }
  if (iSET_Size[k] == 1) {
    // New single-member classes go first; the old front moves to the end.
    if (UNIT_STACK_fill_pointer > 0) {
      push_entry(UNIT_STACK, UNIT_STACK_fill_pointer, UNIT_STACK[0]);
      UNIT_STACK[0] = k;
    } else {
      push_entry(UNIT_STACK, UNIT_STACK_fill_pointer, k);
    }
  }
  push_entry(Extra_Node_Stack, Extra_Node_Stack_fill_pointer, -1);
  REASON_STACK_fill_pointer = 0;
  return p;
}

// Pays for the conflict set on REASON_STACK with a new added node.
void add_conflict_node() {
  const int a = ADDED_NODE;
  ensure_node_capacity(a);
  node_state[a] = 1;
  node_reason[a] = -3;
  ADDED_NODE_iSET[a] = CONFLICT_ISET_STACK_fill_pointer;
  for (int i = 0; i < REASON_STACK_fill_pointer; ++i) {
    const int c = REASON_STACK[i];
    if (iSET_Involved[c]) continue;
    iSET_Involved[c] = 1;
    iSET[c].back() = a;
    iSET[c].push_back(-1);
    ++iSET_Size[c];
    push_entry(CONFLICT_ISET_STACK, CONFLICT_ISET_STACK_fill_pointer, c);
  }
  push_entry(CONFLICT_ISET_STACK, CONFLICT_ISET_STACK_fill_pointer, -1);
  for (int i = 0; i < REASON_STACK_fill_pointer; ++i) {
    iSET_Involved[REASON_STACK[i]] = 0;
    iSET_Used[REASON_STACK[i]] = 0;
  }
  REASON_STACK_fill_pointer = 0;
  ADDED_NODE = a + 1;
}

void clear_segment_states(int begin, int top) {
  const int* cand = Candidate_Stack.data();
  for (int p = top; p >= begin; --p)
    node_state[cand[p] > 0 ? cand[p] : -cand[p]] = 0;
}

// Branching order of a surviving node. Static: every vertex from
// FIRST_INDEX down is branched on in stored order. Dynamic (chosen once
// too few of them are marked): only the marked ones, and those above the
// coloured part get a bound that cannot prune them at once.
void choose_branching_order(int begin) {
  int* cand = Candidate_Stack.data();
  if (STATIC_ORDERING == 1) {
    int entries = 0, marked = 0;
    for (int p = FIRST_INDEX; p >= begin; --p) {
      ++entries;
      if (cand[p] < 0) ++marked;
    }
    if (static_cast<double>(Dynamic_Radio) >
        static_cast<double>(marked) / entries) {
      STATIC_ORDERING = 0;
    } else {
      for (int p = FIRST_INDEX; p >= begin; --p)
        if (cand[p] > 0) cand[p] = -cand[p];
    }
  }
  if (STATIC_ORDERING == 0) {
    const int bound = MAX_CLQ_SIZE + 1 - Clique_Stack_fill_pointer;
    for (int p = FIRST_INDEX; p >= begin; --p)
      if (cand[p] < 0 && p > LAST_IN) Vertex_UB[p] = bound;
  }
}

}  // namespace

int unit_iset_process_used_first() {
  for (int i = 0; i < NEW_UNIT_STACK_fill_pointer; ++i) {
    const int k = NEW_UNIT_STACK[i];
    if (iSET_State[k] == 1 && iSET_Used[k] == 1) {
      const int conflict = fix_unit(k);
      if (conflict >= 0) return conflict;
    }
  }
  for (int i = 0; i < NEW_UNIT_STACK_fill_pointer; ++i) {
    const int k = NEW_UNIT_STACK[i];
    if (iSET_State[k] == 1) {
      const int conflict = fix_unit(k);
      if (conflict >= 0) return conflict;
    }
  }
  return -1;
}

void identify_conflict_sets(int iset) {
  const int start = REASON_STACK_fill_pointer;
  push_entry(REASON_STACK, REASON_STACK_fill_pointer, iset);
  iSET_Involved[iset] = 1;
  for (int i = start; i < REASON_STACK_fill_pointer; ++i) {
    const int k = REASON_STACK[i];
    for (size_t j = 0; iSET[k][j] != -1; ++j) {
      const int x = iSET[k][j];
      if (node_state[x] != 0 || node_reason[x] == -3) continue;
      const int r = node_reason[x];
      if (iSET_Involved[r]) continue;
      node_reason[x] = -3;
      iSET_Involved[r] = 1;
      push_entry(REASON_STACK, REASON_STACK_fill_pointer, r);
    }
  }
  for (int i = start; i < REASON_STACK_fill_pointer; ++i) {
    iSET_Involved[REASON_STACK[i]] = 0;
    iSET_Used[REASON_STACK[i]] = 1;
  }
}

int simple_further_test_node(int start) {
  const LogMark saved = save_logs();
  for (int i = start; i < REDUCED_iSET_STACK_fill_pointer; ++i)
    iSET_Tested[REDUCED_iSET_STACK[i]] = 0;
  int result = -1;
  for (int i = start; result < 0 && i < REDUCED_iSET_STACK_fill_pointer; ++i) {
    const int k = REDUCED_iSET_STACK[i];
    if (iSET_State[k] != 1 || iSET_Tested[k] || iSET_Size[k] > 2) continue;
    iSET_Tested[k] = 1;
    for (size_t j = 0; iSET[k][j] != -1 && iSET_State[k] == 1; ++j) {
      const int o = iSET[k][j];
      if (o > NB_NODE || node_state[o] != 1) continue;
      const LogMark before_o = save_logs();
      const int conflict = fix_and_propagate(o, k);
      undo_logs(before_o);
      if (conflict < 0) continue;
      remove_failed_member(o, k);
      if (iSET_Size[k] == 0) {
        result = k;
      } else if (iSET_Size[k] == 1 && propagate_single(k) >= 0) {
        result = k;
      }
      break;
    }
  }
  undo_logs(saved);
  NEW_UNIT_STACK_fill_pointer = 0;
  return result;
}

int test_by_eliminate_failed_nodes() {
  int result = 0;
  for (;;) {
    int removed = 0;
    for (int n = iSET_COUNT - 1; n >= 0 && result == 0; --n) {
      if (iSET_State[n] != 1) continue;
      NEW_UNIT_STACK_fill_pointer = 0;
      for (size_t j = 0; iSET[n][j] != -1 && iSET_State[n] == 1; ++j) {
        const int m = iSET[n][j];
        if (m > NB_NODE || node_state[m] != 1) continue;
        const LogMark before_m = save_logs();
        int conflict = fix_and_propagate(m, n);
        if (conflict < 0) conflict = simple_further_test_node(before_m.reduced);
        undo_logs(before_m);
        if (conflict < 0) continue;
        remove_failed_member(m, n);
        ++removed;
        if (iSET_Size[n] == 0) {
          result = 1;
        } else if (iSET_Size[n] == 1 && propagate_single(n) >= 0) {
          result = 1;
        }
        if (iSET_Size[n] <= 1) break;
      }
    }
    if (result != 0 || removed <= 1) break;
  }
  undo_logs({0, 0, 0});
  NEW_UNIT_STACK_fill_pointer = 0;
  return result;
}

int cut_by_inc_maxsat_eliminate_first() {
  const int old_cut_satz = cut_satz++;
  ADDED_NODE = NB_NODE + 1;
  CONFLICT_ISET_STACK_fill_pointer = 0;
  UNIT_STACK_fill_pointer = 0;
  for (int k = 0; k < iSET_COUNT; ++k) {
    iSET_State[k] = 1;
    iSET_Used[k] = 0;
    iSET_Involved[k] = 0;
    if (iSET_Size[k] == 1) push_entry(UNIT_STACK, UNIT_STACK_fill_pointer, k);
  }
  FIXED_NODE_STACK_fill_pointer = 0;
  PASSIVE_iSET_STACK_fill_pointer = 0;
  REDUCED_iSET_STACK_fill_pointer = 0;
  NEW_UNIT_STACK_fill_pointer = 0;
  REASON_STACK_fill_pointer = 0;

  const int begin = Rollback_Point;
  const int top = Candidate_Stack_fill_pointer - 2;
  start_cut_lists(begin, top);
  int* cand = Candidate_Stack.data();
  for (int p = top; p >= begin; --p) {
    if (cand[p] > 0) {
      node_state[cand[p]] = 1;
      node_reason[cand[p]] = -3;
    } else {
      node_state[-cand[p]] = 0;
    }
  }

  bool node_cut = FIRST_INDEX < begin || cand[FIRST_INDEX] == 0;
  while (!node_cut) {
    const int stop = build_extra_class(begin);
    const int k = iSET_COUNT - 1;
    if (stop < begin && test_by_eliminate_failed_nodes() == 1) {
      FIRST_INDEX = begin - 1;
      node_cut = true;
      break;
    }
    int survivor = -1;
    for (size_t j = 0; iSET[k][j] != -1; ++j) {
      const int m = iSET[k][j];
      if (node_state[m] == 1 && !member_fails(m, k)) {
        survivor = m;
        break;
      }
    }
    if (survivor < 0) {
      add_conflict_node();
      FIRST_INDEX = stop;
      node_cut = stop < begin;
      continue;
    }

    // Members that joined k before the survivor failed on their own and are
    // no longer branched on; the survivor and the later ones are.
    int i = 0;
    while (Extra_Node_Stack[i] != survivor) i += 2;
    FIRST_INDEX = Extra_Node_Stack[i + 1];
    Branching_Point = FIRST_INDEX + 1;
    for (; Extra_Node_Stack[i] != -1; i += 2)
      cand[Extra_Node_Stack[i + 1]] = -Extra_Node_Stack[i];
    cut_satz = old_cut_satz;
    choose_branching_order(begin);
    clear_segment_states(begin, top);
    return 0;
  }

  clear_segment_states(begin, top);
  Vertex_UB[Cursor_Stack[Cursor_Stack_fill_pointer - 1]] = MAX_ISET_SIZE + 1;
  return 1;
}

}  // namespace clique_solver
