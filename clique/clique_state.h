#pragma once

// Tables shared by the parts of the maximum-clique solver. The solver is a
// procedural module: every operation reads and writes these tables, and each
// stack has a companion count ending in `_fill_pointer`.
//
// Tables are sized to the instance at the start of each run (see
// `size_tables` in exact_mis.cpp) and released when the run ends, so a run
// costs memory and reset time in proportion to its own instance. Stacks
// whose length the instance does not bound tightly grow on demand through
// `push_entry`.
//
// Numbering: clique-instance vertices are numbered 1..NB_NODE (slot 0 is
// unused). After `re_code` the search works in the final numbering of the
// chosen vertex ordering; NEW_OLD maps final numbers back. Added nodes of
// the failed-set reasoning are numbered above NB_NODE.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace clique_solver {

// ---- Instance and numbering: exact_mis.cpp, clique_ordering.cpp ----------
extern int NB_NODE;
extern int NB_EDGE;
extern int DENSITY;                  // edge density in whole percent
extern int MATRIX_ROW;               // row length of the matrices: NB_NODE+1
extern std::vector<uint8_t> matrice; // adjacency of the instance (or of the
                                     // open compact subproblem)
extern std::vector<uint8_t> static_matrix;  // final-numbered copy kept while
                                            // subproblems rewrite matrice
// Non-neighbours in final numbers of vertex f at Static_Nonadjacent
// [Static_Nonadjacent_Begin[f] .. Static_Nonadjacent_Begin[f+1]); kept next
// to static_matrix when they are few, to build compact subproblems from.
extern std::vector<int> Static_Nonadjacent_Begin;
extern std::vector<int> Static_Nonadjacent;
extern std::vector<int> Local_Number;  // final -> subproblem number, 0 else
extern int REBUILD_MATRIX;           // 1: first-level subproblems get a
                                     // compact renumbered matrix
extern std::vector<int> static_degree;
extern std::vector<int> active_degree;
extern std::vector<int> none_degree;
extern std::vector<std::vector<int>> node_neibors;  // ended by -1
extern std::vector<std::vector<int>> none_neibors;  // ended by -1
extern std::vector<int> NEW_OLD;
extern std::vector<int> OLD_NEW;
extern std::vector<uint8_t> node_state;  // 1 active/possible, 0 removed,
                                         // 2 fixed, 255 placed by ordering
extern std::vector<int> INIT_Stack;
extern int INIT_Stack_fill_pointer;

// ---- Search: clique_search.cpp, bounds in clique_bounds.cpp --------------
extern std::vector<int> Candidate_Stack;  // segments ended by 0; a negative
                                          // entry must be branched on
extern std::vector<int> Vertex_UB;        // parallel to Candidate_Stack
extern int Candidate_Stack_fill_pointer;
extern std::vector<int> Cursor_Stack;
extern int Cursor_Stack_fill_pointer;
extern std::vector<int> Clique_Stack;
extern int Clique_Stack_fill_pointer;
extern std::vector<int> MaxCLQ_Stack;
extern int MAX_CLQ_SIZE;
extern int Branching_Point;
extern int Rollback_Point;
extern int FIRST_LEVEL_FILL;  // fill count of the first-level segment
extern int64_t BRANCHING_COUNT;
extern int NB_BACK_CLIQUE;
extern int NB_CANDIDATE;
extern int cut_ver, cut_inc, cut_iset, cut_satz;
extern int total_cut_ver, total_cut_inc, total_cut_iset, total_cut_satz;
extern int STATIC_ORDERING;
extern float Dynamic_Radio;
extern int LIST_ALL;

// ---- Colour classes and failed-set reasoning: clique_bounds.cpp,
// ---- clique_failed_set.cpp ----------------------------------------------
extern std::vector<std::vector<int>> iSET;  // class members, ended by -1
extern int iSET_COUNT;
extern std::vector<int> iSET_Size;   // (possible) members of each class
extern std::vector<int> iSET_Index;  // class of each vertex
extern std::vector<uint8_t> iSET_State;   // 1 active, 0 satisfied
extern std::vector<uint8_t> iSET_Used;    // took part in a conflict
extern std::vector<uint8_t> iSET_Tested;  // look-ahead marks
extern std::vector<int> iSET_Involved;    // conflict-analysis marks
extern std::vector<uint8_t> tested;       // two-member look-ahead marks
extern int MAX_ISET_SIZE;
extern int FIRST_INDEX;
extern int LAST_IN;
extern std::vector<int> REDUCED_iSET_STACK;
extern int REDUCED_iSET_STACK_fill_pointer;
extern std::vector<int> PASSIVE_iSET_STACK;
extern int PASSIVE_iSET_STACK_fill_pointer;
extern std::vector<int> FIXED_NODE_STACK;
extern int FIXED_NODE_STACK_fill_pointer;
extern std::vector<int> UNIT_STACK;
extern int UNIT_STACK_fill_pointer;
extern std::vector<int> NEW_UNIT_STACK;
extern int NEW_UNIT_STACK_fill_pointer;
extern std::vector<int> REASON_STACK;
extern int REASON_STACK_fill_pointer;
extern std::vector<int> node_reason;  // class that removed a vertex; -3 none
extern std::vector<int> CONFLICT_ISET_STACK;
extern int CONFLICT_ISET_STACK_fill_pointer;
extern std::vector<int> ADDED_NODE_iSET;
extern int ADDED_NODE;
extern std::vector<int> Extra_Node_Stack;  // (vertex, position) pairs
extern int Extra_Node_Stack_fill_pointer;
extern std::vector<int> Tmp_Stack;
extern int Tmp_Stack_fill_pointer;
// Per failed-set cut: segment membership and the non-neighbour lists of
// fixed vertices restricted to the segment (clique_bounds.cpp).
extern std::vector<int> Segment_Mark;
extern std::vector<int> Nonadjacent_Stamp;
extern std::vector<int> Nonadjacent_Begin;
extern std::vector<int> Nonadjacent_Length;
extern std::vector<int> Nonadjacent_Pool;
extern int Nonadjacent_Pool_fill_pointer;

// ---- Switches for tests and benchmarks (the entry leaves them alone) ------
extern int FAILED_SET_CUT;   // 1: run the failed-set cut (default)
extern int ORDERING_CHOICE;  // 0: by density (default), 1: always the
                             // smallest-degree-last ordering, 2: always the
                             // independent-set ordering

// Appends to a growable stack.
inline void push_entry(std::vector<int>& stack, int& fill_pointer, int value) {
  if (fill_pointer >= static_cast<int>(stack.size()))
    stack.resize(2 * stack.size() + 16);
  stack[fill_pointer++] = value;
}

inline uint8_t* matrix_row(int v) {
  return matrice.data() + static_cast<size_t>(v) * MATRIX_ROW;
}
inline const uint8_t* static_matrix_row(int v) {
  return static_matrix.data() + static_cast<size_t>(v) * MATRIX_ROW;
}

// Table sizing: exact_mis.cpp
void size_tables(int n);
void release_tables();
void ensure_candidate_capacity(int entries);
void ensure_node_capacity(int node);
void ensure_class_capacity(int classes);

// Instance construction: exact_mis.cpp. Returns false on inconsistent lists.
bool build_clique_instance(const std::vector<std::vector<int>>& adj);

// Initial clique and orderings: clique_ordering.cpp
int none_degree_inc(const void* a, const void* b);
int static_degree_dec(const void* a, const void* b);
void search_initial_maximum_clique();
void sort_by_active_degree();
bool sort_by_maxiset(int parity);
void re_code();

// Incremental and colouring bounds, propagation primitives: clique_bounds.cpp
int cut_by_inc_ub();
int cut_by_iset_last_renumber();
void start_cut_lists(int begin, int top);
int fix_oldNode_for_iset(int node, int iset);
int fix_newNode_for_iset(int added_node, int iset);

// Branching search: clique_search.cpp
bool search_maxclique(int backtrack_limit, int report, int branch_limit,
                      bool use_branch_limit);

// Failed-set reasoning: clique_failed_set.cpp
int cut_by_inc_maxsat_eliminate_first();
int unit_iset_process_used_first();
void identify_conflict_sets(int iset);
int test_by_eliminate_failed_nodes();
int simple_further_test_node(int start);

}  // namespace clique_solver
