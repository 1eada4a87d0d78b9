#pragma once

// Minimum covers of bipartite parts by König's theorem: in a bipartite
// graph a maximum matching M and a minimum cover have the same size, and a
// cover of |M| vertices follows from M in linear time. With L and R the two
// colour classes and Z the vertices that alternating paths (unmatched edges
// from L to R, matched edges back) reach from the unmatched vertices of L,
// the cover is (L \ Z) + (R n Z), and its complement, the independent set,
// is (L n Z) + (R \ Z).
//
// The matching starts greedily and grows by phases in the manner of
// Hopcroft and Karp. First come forest sweeps: one breadth-first search
// from all free vertices of L at once, in which every tree that reaches a
// free vertex of R augments along its tree path and stops growing; the
// trees are disjoint, and so are the paths. A sweep costs O(m) and, on the
// sparse graphs measured, finds nearly every path that a layered phase
// would, so a few sweeps finish the job (a shuffled 1000 x 1000 grid takes
// five). Their number is capped at sqrt(n) + 1, after which Hopcroft-Karp
// phases proper take over: a breadth-first search that layers L by
// alternating distance from its free vertices, then a depth-first search
// (iterative, with an explicit stack) along vertex-disjoint shortest
// augmenting paths; these need O(sqrt(n)) phases from any matching, so the
// whole costs O(m sqrt(n)) at worst. A sweep that finds no path proves the
// matching maximum, as does a layered search that reaches no free vertex.
//
// The construction gives a cover for any matching; it has |M| vertices, and
// so is proven minimum, exactly when M is maximum. A stop ends the
// phases early and still yields a valid cover, then not proven.
//
// The graph is read where it lies (compact_graph or adjacency_view); the
// matcher keeps seven ints a vertex of the part it solves, reused from
// part to part, and one int a vertex of the graph.

#include <cmath>
#include <cstddef>
#include <vector>

#include "solver/graph_parts.h"
#include "support/stop_token.h"

template <class Graph>
class bipartite_cover {
 public:
  // `graph` and `parts` are read, not copied: they outlive the matcher.
  // `stop` (null: none) ends a matching early, with a valid cover left
  // unproven. `forest_sweep_limit` caps the forest sweeps of a part
  // (negative: the default, sqrt(n) + 1); tests set it to follow either
  // kind of phase.
  bipartite_cover(const Graph& graph, const graph_parts& parts, const stop_token* stop = nullptr,
                  int forest_sweep_limit = -1)
      : graph_(graph), parts_(parts), stop_(stop), forest_sweep_limit_(forest_sweep_limit) {
    local_.assign(graph.node_count(), -1);
  }

  // Adds the independent side of König's construction for part p to
  // `independent_set` (indexed like the graph). Returns true when the
  // cover is proven minimum (the matching was maximum).
  bool solve(int p, std::vector<bool>& independent_set) {
    load(p);
    match_greedily();
    // Forest sweeps are cheap and find most paths; layered phases bound
    // the number of the rest.
    const int forest_sweeps = forest_sweep_limit_ >= 0
                                  ? forest_sweep_limit_
                                  : static_cast<int>(std::sqrt(static_cast<double>(size_))) + 1;
    bool done = false;
    for (int sweep = 0; sweep < forest_sweeps && !done && !stopped_; ++sweep)
      done = augment_by_forest() == 0 && !stopped_;
    while (!done && !stopped_ && layer_from_free_left())
      if (!augment_along_layers()) stopped_ = true;
    const bool maximum = !stopped_;
    const int cover = mark_reachable_from_free_left();
    int matched = 0;
    for (int i = 0; i < size_; ++i) {
      const int v = members_[i];
      const bool left = parts_.colour[v] == 0;
      if (left == (reached_[i] != 0)) independent_set[v] = true;
      matched += left && mate_[i] >= 0;
    }
    for (int i = 0; i < size_; ++i) local_[members_[i]] = -1;
    return maximum && cover == matched;
  }

 private:
  static constexpr int kUnlayered = -1;
  // Steps between two looks at the stop token.
  static constexpr unsigned kStepsBetweenChecks = 1u << 16;

  void load(int p) {
    members_ = parts_.begin(p);
    size_ = static_cast<int>(parts_.size(p));
    for (int i = 0; i < size_; ++i) local_[members_[i]] = i;
    stopped_ = false;
    mate_.assign(size_, -1);
    layer_.assign(size_, kUnlayered);
    cursor_.assign(size_, 0);
    reached_.assign(size_, 0);
    visited_.assign(size_, 0);
    root_.assign(size_, -1);
    parent_.assign(size_, -1);
    visit_stamp_ = 0;
  }

  bool left(int i) const { return parts_.colour[members_[i]] == 0; }

  // Calls f(j) for the local number j of every neighbour of local i in the
  // part, in stored order; stops early when f returns true.
  template <class F>
  bool any_neighbour(int i, F f) const {
    const int v = members_[i];
    for (const int* u = graph_.begin(v); u != graph_.end(v); ++u) {
      const int j = local_[*u];
      if (j >= 0 && f(j)) return true;
    }
    return false;
  }

  bool must_stop() { return (++steps_ % kStepsBetweenChecks) == 0 && stop_requested(stop_); }

  void match_greedily() {
    for (int i = 0; i < size_; ++i) {
      if (!left(i)) continue;
      any_neighbour(i, [&](int j) {
        if (mate_[j] >= 0) return false;
        mate_[i] = j;
        mate_[j] = i;
        return true;
      });
    }
  }
  // Layers the left vertices by alternating distance from the free ones,
  // up to the first layer that sees a free right vertex; false when none
  // does (the matching is maximum), or when a stop ended it.
  bool layer_from_free_left() {
    queue_.clear();
    for (int i = 0; i < size_; ++i) {
      layer_[i] = kUnlayered;
      if (left(i) && mate_[i] < 0) {
        layer_[i] = 0;
        queue_.push_back(i);
      }
    }
    free_layer_ = -1;
    for (size_t head = 0; head < queue_.size(); ++head) {
      if (must_stop()) {
        stopped_ = true;
        return false;
      }
      const int i = queue_[head];
      if (free_layer_ >= 0 && layer_[i] >= free_layer_) break;
      any_neighbour(i, [&](int j) {
        const int k = mate_[j];
        if (k < 0) {
          free_layer_ = layer_[i];
        } else if (layer_[k] == kUnlayered) {
          layer_[k] = layer_[i] + 1;
          queue_.push_back(k);
        }
        return false;
      });
    }
    return free_layer_ >= 0;
  }

  // Neighbour of left i at its cursor that continues a shortest augmenting
  // path (a free right vertex on the last layer, or a right vertex whose
  // mate lies one layer further), advancing the cursor past those that do
  // not; -1 when none is left.
  int next_step(int i) {
    const int v = members_[i];
    const int* row = graph_.begin(v);
    const int degree = static_cast<int>(graph_.end(v) - row);
    for (; cursor_[i] < degree; ++cursor_[i]) {
      const int j = local_[row[cursor_[i]]];
      if (j < 0) continue;
      const int k = mate_[j];
      if (k < 0 ? layer_[i] == free_layer_ : layer_[i] < free_layer_ && layer_[k] == layer_[i] + 1) return j;
    }
    return -1;
  }

  // One phase's depth-first searches from every free left vertex; false
  // when a stop ended it (the matching is valid, maybe not maximum).
  bool augment_along_layers() {
    for (int i = 0; i < size_; ++i) cursor_[i] = 0;
    for (int root = 0; root < size_; ++root) {
      if (!left(root) || mate_[root] >= 0 || layer_[root] != 0) continue;
      path_.assign(1, root);
      while (!path_.empty()) {
        if (must_stop()) return false;
        const int i = path_.back();
        const int j = next_step(i);
        if (j < 0) {
          layer_[i] = kUnlayered;  // a dead end for the rest of the phase
          path_.pop_back();
          if (!path_.empty()) ++cursor_[path_.back()];
          continue;
        }
        if (mate_[j] >= 0) {
          path_.push_back(mate_[j]);
          continue;
        }
        flip_path(j);
        break;
      }
    }
    return true;
  }

  // The path's left vertices each take the right vertex at their cursor,
  // the last one the free right vertex `end`.
  void flip_path(int end) {
    for (size_t d = path_.size(); d-- > 0;) {
      const int i = path_[d];
      const int j = d + 1 == path_.size() ? end : local_[graph_.begin(members_[i])[cursor_[i]]];
      mate_[i] = j;
      mate_[j] = i;
      layer_[i] = kUnlayered;  // on a path of this phase now
    }
  }

  // One breadth-first sweep from all free left vertices at once: each
  // left vertex joins the tree of the first root that reaches it, and a
  // tree that reaches a free right vertex augments along its tree path at
  // once and stops growing. Trees are disjoint, so the paths are too.
  int augment_by_forest() {
    ++visit_stamp_;
    queue_.clear();
    for (int i = 0; i < size_; ++i)
      if (left(i) && mate_[i] < 0) {
        root_[i] = i;
        parent_[i] = -1;
        queue_.push_back(i);
      }
    int augmented = 0;
    for (size_t head = 0; head < queue_.size(); ++head) {
      if (must_stop()) {
        stopped_ = true;
        return augmented;
      }
      const int v = queue_[head];
      if (mate_[root_[v]] >= 0) continue;  // its tree has augmented
      const int* row = graph_.begin(members_[v]);
      const int* stop = graph_.end(members_[v]);
      for (const int* at = row; at != stop; ++at) {
        const int j = local_[*at];
        if (j < 0 || visited_[j] == visit_stamp_) continue;
        visited_[j] = visit_stamp_;
        const int k = mate_[j];
        if (k >= 0) {
          root_[k] = root_[v];
          parent_[k] = v;
          queue_.push_back(k);
          continue;
        }
        // Flip the tree path from the root to v, then v to j.
        for (int a = v, b = j; a >= 0;) {
          const int next_b = mate_[a];
          mate_[a] = b;
          mate_[b] = a;
          b = next_b;
          a = parent_[a];
        }
        ++augmented;
        break;
      }
    }
    return augmented;
  }

  // Marks Z in reached_; returns the size of König's cover.
  int mark_reachable_from_free_left() {
    queue_.clear();
    for (int i = 0; i < size_; ++i)
      if (left(i) && mate_[i] < 0) {
        reached_[i] = 1;
        queue_.push_back(i);
      }
    for (size_t head = 0; head < queue_.size(); ++head) {
      any_neighbour(queue_[head], [&](int j) {
        if (reached_[j]) return false;
        reached_[j] = 1;
        const int k = mate_[j];
        if (k >= 0 && !reached_[k]) {
          reached_[k] = 1;
          queue_.push_back(k);
        }
        return false;
      });
    }
    int cover = 0;
    for (int i = 0; i < size_; ++i) cover += left(i) != (reached_[i] != 0);
    return cover;
  }

  const Graph& graph_;
  const graph_parts& parts_;
  const stop_token* stop_;
  const int forest_sweep_limit_;
  std::vector<int> local_;  // per graph vertex: number in the part being solved, or -1
  const int* members_ = nullptr;
  int size_ = 0;
  std::vector<int> mate_, layer_, cursor_, queue_, path_;
  // The forest sweeps: the stamp of the last sweep that reached a right
  // vertex, and per left vertex its tree's root and its parent in it.
  std::vector<int> visited_, root_, parent_;
  int visit_stamp_ = 0;
  std::vector<char> reached_;
  int free_layer_ = -1;
  unsigned steps_ = 0;
  bool stopped_ = false;
};
