#pragma once

// Local search for an independent set with one vertex in every clique of a
// clique partition. Each clique is a variable whose values are its members:
// the search holds one chosen vertex per clique, and an edge between two
// chosen vertices is a conflict. With no conflicts left the chosen vertices
// are an independent set meeting every clique, which the partition's bound
// proves maximum; with some left, dropping one end of each still gives an
// independent set, of the number of cliques less the conflicts at most.
//
// Every edge between two cliques has a weight. A step repairs a random
// conflict: one of its two cliques changes its choice to the member whose
// chosen neighbours weigh least (the weighted min-conflicts rule). When no change lowers the
// total weight of the conflicts, the edges in conflict gain weight, so that
// the search leaves the local minimum instead of circling in it, and the
// best change is made all the same; weights shrink by a constant factor
// when their mean grows large, so that old ones are forgotten. A vertex
// whose clique left it may be chosen again only after a few steps (a tabu
// tenure), so that a step is not undone by the next; among equal changes,
// the member left longest ago is chosen.
//
// The search only ever changes the choice within a clique, so it never
// spends steps on the edges inside the cliques, as a search over covers
// must; on graphs built from constraint problems (one clique per variable,
// one vertex per value) it is a search over the problem's assignments.
//
// Measured with bench/ls/partition_race on planted graphs of 59 cliques
// of 26 and found no better or worse, per step: the best change among all
// or several conflicts, the clique changed longest ago, random-walk
// steps, additive smoothing of the weights or forgetting them more often
// (both much worse: the weights are the search's memory of the nogoods),
// raising only the repaired conflict, raising only when every change is
// worse, and never forgetting. Found
// worse: a two-change look-ahead (where the best change leaves exactly one
// new conflict and lowers nothing, following it at once by the best change
// of the clique at the other end, when the two together lower the weight;
// fewer runs solved per step, and each step slower), restarts from the
// choice of fewest conflicts with the weights kept after 200 000 steps
// without a gain (after 1 000 000: no better), and a weight per vertex
// raised with the edges in conflict and added to its pull (far worse: the
// search no longer finds even the sets found easily without it).
//
// Measured the same way on 20 planted graphs of 50 and 59 cliques and three
// public ones, 30 M steps and seeds 1-5, and found worse per step (and no
// cheaper): configuration checking in place of the tabu tenure (a member
// that was left may come back only once the choice of a clique joined to
// it changed), on top of it, or with the next rule; the end of the conflict
// drawn at random, the better one with probability 1 / (1 + c^(-gap)), gap
// in mean edge weights (c = 3 to 30). Found far worse, on graphs of 50
// cliques: one random clique of the conflict; drawing the new member with
// probability c^(-(pull - least pull) / mean edge weight) from one clique
// or both (c = 3 to 300, no better as c grows towards this rule), or
// without weights, tabu or raising, with probability (1 + its conflicts)^(-c)
// (c = 1.5 to 4: nothing solved). Choosing in the better of the two
// cliques carries much of the search.
//
// The work is counted in steps; the search draws from a random source of
// its own, so the same graph, partition, seed and budgets give the same
// sets.

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "support/stop_token.h"

class partition_search {
 public:
  // `adj`: sorted, simple adjacency lists; `cliques`: a partition of its
  // vertices into cliques. Both are copied into the search's own layout.
  // With `check_every_move`, every move is followed by a full recount of
  // the search's state, and a difference throws std::logic_error; for tests
  // on small graphs.
  partition_search(const std::vector<std::vector<int>>& adj, const std::vector<std::vector<int>>& cliques,
                   uint32_t seed, bool check_every_move = false);

  // Starts again from an independent set (`in_set[v]` nonzero for its
  // vertices): each clique chooses its member in the set, or the member of
  // fewest conflicts. Keeps the weights learnt so far. Without a call, the
  // first run starts from a greedy choice.
  void start_from(const std::vector<char>& in_set);

  // The token that stops a run early (null: only its step count does).
  const stop_token* stop = nullptr;

  // Searches on for at most `steps` more steps, and stops early once the
  // best set has `enough` vertices or more, or an interrupt was requested.
  // Returns the steps made.
  long long run(long long steps, int enough);

  int cliques() const { return static_cast<int>(clique_begin_.size()) - 1; }
  // The largest independent set found, and its vertices.
  int best_size() const { return best_size_; }
  std::vector<int> best_set() const { return best_set_; }
  long long steps_made() const { return steps_; }
  // Estimated microseconds per step on the graph of `adj`: a step scans
  // the members of two cliques and the lists of the two vertices it swaps.
  static double microseconds_per_step(const std::vector<std::vector<int>>& adj);

 private:
  // Vertices are renumbered so that each clique's members are consecutive:
  // clique c holds the vertices clique_begin_[c] .. clique_begin_[c+1]-1.
  struct incidence {
    int neighbour;
    int weight;  // of the edge, the same on both of its incidences
  };
  uint32_t draw(uint32_t bound);  // uniform in 0..bound-1
  int owner(int incidence) const { return incidences_[mirror_[incidence]].neighbour; }
  int canonical(int v, int incidence) const { return v < incidences_[incidence].neighbour ? incidence : mirror_[incidence]; }

  void choose_greedily(const std::vector<char>* in_set);
  void step();
  void choose(int v);    // v's clique chooses v
  void unchoose(int v);  // v's clique is about to choose another member
  void raise_conflict_weights();
  void forget_weights();
  void record_best();
  struct change {
    long long delta = LLONG_MAX;  // in the weight of the conflicts
    int vertex = -1;               // to be chosen
    long long left_at = LLONG_MAX;  // of the vertex; breaks ties
  };
  void consider_clique(int c, change& best) const;
  int clique_size(int c) const { return clique_begin_[c + 1] - clique_begin_[c]; }
  void check_state() const;

  int n_;
  std::vector<int> original_;      // the caller's number of each vertex
  std::vector<int> part_;          // the clique of each vertex
  std::vector<int> clique_begin_;
  std::vector<int> offsets_;  // the edges between different cliques, per vertex
  std::vector<incidence> incidences_;
  std::vector<int> mirror_;   // the other incidence of the same edge
  std::mt19937 random_;
  bool check_every_move_;

  // The current choice, and the edges in conflict (both ends chosen), each
  // listed by its incidence at the end of lower number.
  std::vector<int> chosen_;  // per clique
  std::vector<char> is_chosen_;
  std::vector<int> conflicts_, conflict_position_;
  long long total_weight_ = 0;
  // Per vertex: the total weight of its edges to chosen vertices.
  std::vector<long long> pull_;
  std::vector<long long> tabu_until_;
  std::vector<long long> left_at_;  // the step its clique last left it, 0 if never
  long long steps_ = 0;
  bool started_ = false;

  int fewest_conflicts_;
  int best_size_ = 0;
  std::vector<int> best_set_;
};
