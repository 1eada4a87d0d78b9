#pragma once

// Exact branch-and-reduce engine for minimum vertex cover (equivalently,
// maximum independent set). One engine holds one graph as adjacency lists
// and a value per vertex:
//   -1 undecided, 0 in the independent set, 1 in the cover,
//    2 taken out of the graph by a modification record (or not a vertex).
// Reductions and the search are member functions that read and change this
// one state; every change goes onto the trail (decisions) or the record
// stack (graph rewrites), so `restore` can undo any suffix of the work.
//
// The header is the table of contents of the engine: every group of members
// names the file that implements it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "support/timer.h"
#include "branch_and_reduce/modified.h"
#include "branch_and_reduce/search_budget.h"
#include "graph/graph_access.h"

class branch_and_reduce_algorithm {
 public:
  // ---------------------------------------------------------------------
  // Class-wide settings (one copy per process): branch_and_reduce_algorithm.cpp
  // ---------------------------------------------------------------------
  static int REDUCTION;     // reductions of the loop (reduce.cpp); < 0 switches it off
  static int LOWER_BOUND;   // bounds combined by lowerBound (lower_bound.cpp)
  static int BRANCHING;     // branching-vertex rule (branching.cpp)
  static int debug;         // verbosity of debug lines on stderr, 0 = none
  static long long nBranchings;  // search nodes whose second branch ran
  static bool outputLP;     // solve only prints the LP bound

  // ---------------------------------------------------------------------
  // State (declaration order is part of the design; n = vertexCount)
  // ---------------------------------------------------------------------
  std::vector<std::vector<int>> adj;  // sorted, simple; never shrunk on decisions
  double compactRatio;                // shrink threshold of decompose
  int searchDepth;                    // current branching depth
  int maxDebugDepth;                  // debug lines only up to this depth
  int solveDepth;                     // searchDepth at which solve started
  int vertexCount;                    // vertices of the graph
  int N;                              // value slots, >= vertexCount
  int bestCoverSize;                  // best cover known
  std::vector<int> bestValues;        // its values, size N
  int coverSize;                      // current partial cover (incl. record deltas)
  std::vector<int> values;            // current values, size N
  int undecidedCount;                 // free trail slots
  std::vector<int> in;                // LP matching: in[u] = left partner of right u
  std::vector<int> out;               // LP matching: out[v] = right partner of left v
  int currentLowerBound;              // bound of the current search node

  // Scratch arrays. Each technique overwrites them freely; none keeps
  // anything in them between calls.
  //   workQueue  (2n): LP queue, degree-one stack, mirror list, BFS queue,
  //                    unconfined pairs, new packing constraints
  //   bfsLevel   (2n): LP levels, fold2 neighbours, unconfined N(S),
  //                    packing working list, component labels, cycle lists
  //   edgeCursor (2n): LP cursors, degree-one degrees, twin tags, S-counts,
  //                    desk/funnel tags, mirror labels, cycle identities
  //   positionOf (n):  fold/alternative neighbour lists, cycle lists
  std::vector<int> workQueue;
  std::vector<int> bfsLevel;
  std::vector<int> edgeCursor;
  std::vector<int> positionOf;

  std::vector<std::shared_ptr<modified>> modStack;  // size N; 0..modCount-1 live
  int modCount;
  std::vector<std::vector<int>> packingConstraints;  // [k, x1..xm]: >= k of x in the set
  std::vector<int> trail;             // slots undecidedCount..n-1: vertex, or -1 per removed vertex
  int snapshotModCount;               // see initial_reduce_graph
  std::vector<int> snapshotValues;
  std::vector<int> marks;             // stamp set, size 2n (n..2n-1: LP right copies)
  int markStamp;
  // Stamp set of the unconfined reduction (size n), in which decided
  // vertices carry a tag of their own: unconfined_reduction.cpp
  std::vector<int> unconfinedTags;
  // Values lifted through the live records, rebuilt on demand by the
  // packing reduction (size N once used): packing_reduction.cpp
  std::vector<int> liftedValues;
  // Sorted (degree, vertex) keys of the clique bound, kept to reuse the
  // storage: lower_bound.cpp
  std::vector<uint64_t> cliqueOrder;
  // Candidate splits of the cycle bound as (vertex, adjacency index,
  // neighbour) triples:
  // lower_bound.cpp
  std::vector<int> splitCandidates;
  // secondBranchOwner[x] == u while the second branch's constraint for u is
  // built and x belongs to S(u); -1 otherwise (size n): branching.cpp
  std::vector<int> secondBranchOwner;

  // ---------------------------------------------------------------------
  // Construction, decisions, undo, lifting: branch_and_reduce_algorithm.cpp
  // ---------------------------------------------------------------------
  // Takes the lists over (the caller's vector is left empty). N >= lists.
  branch_and_reduce_algorithm(std::vector<std::vector<int>>& adj, int N);
  branch_and_reduce_algorithm(const branch_and_reduce_algorithm&) = delete;
  branch_and_reduce_algorithm& operator=(const branch_and_reduce_algorithm&) = delete;

  int deg(int v) const;           // undecided neighbours of v
  void set(int v, int a);         // a = 0 also puts the undecided neighbours into the cover
  void restore(int k);            // undo until undecidedCount >= k (a count saved earlier)
  void reverse();                 // lift bestValues through every live record
  void liftSolution(std::vector<int>& sol) const;  // lift values through every live record, top down
  int get_current_is_size() const;
  int get_current_is_size_with_folds() const;
  bool folded_vertices_exist() const;
  int number_of_nodes_remaining() const;
  void restore_to_snapshot();
  std::string debugString() const;  // indentation of debug lines
  void PrintState() const;

  // Stamp-marked set over `marks`.
  void newStamp();                               // clears the set
  void mark(int i) { marks[i] = markStamp; }
  void unmark(int i) { marks[i] = markStamp - 1; }
  bool isMarked(int i) const { return marks[i] == markStamp; }

  // Prints "<indent><label>: before -> after" when debug >= 3, the depth is
  // within maxDebugDepth and the undecided count changed.
  void reportReduction(const char* label, int before) const;

  // ---------------------------------------------------------------------
  // LP reduction: lp_reduction.cpp
  // ---------------------------------------------------------------------
  bool lpReduction();      // true if undecidedCount changed
  void updateLP();         // maximum matching of the double cover, warm-started
  bool dinicDFS(int v);    // augmenting path from left copy v

  // ---------------------------------------------------------------------
  // Degree-one reduction: deg1_reduction.cpp
  // ---------------------------------------------------------------------
  bool deg1Reduction();

  // ---------------------------------------------------------------------
  // Dominance reduction: dominate_reduction.cpp
  // ---------------------------------------------------------------------
  bool dominateReduction();

  // ---------------------------------------------------------------------
  // Degree-two fold and the shared fold construction: fold2_reduction.cpp
  // ---------------------------------------------------------------------
  bool fold2Reduction();
  // Folds S with its neighbourhood NS (|NS| = |S| + 1, NS independent) into NS[0].
  void compute_fold(const std::vector<int>& S, const std::vector<int>& NS);

  // ---------------------------------------------------------------------
  // Twin reduction: twin_reduction.cpp
  // ---------------------------------------------------------------------
  bool twinReduction();

  // ---------------------------------------------------------------------
  // Unconfined reduction: unconfined_reduction.cpp
  // ---------------------------------------------------------------------
  bool unconfinedReduction();

  // ---------------------------------------------------------------------
  // Packing reduction: packing_reduction.cpp
  // ---------------------------------------------------------------------
  // -1: some constraint can no longer be met (abandon the node);
  //  1: undecidedCount changed; 0: nothing changed.
  int packingReduction();

  // ---------------------------------------------------------------------
  // Funnel reduction: funnel_reduction.cpp
  // ---------------------------------------------------------------------
  bool funnelReduction();
  // Alternative rewrite of A and B (disjoint, equal size, undecided).
  void compute_alternative(const std::vector<int>& A, const std::vector<int>& B);

  // ---------------------------------------------------------------------
  // Desk reduction: desk_reduction.cpp
  // ---------------------------------------------------------------------
  bool deskReduction();

  // ---------------------------------------------------------------------
  // Reduction loop, kernel and lifting: reduce.cpp
  // ---------------------------------------------------------------------
  // true only when the packing reduction proved the node infeasible.
  bool reduce();
  void reduce_graph();            // reduce, then report low-degree vertices on stdout
  void initial_reduce_graph();    // reduce_graph, then snapshot for restore_to_snapshot
  // Kernel of the undecided vertices, renumbered from 0 in engine order;
  // mapping (sized by the caller) gets the engine number of each.
  void convert_adj_lists(graph_access& kernel, std::vector<unsigned int>& mapping) const;
  // The same kernel as sorted adjacency lists; `mapping` is filled with the
  // engine number of each kernel vertex.
  std::vector<std::vector<int>> kernel_lists(std::vector<int>& mapping) const;
  std::vector<int> compute_maximal_is();
  int compute_alternative_maximal_is_size();
  void force_into_independent_set(const std::vector<unsigned int>& vertices);
  // Completes an independent set of the kernel (true entries, engine numbers)
  // into one of the whole graph through the decisions and records.
  void extend_finer_is(std::vector<bool>& is);
  void get_solved_is(std::vector<bool>& is);

  // ---------------------------------------------------------------------
  // Lower bounds: lower_bound.cpp
  // ---------------------------------------------------------------------
  int lowerBound();
  int cliqueLowerBound();
  int cycleLowerBound();
  int lpLowerBound();
  // Split search of the cycle bound (candidate pairs in splitCandidates).
  void addSplitCandidatesOf(int w, int before, const int* cycle, int L, int s);
  void mendSplitCandidates(int last, int first, const int* cycle, int L, int s);

  // ---------------------------------------------------------------------
  // Branching search: branching.cpp
  // ---------------------------------------------------------------------
  // Searches until the best cover is proven minimum or a stop condition
  // holds: the time limit (seconds of `t`), the effort limit, or an
  // interrupt request. Returns bestCoverSize when the search ended, -1 when
  // it was stopped; terminationCause says which. In both cases bestValues
  // holds a complete, lifted cover of bestCoverSize vertices.
  int solve(timer& t, double time_limit);
  int solve(timer& t, double time_limit, long long effortLimit);
  // The search on a budget shared with the caller (component engines).
  int solveWithin(SearchBudget& shared);
  void rec(timer& t, double time_limit);        // one node, on a budget of its own
  void branching(timer& t, double time_limit);  // one branching step, likewise
  void rec();                                   // one node on the current budget
  void branching();
  void addStartingSolution(std::vector<int> solution, int solutionSize);
  // Branching vertex under the BRANCHING rule (-1 when none is undecided).
  int selectBranchingVertex();
  // Mirrors of v (d = its degree) into workQueue; returns their number and
  // leaves v and its neighbours marked.
  int findMirrors(int v, int d);
  // Adds work to the budget of the running search (nothing outside one).
  void chargeEffort(long long units) {
    if (budget) budget->charge(units);
  }
  // True when the running search has to stop; polls the budget.
  bool searchMustStop() { return budget && budget->mustStop(); }

  // Outcome of the last solve: why it ended, the effort it spent (with its
  // component engines) and the lower bound it proved at its root, after the
  // root's reductions (at least the cover size of the reduced root).
  TerminationCause terminationCause = TerminationCause::None;
  long long effortSpent = 0;
  int rootLowerBound = 0;
  // Budget of the running search; null outside solve.
  SearchBudget* budget = nullptr;

  // ---------------------------------------------------------------------
  // Component decomposition: decompose.cpp
  // ---------------------------------------------------------------------
  // true when the node was dealt with completely.
  bool decompose(timer& t, double time_limit);  // on a budget of its own
  bool decompose();                             // on the current budget
};
