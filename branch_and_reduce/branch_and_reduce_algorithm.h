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

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/timer.h"
#include "branch_and_reduce/cycle_split.h"
#include "branch_and_reduce/dirty_set.h"
#include "branch_and_reduce/modified.h"
#include "branch_and_reduce/search_budget.h"
#include "graph/graph_access.h"

class clique_lp;

class branch_and_reduce_algorithm {
 public:
  // ---------------------------------------------------------------------
  // Settings of this engine, which the component engines of its
  // decompositions take over (takeSettingsFrom): branch_and_reduce_algorithm.cpp
  // ---------------------------------------------------------------------
  int REDUCTION = 3;        // reductions of the loop (reduce.cpp); < 0 switches it off
  int LOWER_BOUND = 4;      // bounds combined by lowerBound (lower_bound.cpp)
  int BRANCHING = 2;        // branching-vertex rule (branching.cpp)
  bool CLIQUE_LP = false;   // the clique relaxation at search roots, off by default (clique_lp_bound.cpp)
  bool CLIQUE_LP_AT_TOP = true;  // and at the top node too
  int debug = 0;            // verbosity of debug lines on stderr, 0 = none
  bool outputLP = false;    // solve only prints the LP bound
  long long nBranchings = 0;  // search nodes whose second branch ran, component engines' included
  std::minstd_rand randomBranching;  // the random source of branching rule 0
  void takeSettingsFrom(const branch_and_reduce_algorithm& parent);

  // ---------------------------------------------------------------------
  // State (declaration order is part of the design; n = vertexCount)
  // ---------------------------------------------------------------------
  std::vector<std::vector<int>> adj;  // sorted, simple; never shrunk on decisions
  double compactRatio;                // shrink threshold of decompose
  int searchDepth;                    // current branching depth
  bool onFirstPath = true;            // the current node is on the search's first path (SearchBudget)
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

  // Scratch arrays. Each technique overwrites them freely within one call;
  // none keeps anything in them between calls (state a technique keeps
  // lives in its own group further down).
  //   workQueue  (2n): LP queue, degree-one stack, mirror list, BFS queue,
  //                    unconfined pairs, cycle positions
  //   bfsLevel   (2n): LP levels, LP zero list, fold2 neighbours, unconfined
  //                    N(S), packing working list, component labels, cycle list
  //   edgeCursor (2n): LP cursors, S-counts, packing counts, funnel tags,
  //                    mirror labels, clique counters, cycle identities
  //   positionOf (n):  fold/alternative neighbour lists, unconfined candidates
  //                    and pair entries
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

  // ---------------------------------------------------------------------
  // State kept by single techniques between calls (each group is used by
  // the file named above it only, apart from the change notes that keep it
  // in step with the graph)
  // ---------------------------------------------------------------------
  // change_tracking.cpp: what each rule still has to examine. A vertex
  // outside a rule's set would not make that rule fire; changes since the
  // last spread wait in changedVertices.
  enum SweepRule { kDeg1, kDominate, kUnconfined, kFold2, kTwin, kFunnel, kDesk, kSweepRules };
  DirtySet toExamine[kSweepRules];      // vertices, per rule
  DirtySet constraintsToExamine;        // indices into packingConstraints
  // A rule the reduction loop does not run at the current level is not
  // kept up to date while the search returns to reduced nodes; it starts
  // over with everything when it runs (kSweepRules stands for packing).
  bool staleRule[kSweepRules + 1] = {};
  // Slots changed since the last spread. A set rather than a list: the
  // spread meets them in increasing order, which keeps its reads of the
  // per-vertex arrays close together when a change is large.
  DirtySet changedVertices;
  // The part of changedVertices not yet spread to the set of a rule that
  // reads only distances 0 and 1 (see flushNearChanges).
  DirtySet nearChanges;
  bool trackChanges = true;             // off while restoring to a reduced node
  // Set by a caller that only reduces (no search, so no restore): lets the
  // change spread forget what can no longer change.
  bool neverRestores = false;
  // Undecided degree of every undecided vertex (size n), kept by the change
  // notes: a decided vertex lowers its undecided neighbours' degrees, one
  // that becomes undecided raises them and counts its own, a replaced list
  // is counted anew.
  std::vector<int> undecidedDegree;
  long long reductionWork = 0;          // vertices and constraints examined (effort)
  std::vector<int> spreadSeen;          // stamps of the spread (size n), its own
  int spreadStamp = 0;
  std::vector<int> spreadRing1, spreadRing2, spreadLowDegree;

  // dense_rows.cpp: in an engine of at most kMaxDenseVertices vertices,
  // adjacency rows of rowWords words each (rows[v * rowWords ..]) and the
  // undecided vertices as bits; scratch bit sets of the rules using them.
  static constexpr int kMaxDenseVertices = 2048;
  bool denseRows = false;
  int rowWords = 0;
  std::vector<uint64_t> rows, undecidedBits, lowDegreeBits;
  std::vector<uint64_t> denseTags, denseRing0, denseRing1, denseRing2, denseMask;
  std::vector<uint64_t> denseNear, denseDesk, denseTwin;

  // unconfined_reduction.cpp. Tags: a decided vertex carries kDecidedTag
  // (kept so by the change notes), a vertex of the current set the stamp.
  // A vertex examined with a set S larger than {v} depends on the graph
  // around all of S: it is listed in the watchers of every other member
  // of S (and watchedAt[v] lists those members); watchLog (member,
  // undecidedCount) lets restore take the entries made below a node back.
  // An entry made at a node holds for every node below it, so a pair is
  // entered once.
  std::vector<int> unconfinedTags;
  int unconfinedStamp = 0;
  std::vector<int> unconfinedSet;       // members of S, v first
  // Two outside neighbours of u found in the current examination
  // (unconfinedWitnessed[u] is its stamp), size n; on the rows, the last
  // two found in any examination.
  std::vector<int> unconfinedWitnessed;
  std::vector<std::pair<int, int>> unconfinedWitnesses;
  // On the rows, also per examined vertex v: for its neighbours u (in
  // increasing order), the two outside neighbours noted when v was last
  // examined (size n), and the list being noted.
  struct UnconfinedNoted {
    int u, first, second;
  };
  std::vector<std::vector<UnconfinedNoted>> unconfinedNoted;
  std::vector<UnconfinedNoted> unconfinedNoting;
  std::vector<std::vector<int>> unconfinedWatchers, unconfinedWatchedAt;
  std::vector<std::pair<int, int>> unconfinedWatchLog;

  // twin_reduction.cpp: tag of the last neighbour of v a vertex was seen
  // next to, and the three neighbours of the vertex examined.
  std::vector<int> twinTags, twinNeighbours;
  int twinTagCounter = 0;
  // desk_reduction.cpp: deskTags[x] == deskStamp while x is a neighbour of
  // the vertex examined; its neighbours and the candidates among them.
  std::vector<int> deskTags, deskNeighbours, deskCandidates;
  int deskStamp = 0;
  // funnel_reduction.cpp: the neighbours of the vertex examined.
  std::vector<int> funnelNeighbours;

  // packing_reduction.cpp. constraintsOf[x]: indices of the constraints
  // that list x, in creation order (constraints are only appended and cut
  // back, so each list is a stack); indexedConstraints of them are listed.
  std::vector<std::vector<int>> constraintsOf;
  size_t indexedConstraints = 0;
  // Positions of up to two members in the set, per constraint (see
  // constraintStillMet).
  std::vector<std::array<int, 2>> packingMetBy;

  // lifted_values.cpp: liftedOf[x] is the lifted value of a removed vertex
  // x (2 while open). Per modStack slot, the counts of the record's inputs
  // whose lifted value is 1 or 0, by group, and its decision. readersOf[x]:
  // slot * 2 + group of every live record whose lift reads x. liftUndo logs
  // every changed cell with the undecided count of the moment.
  std::vector<int> liftedOf;                    // size N
  std::vector<int> liftA1, liftA0, liftB1, liftB0, liftFirst;  // size N, by slot
  std::vector<std::vector<int>> readersOf;      // size N
  struct LiftUndo {
    int* cell;
    int old;
    int tag;     // undecidedCount when the cell changed
    int vertex;  // the removed vertex whose lifted value it is, or -1
  };
  std::vector<LiftUndo> liftUndo;
  struct LiftChange {
    int vertex, before, after;
  };
  std::vector<LiftChange> liftWork;

  // lp_reduction.cpp: vertices whose value changed since the last updateLP
  // (their pairs may have lost an end), and a superset of the undecided
  // vertices whose left copy is free (the roots of the next search). The
  // first is a bit set rather than a list: updateLP does not depend on the
  // order, and one bit a vertex stays in the cache while a large graph is
  // decided.
  DirtySet lpTouched;
  std::vector<int> lpFreeCandidates;
  std::vector<char> lpIsFreeCandidate;
  int lpReached = 0;                    // left copies reached by the last phase
  std::vector<int> lpPath, lpVia;       // the path of dinicDFS (its own)
  void noteFreeLeftCopy(int v) {
    if (!lpIsFreeCandidate[v]) {
      lpIsFreeCandidate[v] = 1;
      lpFreeCandidates.push_back(v);
    }
  }

  // lower_bound.cpp: degrees, degree offsets, the order of the clique bound
  // and the cliques next to the vertex placed, kept to reuse the storage.
  // cycle_bound.cpp: the split search of the cycle bound.
  std::vector<int> cliqueOrder, cliqueDegreeStart, cliqueSorted, cliqueNear;
  // The clique cover of the last clique bound: the clique of every vertex
  // it covered (named by the vertex that opened it) and, per clique, its
  // size. The propagation bound of the same node reads it.
  struct CliquePartition {
    std::vector<int> cliqueOf, size;
  };
  CliquePartition cliquePartition;
  // clique_propagation_bound.cpp: the members of each clique (from
  // memberStart[c]); per clique its live count and forced member (-1 when
  // none) and the stamps of a removal (for the whole call) and of the
  // conflict set; per vertex whether it is excluded and by which forced
  // vertex. Exclusions and forced cliques go on a trail, so a trial can be
  // taken back.
  struct CliquePropagationState {
    std::vector<int> members, memberStart, singletons, candidates, queue, conflicts, conflict,
        found;
    std::vector<int> live, forcedMember, removedIn, inConflict, inFound;
    std::vector<int> excludedBy;
    std::vector<char> excluded;
    std::vector<int> excludedTrail, forcedTrail;
    int callStamp = 0, conflictStamp = 0, foundStamp = 0;
    // By gap class (see worthTrying): calls made, calls that cut their
    // node, calls skipped.
    static constexpr int kGapClasses = 32;
    std::array<long long, kGapClasses> triesByGap{}, cutsByGap{}, skipsByGap{};
  };
  CliquePropagationState cliquePropagation;
  // clique_lp_bound.cpp: the relaxations tried, the nodes they cut and the
  // vertices they decided, over a search and its component engines (which
  // share the record); the
  // vertices of the last relaxation and their local numbers, and the
  // decisions its reduced costs allow (vertex, value) until applied.
  // The gains (how far the relaxations lay above the other bounds) and the
  // roots skipped decide where it is tried.
  struct CliqueLpRecord {
    long long tries = 0, cuts = 0, fixed = 0;
    long long gain = 0, skips = 0;
  };
  std::shared_ptr<CliqueLpRecord> cliqueLpRecord;
  std::vector<int> cliqueLpLocal, cliqueLpVertices;
  std::vector<std::pair<int, int>> cliqueLpFixings;
  bool cliqueLpHeld = false;  // set while a node that has had its relaxation is bounded again
  CycleSplitState cycleSplit;
  CycleBoundMemo cycleMemo;
  // A new version for adj[v] whenever it is replaced (or put back).
  std::vector<int> listVersion;
  // decompose.cpp: the nodes on the current search path whose undecided
  // graph was found connected (undecidedCount and modCount there), whether
  // the current node's is, and the scratch of the search that tests a node
  // below such a node.
  struct ConnectedNode {
    int undecided, records;
  };
  std::vector<ConnectedNode> connectedNodes;
  bool nodeConnected = false;
  std::vector<int> connSeen, connLabel, connQueue, connParent;
  int connStamp = 0;
  // decompose.cpp: per-slot arrays of a decomposition, kept to reuse their
  // storage: component and local number of each slot, lifted values, the
  // removed vertices open constraints depend on, component of a first vertex.
  std::vector<int> decomposeComponentOf, decomposeLocalOf, decomposeLifted, decomposeFirstIndex;
  std::vector<char> decomposePending;

  // branching.cpp: nearBranchVertex[x] == mirrorStamp while x is a
  // neighbour of the vertex whose mirrors are searched (size n).
  std::vector<int> nearBranchVertex;
  int mirrorStamp = 0;
  // branching.cpp: secondBranchOwner[x] == u while the second branch's
  // constraint for u is built and x belongs to S(u); -1 otherwise (size n).
  std::vector<int> secondBranchOwner;

  // ---------------------------------------------------------------------
  // Construction, decisions, undo, lifting: branch_and_reduce_algorithm.cpp
  // ---------------------------------------------------------------------
  // Takes the lists over (the caller's vector is left empty). N >= lists.
  branch_and_reduce_algorithm(std::vector<std::vector<int>>& adj, int N);
  branch_and_reduce_algorithm(const branch_and_reduce_algorithm&) = delete;
  branch_and_reduce_algorithm& operator=(const branch_and_reduce_algorithm&) = delete;

  // Undecided neighbours of v: kept up to date for undecided vertices
  // (undecidedDegree), counted for the others.
  int deg(int v) const { return values[v] < 0 ? undecidedDegree[v] : countUndecided(v); }
  int countUndecided(int v) const;
  void set(int v, int a) { decide(v, a, false); }  // a = 0 also puts the undecided neighbours into the cover
  // set(v, 0) for a caller that has already lowered, with setDegree, the
  // degrees of the undecided neighbours of v's undecided neighbours, as
  // set would (the degree-one rule counts them down as it goes).
  void setDegreesLowered(int v) { decide(v, 0, true); }
  void decide(int v, int a, bool degreesLowered);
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
  // Incremental reductions: change_tracking.cpp
  // ---------------------------------------------------------------------
  // x was decided, removed or became undecided; with degreesLowered the
  // caller has already adjusted the degrees of x's undecided neighbours.
  void noteValueChange(int x, bool degreesLowered = false);
  void noteListChange(int x);     // adj[x] was replaced
  void queueChange(int x);        // x waits for the next spread
  // Stores a record that has just been applied on top of modStack.
  void pushRecord(std::shared_ptr<modified> record);
  void recordApplied(modified& record);  // after a record changed the graph
  void recordUndone(modified& record);   // after a record's undo (its slot is modCount)
  void recountDegree(int v) { setDegree(v, countUndecided(v)); }
  // The degree of v, and in a small engine the bit of lowDegreeBits that
  // says whether it is 3 or 4 (what twin and desk ask for).
  void setDegree(int v, int d) {
    undecidedDegree[v] = d;
    if (!denseRows) return;
    const uint64_t bit = uint64_t(1) << (v & 63);
    if (d == 3 || d == 4)
      lowDegreeBits[v >> 6] |= bit;
    else
      lowDegreeBits[v >> 6] &= ~bit;
  }
  // Spreads the changes noted since the last call to every rule's set.
  void flushChanges();
  // Spreads the changes since the last spread of either kind to the set of
  // `rule` only, a rule that reads no further than distance 1; they stay
  // noted for the next flushChanges.
  void flushNearChanges(int rule);
  void markUnconfinedWatchers(int v);
  void spreadOnLists();           // distances 0 to 2, through the lists
  void spreadOnRows();            // the same on the adjacency rows
  void spreadToDistanceThree();   // twin and desk
  void spreadToDistanceThreeOnRows(const uint64_t* near);
  void markAllDirty();            // every vertex and constraint
  // Whether the reduction loop runs the rule (kSweepRules: packing) at the
  // current REDUCTION level.
  bool ruleRuns(int rule) const;
  // No rule of the current level has anything left to examine.
  bool atFixedPoint() const;
  // Called by each rule first: a stale rule examines everything.
  DirtySet& setOf(int rule);
  void clearAllDirty();
  // restore to a count at which every rule was at its fixed point: the
  // changes undone need not be spread.
  void restoreToReducedNode(int k);
  void addPackingConstraint(std::vector<int>&& constraint);
  void truncatePackingConstraints(size_t size);
  void indexPackingConstraints();    // lists constraints appended from outside

  // ---------------------------------------------------------------------
  // Adjacency rows of small engines: dense_rows.cpp
  // ---------------------------------------------------------------------
  void buildDenseRows();
  void setRow(int v);             // row of v from adj[v]
  void noteUndecidedBit(int x);   // undecidedBits from values[x]
  uint64_t* rowOf(int v) { return rows.data() + static_cast<size_t>(v) * rowWords; }
  const uint64_t* rowOf(int v) const { return rows.data() + static_cast<size_t>(v) * rowWords; }
  bool undecidedBit(int v) const { return (undecidedBits[v >> 6] >> (v & 63)) & 1; }

  // ---------------------------------------------------------------------
  // Lifted values kept up to date: lifted_values.cpp
  // ---------------------------------------------------------------------
  // Value of x lifted through the live records (as liftSolution gives it).
  int liftedValue(int x) const { return values[x] != 2 ? values[x] : liftedOf[x]; }
  void setLiftCell(int& cell, int value, int vertex);  // logged
  // x's lifted value went from `before` to `after`.
  void liftInputChanged(int x, int before, int after);
  void registerLift(int slot, bool addReaders = true);
  void unregisterLift(int slot);
  void undoLiftsBelow(int k);        // restore's part
  // Lifted values of every live record anew (records handed over by a
  // decomposition, restore_to_snapshot).
  void rebuildLifts();

  // ---------------------------------------------------------------------
  // LP reduction: lp_reduction.cpp
  // ---------------------------------------------------------------------
  bool lpReduction();      // true if undecidedCount changed
  bool updateLP();         // maximum matching of the double cover, warm-started;
                           // false when it stopped early for the time limit
  bool dinicDFS(int root); // augmenting path from left copy root (no recursion)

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
  // The members that met constraint c at its last examination still do.
  bool constraintStillMet(int c) const;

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
  // The same loop outside a search, left early (with a larger kernel, still
  // exact) once `stop` is set; true once it was.
  bool reduce_until_interrupted();
  // The degree-one and degree-two rules alone, to their fixed point. On a
  // large sparse graph most vertices go by these, and the rules that sweep
  // every vertex (unconfined, LP) then see only what is left; the whole-
  // graph reduction starts with it.
  void foldLowDegreesFirst();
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
  // Whether the bound of the node reaches `cut`; computes only as many
  // bounds as that takes, and currentLowerBound as lowerBound would when
  // it does not reach it.
  bool boundReaches(int cut);
  bool boundReachesWithoutCliqueLp(int cut);
  int cliqueLowerBound();
  // The clique bound `cliqueBound` of this node raised by one for every
  // disjoint set of its cliques that unit propagation shows no independent
  // set can meet all of; stops once it reaches `cut`.
  int cliquePropagationBound(int cliqueBound, int cut);  // clique_propagation_bound.cpp
  void forceMember(int c, int v);
  bool propagateForced(size_t head, bool firstOnly);
  void collectConflict(int clique);   // into cliquePropagation.conflict
  bool cliqueFailsEverywhere(int c);
  void undoPropagation(size_t excludedMark, size_t forcedMark);
  int cycleLowerBound();         // cycle_bound.cpp
  int splitBound(const int* cycle, int L, int s);
  int lpLowerBound();
  // The clique relaxation of the node (clique_lp_bound.cpp), where it pays;
  // when it does not reach `cut`, it leaves the decisions its reduced costs
  // allow for applyCliqueLpFixings, which returns false when they show
  // that no smaller cover lies below the node.
  bool cliqueLpWorthTrying(int lb, int cut) const;
  int cliqueLpBound(int lb, int cut);  // lb: the other bounds of the node
  void solveInSteps(clique_lp& lp, long long iterations);
  bool applyCliqueLpFixings();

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
  // Charges a search node and the reduction work since the last charge to
  // the budget of the running search (nothing outside one).
  void chargeNode() {
    if (!budget) return;
    budget->chargeNode(reductionWork - chargedWork);
    chargedWork = reductionWork;
  }
  long long chargedWork = 0;
  // True when the running search has to stop; polls the budget.
  bool searchMustStop() { return budget && budget->mustStop(); }
  // Counts one examination of a rule sweep and polls the stop conditions
  // every kSweepPollInterval of them: on a large graph one sweep can take
  // seconds. The vertices a stopped sweep did not reach stay in its set.
  static constexpr int kSweepPollInterval = 256;
  bool sweepMustStop(int& examined) {
    if (++examined < kSweepPollInterval) return false;
    examined = 0;
    return searchMustStop();
  }

  // Outcome of the last solve: why it ended, the effort it spent (with its
  // component engines) and the lower bound it proved at its root, after the
  // root's reductions (at least the cover size of the reduced root).
  TerminationCause terminationCause = TerminationCause::None;
  long long effortSpent = 0;
  int rootLowerBound = 0;
  // Budget of the running search; null outside solve.
  SearchBudget* budget = nullptr;
  // The token that stops the searches and reductions this engine runs on
  // budgets of its own (null: only their limits stop them).
  const stop_token* stop = nullptr;

  // ---------------------------------------------------------------------
  // Component decomposition: decompose.cpp
  // ---------------------------------------------------------------------
  // true when the node was dealt with completely.
  bool decompose(timer& t, double time_limit);  // on a budget of its own
  bool decompose();                             // on the current budget
  bool stillConnected();  // see decompose.cpp
};
