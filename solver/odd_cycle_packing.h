#pragma once

// A lower bound on the covers of a graph from vertex-disjoint odd cycles
// and a matching of the vertices they leave.
//
// An odd cycle of L vertices needs (L + 1) / 2 of them in every cover, and
// an edge needs one of its two ends, so disjoint odd cycles and a matching
// of the other vertices bound every cover by the cycles' needs plus the
// matching's size. A perfect matching alone gives half the vertices, which
// is all the half-integral LP gives on a kernel; every odd cycle that takes
// the place of matched edges adds a half. On large sparse kernels (random
// sparse graphs, say) short odd cycles are plentiful and far apart, and
// this bound is well above the LP's, where the clique bounds add nothing
// (there are hardly any triangles) and the exact methods cannot raise it.
//
// The packing starts from a maximum matching and takes blossoms: odd
// cycles through an unmatched vertex f whose other vertices are matched in
// pairs along the cycle. Taking one keeps every matched edge's share and
// adds f's, so each adds one to the bound. To make room for them, the
// packer visits every vertex r in turn, unmatches r and its mate w, and
// looks for a blossom at r (else it matches them again) and then one at w:
// two blossoms for the edge lost add one. A blossom at r that leaves w
// fewer than two neighbours outside the cycles is passed over: such a w
// mostly stays unmatched. A search from a vertex is a
// breadth-first search along alternating paths, which also matches the
// vertex along an augmenting path when it meets another unmatched vertex.
// Rounds for the lengths 3, 5, 7, ... allow longer blossoms each time, so
// that short ones (which take fewer vertices away) come first; after each
// round a maximum matching of the vertices left pairs up those that stayed
// unmatched. The rounds end when the longest blossom is as long as the
// graph, when no search was cut short by the length, or after two rounds
// in a row that added nothing (once one has added something). Then every
// vertex still unmatched tries swaps: a cycle that its search reaches is
// given back, and the swap stays when blossoms at the vertex and at the
// cycle's own unmatched vertex add more than the cycle did; passes go on
// while one gains.

#include <cstddef>
#include <utility>
#include <vector>

#include "support/stop_token.h"

class odd_cycle_packer {
 public:
  // `adj`: simple, symmetric adjacency lists, kept by reference.
  explicit odd_cycle_packer(const std::vector<std::vector<int>>& adj);

  // Packs on for about `work` more list entries looked at, or until `stop`
  // is requested. False once the packing is complete.
  bool advance(long long work, const stop_token* stop = nullptr);
  bool finished() const { return finished_; }

  // The number of vertices every cover of the graph has at least, by the
  // cycles taken and the current matching (0 before the first advance); it
  // only grows.
  int bound() const;
  const std::vector<std::vector<int>>& cycles() const { return cycles_; }
  std::vector<std::pair<int, int>> matching() const;
  long long work() const { return work_; }
  // Matches the vertices outside the cycles anew, by a maximum matching
  // (cut short when `stop` is requested).
  void rematch(const stop_token* stop = nullptr);

 private:
  void try_root(int r);
  void end_round();
  void try_swap_at(int f);
  int give_back_cycle(int i);
  void undo(int before);
  void end_swap_pass();
  void set_mate(int v, int m);
  void set_taken(int v, int cycle);
  void count_unmatched();
  bool take_blossom_at(int f, int avoid = -1);
  bool leaves_room_for(int w, const std::vector<int>& cycle);
  void visit(int v, int depth, int parent, int branch);
  std::vector<int> cycle_of(int x, int y) const;
  void flip(int f, int x, int y);

  const std::vector<std::vector<int>>& adj_;
  const int n_;
  std::vector<char> taken_;  // on a cycle
  std::vector<int> cycle_of_;  // the index of that cycle, -1 for none
  std::vector<int> mate_;    // the matching of the vertices not taken, -1 for none
  int unmatched_ = 0;        // vertices neither taken nor matched
  std::vector<std::vector<int>> cycles_;
  // The round: its longest blossom, the next vertex to visit, whether the
  // unmatched vertices were searched from first, the cycles before it, and
  // whether a search stopped at the length; the bound before it, and the
  // rounds in a row that did not raise it.
  int length_ = 3;
  int next_root_ = 0;
  bool unmatched_searched_ = false;
  size_t cycles_at_round_start_ = 0;
  bool reached_limit_ = false;
  int bound_at_round_start_ = 0;
  int rounds_without_gain_ = 0;  // since the first round that raised it
  bool gained_ = false;
  bool finished_ = false;
  bool started_ = false;  // the first maximum matching is made
  const stop_token* stop_ = nullptr;  // of the current advance
  // The swaps after the rounds: the next vertex, whether this pass gained,
  // and while one is tried, the writes to undo, the cycle given back and
  // its place, and the number of cycles after it was given back.
  bool swapping_ = false;
  int swap_next_ = 0;
  bool swap_gained_ = false;
  struct change {
    int vertex;
    int old_value;
    bool mate;  // of mate_, else of cycle_of_
  };
  bool logging_ = false;
  std::vector<change> undo_log_;
  std::vector<int> given_back_;
  int given_back_at_ = -1;
  size_t cycles_before_swap_ = 0;
  bool collect_touched_ = false;
  std::vector<int> touched_;  // cycles next to the search, when collected
  // The searches: labels stamped per search, depth along the alternating
  // path, the vertex before on it, and the neighbour of the start it
  // descends from.
  std::vector<int> seen_, depth_, parent_, branch_;
  std::vector<int> queue_;
  int stamp_ = 0;
  std::vector<int> room_mark_;
  int room_stamp_ = 0;
  long long work_ = 0;
};

struct odd_cycle_packing {
  std::vector<std::vector<int>> cycles;         // vertex-disjoint odd cycles, each in its order
  std::vector<std::pair<int, int>> matching;    // edges between vertices of no cycle, disjoint
  long long work = 0;                           // list entries the cycle searches looked at

  // The number of vertices every cover of the graph has at least.
  int bound() const;
};

// A whole packing, with `work_limit` list entries looked at at most (0: as
// many as the graph has, times kDefaultWorkPerEntry); `stop` ends it early
// (the packing found so far still bounds).
odd_cycle_packing pack_odd_cycles(const std::vector<std::vector<int>>& adj, long long work_limit = 0,
                                  const stop_token* stop = nullptr);
