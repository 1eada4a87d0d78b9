#pragma once

// Local search for small vertex covers by edge weighting. It holds a cover
// of a fixed size k that may leave edges uncovered, and moves vertices in
// and out to cover them all; once it does, it has a cover of k vertices,
// drops one vertex and goes on at k - 1.
//
// Every edge has a weight, and every vertex a score: what the total weight
// of the uncovered edges would gain (a vertex outside the cover) or lose (a
// vertex in it) by changing the vertex's side. A step is an exchange in two
// stages: the cover vertex of best score leaves, then one end of a random
// uncovered edge enters (the end of better score). After every step each
// edge still uncovered gains weight, so that edges which stay uncovered pull
// the search their way and the search leaves a plateau instead of circling
// on it; when the mean weight passes a threshold, all weights shrink by a
// constant factor, so that old weights are forgotten.
//
// Two rules keep the search from undoing itself:
// - configuration checking: a vertex that left the cover may enter again
//   only after one of its neighbours changed sides (otherwise it would come
//   back into the very situation it left);
// - ties of score go to the vertex that changed longest ago.
//
// On large covers the leaving vertex is the best of a few random samples of
// the cover instead of the best of all, which keeps a step independent of
// the cover's size.
//
// The work is counted in steps; the search draws from a random source of
// its own, so the same graph, seed and budgets give the same covers.

#include <cstdint>
#include <random>
#include <vector>

#include "support/stop_token.h"

class edge_weighting_search {
 public:
  // `adj`: sorted, simple adjacency lists (copied into the search's own
  // layout). With `check_every_move`, every move is followed by a full
  // recount of the search's state, and a difference throws
  // std::logic_error; for tests on small graphs.
  edge_weighting_search(const std::vector<std::vector<int>>& adj, uint32_t seed, bool check_every_move = false);

  // The token that stops a run early (null: only its step count does).
  const stop_token* stop = nullptr;

  // Starts again from `values` (1 = in the cover, one entry per vertex),
  // which must be a cover; keeps the edge weights learnt so far. Without a
  // call, the first run starts from a greedy cover.
  void start_from(const std::vector<int>& values);

  // Searches on for at most `steps` more steps, and stops early once the
  // best cover has `enough` vertices or fewer (no smaller one is wanted,
  // say because none exists) or an interrupt was requested. Returns the
  // steps made.
  long long run(long long steps, int enough = 0);

  // The smallest cover found, and its values (1 = in the cover).
  int best_size() const { return best_size_; }
  std::vector<int> best_values() const;
  long long steps_made() const { return steps_; }

  int vertices() const { return n_; }
  long long edges() const { return static_cast<long long>(edge_ends_.size() / 2); }
  // The number of cover vertices a step looks at to choose the one that
  // leaves, on a cover of `cover_size` vertices: all of them, or the samples
  // on large covers.
  static int leaving_candidates(int cover_size);
  static bool leaving_sampled(int cover_size) { return leaving_candidates(cover_size) < cover_size; }
  // Estimated microseconds per step on the graph of `adj`: a step looks at
  // the candidates for the leaving vertex and at the lists of the two
  // vertices it moves.
  static double microseconds_per_step(const std::vector<std::vector<int>>& adj);

 private:
  struct incidence {
    int neighbour;
    int edge;
  };
  const incidence* incidences_begin(int v) const { return incidences_.data() + offsets_[v]; }
  const incidence* incidences_end(int v) const { return incidences_.data() + offsets_[v + 1]; }

  uint32_t draw(uint32_t bound);  // uniform in 0..bound-1

  void greedy_cover();
  void recount_scores();
  void add(int v);
  void remove(int v);
  void note_change(int v);
  void record_best();
  void exchange();
  void raise_uncovered_weights();
  void forget_weights();
  // The cover vertex of highest score (ties: the one changed longest ago),
  // of all or of samples, other than the one that entered last.
  int choose_leaving();
  int choose_leaving_of_all() const;
  int choose_leaving_of_samples();
  int choose_entering(int edge) const;
  // The score of a vertex: in the cover, kept in score_; outside it, the
  // sum of the current weights of its uncovered edges.
  long long score_of(int v) const {
    return in_cover_[v] ? score_[v] : open_base_[v] + open_edges_[v] * raisings_;
  }
  long long current_weight(int edge) const { return weight_[edge] + (raisings_ - uncovered_since_[edge]); }
  bool before(int a, int b) const {
    const long long score_a = score_of(a), score_b = score_of(b);
    return score_a != score_b ? score_a > score_b : changed_at_[a] < changed_at_[b];
  }
  // The same for two vertices of the cover.
  bool leaves_before(int a, int b) const {
    return score_[a] != score_[b] ? score_[a] > score_[b] : changed_at_[a] < changed_at_[b];
  }
  void uncover(int edge);
  void cover(int edge);
  void check_state() const;

  int n_;
  std::vector<int> offsets_;
  std::vector<incidence> incidences_;
  std::vector<int> edge_ends_;  // edge e joins edge_ends_[2e] and edge_ends_[2e + 1]
  std::mt19937 random_;
  bool check_every_move_;

  // The current configuration.
  std::vector<char> in_cover_;
  std::vector<int> cover_, cover_position_;          // the cover's vertices, and where each stands
  std::vector<int> uncovered_, uncovered_position_;  // the uncovered edges, and where each stands
  // The weight of a covered edge is weight_; an uncovered edge gains one
  // at every raising, so that its weight is weight_ plus the raisings since
  // it was uncovered (uncovered_since_), brought up to date when it is
  // covered again. So a raising takes constant time, however many edges
  // are uncovered.
  std::vector<long long> weight_;
  std::vector<long long> uncovered_since_;
  long long raisings_ = 0;
  long long total_weight_ = 0;
  // Scores of the cover vertices; a vertex outside the cover has score
  // open_base_ + open_edges_ * raisings_ (see score_of).
  std::vector<long long> score_;
  std::vector<long long> open_base_;
  std::vector<int> open_edges_;
  std::vector<char> may_enter_;  // configuration checking
  std::vector<long long> changed_at_;
  int entered_last_ = -1;  // may not leave in the next step
  long long steps_ = 0;
  bool started_ = false;

  // The best cover: its values, brought up to date when a better one is
  // found by copying just the vertices changed since the last one.
  int best_size_;
  std::vector<char> best_in_cover_;
  std::vector<int> changed_since_best_;
  std::vector<char> logged_;
};
