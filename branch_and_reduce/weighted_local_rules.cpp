// The weighted rules that look at one vertex v and its neighbours.
//
// Neighbourhood removal: when v weighs at least as much as its neighbours
// together, some best set holds v (swap its neighbours out for it). An
// isolated vertex is the case without neighbours.
//
// Domination: for neighbours u and v with N[u] inside N[v] and w(u) >=
// w(v), some best set avoids v: a set holding v holds no other vertex of
// N[v], so none of N[u], and v may be swapped for u. v goes to the cover.
//
// Simplicial vertices: when N(v) is a clique, a best set holds exactly one
// vertex of N[v] (at most one, as N[v] is a clique; and v fits in when
// none is there). Then v can be removed and its weight taken at once, as
// long as every neighbour u is made to pay for it: w(u) becomes w(u) -
// w(v). A set of the rest holding some u is worth the same with u in the
// graph; one holding none gets v back on lifting. A neighbour no heavier
// than v is dominated by v and is already gone, so every weight stays
// positive. With v heavier than all its neighbours, this is the rule that
// takes v and puts its neighbours into the cover.
//
// One scan finds both: with N[v] marked, a neighbour u whose closed
// neighbourhood holds all of N[v] "contains" v, and v is simplicial exactly
// when every neighbour contains it.

#include <algorithm>
#include <limits>

#include "branch_and_reduce/weighted_reducer.h"

namespace {

// The simplicial test costs up to deg(v)^2 list entries, so it is made on
// vertices of moderate degree only; domination is tested on every pair
// whose weights allow it.
const int kSimplicialDegree = 64;

}  // namespace

bool weighted_reducer::neighbourhood_removal(int v) {
  int64_t around = 0;
  for (int u : neighbours(v)) {
    around += weight_[u];
    if (around > weight_[v]) return false;
  }
  take(v);
  return true;
}

bool weighted_reducer::closed_neighbourhood_rules(int v) {
  const std::vector<int> around = neighbours(v);
  const int d = static_cast<int>(around.size());
  if (++stamp_ == std::numeric_limits<int>::max()) {
    std::fill(mark_.begin(), mark_.end(), 0);
    stamp_ = 1;
  }
  mark_[v] = stamp_;
  for (int u : around) mark_[u] = stamp_;

  bool simplicial = rules_.simplicial && d <= kSimplicialDegree;
  std::vector<int> dominated;  // neighbours that v dominates
  for (int u : around) {
    const bool v_may_dominate = rules_.domination && weight_[v] >= weight_[u] && degree_[u] >= d;
    const bool u_may_dominate = rules_.domination && weight_[u] >= weight_[v] && degree_[u] <= d;
    if (!simplicial && !v_may_dominate && !u_may_dominate) continue;
    bool contains_v, inside_v;
    if (degree_[u] <= d) {
      int common = 1;  // u itself
      for (int x : neighbours(u)) common += mark_[x] == stamp_;
      contains_v = common == d + 1;
      inside_v = common == degree_[u] + 1;
    } else {
      // A long list: look the few vertices of N(v) up in it instead.
      const std::vector<int>& list = adj_[u];
      contains_v = true;
      for (int x : around) {
        if (x == u) continue;
        work_ += 8;
        if (!std::binary_search(list.begin(), list.end(), x)) {
          contains_v = false;
          break;
        }
      }
      inside_v = false;
    }
    if (inside_v && u_may_dominate) {
      remove(v, state::InCover);
      return true;
    }
    if (contains_v && v_may_dominate) dominated.push_back(u);
    simplicial = simplicial && contains_v;
  }
  for (int u : dominated) remove(u, state::InCover);
  if (simplicial) {
    transfer_simplicial(v);
    return true;
  }
  return !dominated.empty();
}

void weighted_reducer::transfer_simplicial(int v) {
  const std::vector<int> clique = neighbours(v);
  if (clique.empty()) {
    take(v);
    return;
  }
  const int64_t w = weight_[v];
  offset_ += w;
  records_.push_back({record::kind::Simplicial, v, clique});
  remove(v, state::Removed);
  for (int u : clique) set_weight(u, weight_[u] - w);
}

bool weighted_reducer::reduce_vertex(int v) {
  // A vertex of weight 0 joins the cover for free.
  if (weight_[v] == 0) {
    remove(v, state::InCover);
    return true;
  }
  if (rules_.neighbourhood && neighbourhood_removal(v)) return true;
  return (rules_.simplicial || rules_.domination) && closed_neighbourhood_rules(v);
}

void weighted_reducer::run_local_rules() {
  while (!queue_.empty()) {
    const int v = queue_.back();
    queue_.pop_back();
    queued_[v] = false;
    if (undecided(v)) reduce_vertex(v);
  }
}
