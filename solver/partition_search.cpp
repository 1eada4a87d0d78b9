/*
 * Looks for a large independent set in a graph partitioned into cliques by keeping one vertex
 * chosen per clique and changing choices until few or no edges join chosen vertices. A greedy
 * start fills every clique, then each step repairs one such conflict. Choosing and unchoosing keep
 * the pulls (the weight of edges to chosen neighbours) and the conflict list current, so a swap is
 * priced without visiting neighbours. Edge weights rise where no swap helps and shrink once they
 * grow heavy, which drives the search out of local minima. Vertices are renumbered internally;
 * sets taken in or kept use the caller's numbers.
 */
#include "solver/partition_search.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include "support/uniform_draw.h"

namespace {

// A vertex its clique left may not be chosen again for kTenureBase steps
// and a random number below kTenureRange more.
const int kTenureBase = 7;
const int kTenureRange = 6;

// Weights shrink to this fraction when their mean passes the limit.
const double kForgetting = 0.3;
const long long kMeanWeightLimit = 1000;
// Bounds the weight of a single edge, which can grow huge while the mean over many edges stays
// low.
const int kWeightCeiling = 1 << 30;

// An interrupt is looked for after this many steps.
const long long kInterruptCheckSteps = 1024;

}  // namespace

// The cliques must be non-empty and hold every vertex exactly once, because the internal numbers
// are used as indices unchecked.
partition_search::partition_search(const std::vector<std::vector<int>>& adj,
                                   const std::vector<std::vector<int>>& cliques, uint32_t seed,
                                   bool check_every_move)
    : n_(static_cast<int>(adj.size())), random_(seed), check_every_move_(check_every_move) {
  // Members of a clique get consecutive internal numbers: cliques {4, 0} and {2} map 4, 0, 2 to 0,
  // 1, 2, with clique_begin_ 0, 2, 3.
  std::vector<int> internal(n_, -1);
  clique_begin_.push_back(0);
  for (const auto& clique : cliques) {
    for (int v : clique) {
      internal[v] = static_cast<int>(original_.size());
      original_.push_back(v);
      part_.push_back(static_cast<int>(clique_begin_.size()) - 1);
    }
    clique_begin_.push_back(static_cast<int>(original_.size()));
  }
  // Edges inside a clique are left out: with one choice per clique they can never be in conflict.
  offsets_.assign(n_ + 1, 0);
  for (int i = 0; i < n_; ++i) {
    int between = 0;
    for (int u : adj[original_[i]]) between += part_[internal[u]] != part_[i];
    offsets_[i + 1] = offsets_[i] + between;
  }
  incidences_.resize(offsets_[n_]);
  mirror_.resize(offsets_[n_]);
  std::vector<int> filled(offsets_.begin(), offsets_.end() - 1);
  for (int i = 0; i < n_; ++i)
    for (int u : adj[original_[i]]) {
      const int j = internal[u];
      // Each edge is entered once, from its lower end, which fills both incidences and links them
      // through mirror_.
      if (j < i || part_[j] == part_[i]) continue;
      const int at_i = filled[i]++, at_j = filled[j]++;
      incidences_[at_i] = {j, 1};
      incidences_[at_j] = {i, 1};
      mirror_[at_i] = at_j;
      mirror_[at_j] = at_i;
    }
  chosen_.assign(cliques.size(), -1);
  is_chosen_.assign(n_, 0);
  conflict_position_.assign(incidences_.size(), -1);
  total_weight_ = static_cast<long long>(incidences_.size() / 2);
  pull_.assign(n_, 0);
  tabu_until_.assign(n_, 0);
  left_at_.assign(n_, 0);
  fewest_conflicts_ = INT_MAX;
}

uint32_t partition_search::draw(uint32_t bound) { return uniform_draw(random_, bound); }

// A linear estimate from the mean degree: at 50 it gives 0.12 + 0.08 = 0.2.
double partition_search::microseconds_per_step(const std::vector<std::vector<int>>& adj) {
  long long entries = 0;
  for (const auto& list : adj) entries += static_cast<long long>(list.size());
  const double mean_degree = adj.empty() ? 0 : static_cast<double>(entries) / static_cast<double>(adj.size());
  return 0.12 + 0.0016 * mean_degree;
}

void partition_search::choose(int v) {
  is_chosen_[v] = 1;
  tabu_until_[v] = LLONG_MAX;  // a chosen vertex is no candidate
  chosen_[part_[v]] = v;
  for (int k = offsets_[v]; k < offsets_[v + 1]; ++k) {
    const int u = incidences_[k].neighbour;
    pull_[u] += incidences_[k].weight;
    if (is_chosen_[u]) {
      const int edge = canonical(v, k);
      conflict_position_[edge] = static_cast<int>(conflicts_.size());
      conflicts_.push_back(edge);
    }
  }
}

// Leaves chosen_ pointing at v, so the caller must choose another member of the clique or reset
// the entry.
void partition_search::unchoose(int v) {
  is_chosen_[v] = 0;
  tabu_until_[v] = 0;
  for (int k = offsets_[v]; k < offsets_[v + 1]; ++k) {
    const int u = incidences_[k].neighbour;
    pull_[u] -= incidences_[k].weight;
    if (is_chosen_[u]) {
      const int edge = canonical(v, k);
      const int at = conflict_position_[edge];
      // The last conflict moves into the gap, which makes removal constant time.
      conflict_position_[conflicts_.back()] = at;
      conflicts_[at] = conflicts_.back();
      conflicts_.pop_back();
      // Comes last so that an edge that was itself the last entry still ends up unlisted.
      conflict_position_[edge] = -1;
    }
  }
}

// Each clique in a random order chooses the member of the set, or else the
// member whose chosen neighbours weigh least.
void partition_search::choose_greedily(const std::vector<char>* in_set) {
  // Undoing the old choices one by one brings the pulls and the conflict list back to empty;
  // learned edge weights stay.
  for (int c = 0; c < cliques(); ++c)
    if (chosen_[c] >= 0) unchoose(chosen_[c]);
  std::fill(chosen_.begin(), chosen_.end(), -1);
  std::vector<int> order(cliques());
  for (int c = 0; c < cliques(); ++c) order[c] = c;
  for (int i = cliques() - 1; i > 0; --i) std::swap(order[i], order[draw(static_cast<uint32_t>(i) + 1)]);
  for (int c : order) {
    int best = -1, ties = 0;
    for (int v = clique_begin_[c]; v < clique_begin_[c + 1]; ++v) {
      if (in_set && (*in_set)[original_[v]]) {
        best = v;
        break;
      }
      if (best < 0 || pull_[v] < pull_[best]) {
        best = v;
        ties = 1;
      } else if (pull_[v] == pull_[best] && draw(++ties) == 0) {
        best = v;
      }
    }
    choose(best);
  }
  started_ = true;
  record_best();
}

void partition_search::start_from(const std::vector<char>& in_set) {
  // Lets the new start be recorded even with more conflicts than before; the best set is still
  // replaced only by a larger one.
  fewest_conflicts_ = INT_MAX;
  choose_greedily(&in_set);
}

// The member of clique c that would lower the weight of the conflicts
// most when chosen (not tabu), against the best change so far; ties go to
// the member left longest ago.
void partition_search::consider_clique(int c, change& best) const {
  const long long base = pull_[chosen_[c]];
  const long long now = steps_;
  for (int v = clique_begin_[c], end = clique_begin_[c + 1]; v < end; ++v) {
    if (tabu_until_[v] > now) continue;
    // The two members share no listed edge, so the difference is exact: pulls of 5 (chosen) and 2
    // give -3.
    const long long delta = pull_[v] - base;
    if (delta > best.delta) continue;
    if (delta < best.delta || left_at_[v] < best.left_at) best = {delta, v, left_at_[v]};
  }
}

// A step repairs a random conflict: of the two cliques it joins, the one
// whose change of choice lowers the weight of the conflicts most changes.
void partition_search::step() {
  ++steps_;
  // Needs at least one conflict, which run checks before each step.
  const int k = conflicts_[draw(static_cast<uint32_t>(conflicts_.size()))];
  const int ends[2] = {part_[owner(k)], part_[incidences_[k].neighbour]};
  change best;
  for (int c : ends) consider_clique(c, best);
  if (best.vertex < 0) {  // every member tabu: a random other member of either clique
    int c = ends[draw(2)];
    // The sum picks the other clique: with ends 4 and 9, c = 4 becomes 9. If both have a single
    // member, nothing can change.
    if (clique_size(c) == 1) c = ends[0] + ends[1] - c;
    if (clique_size(c) == 1) return;
    do best.vertex = clique_begin_[c] + static_cast<int>(draw(static_cast<uint32_t>(clique_size(c))));
    while (best.vertex == chosen_[c]);
    // A forced move counts as no improvement, so the weights rise below.
    best.delta = 0;
  }
  if (best.delta >= 0) raise_conflict_weights();
  const int left = chosen_[part_[best.vertex]];
  unchoose(left);
  // Must follow unchoose, which clears the tabu mark. A vertex left at step 10 gets a limit from
  // 17 to 22 and is a candidate again at that step.
  tabu_until_[left] = steps_ + kTenureBase + draw(kTenureRange);
  choose(best.vertex);
  left_at_[left] = steps_;
  if (check_every_move_) check_state();
}

// Adds one to every current conflict, on both incidences and in both ends' pulls, so that the
// present choice becomes costlier to keep.
void partition_search::raise_conflict_weights() {
  bool heavy = false;
  for (int k : conflicts_) {
    heavy |= ++incidences_[k].weight >= kWeightCeiling;
    ++incidences_[mirror_[k]].weight;
    pull_[incidences_[k].neighbour]++;
    pull_[owner(k)]++;
  }
  total_weight_ += static_cast<long long>(conflicts_.size());
  if (heavy || total_weight_ > kMeanWeightLimit * static_cast<long long>(incidences_.size() / 2)) forget_weights();
}

void partition_search::forget_weights() {
  total_weight_ = 0;
  for (incidence& i : incidences_) {
    // Weight 1000 becomes 300, while 3 would truncate to 0 and is held at 1, so no edge stops
    // counting.
    i.weight = std::max(1, static_cast<int>(static_cast<double>(i.weight) * kForgetting));
    total_weight_ += i.weight;
  }
  total_weight_ /= 2;
  // Rounding differs per edge, so the pulls can't just be scaled and are summed again from the
  // chosen vertices.
  std::fill(pull_.begin(), pull_.end(), 0);
  for (int c = 0; c < cliques(); ++c) {
    const int v = chosen_[c];
    for (int k = offsets_[v]; k < offsets_[v + 1]; ++k) pull_[incidences_[k].neighbour] += incidences_[k].weight;
  }
}

// Keeps the choice with the fewest conflicts, as the independent set it
// leaves once one end of each conflict is dropped.
void partition_search::record_best() {
  const int conflicts = static_cast<int>(conflicts_.size());
  if (conflicts >= fewest_conflicts_) return;
  fewest_conflicts_ = conflicts;
  std::vector<char> dropped(n_, 0);
  for (int k : conflicts_) {
    const int a = owner(k), b = incidences_[k].neighbour;
    // A conflict with an end already dropped costs nothing more, so 10 cliques with 3 conflicts
    // leave at least 7 vertices.
    if (!dropped[a] && !dropped[b]) dropped[b] = 1;
  }
  std::vector<int> set;
  for (int c = 0; c < cliques(); ++c)
    if (!dropped[chosen_[c]]) set.push_back(original_[chosen_[c]]);
  if (static_cast<int>(set.size()) > best_size_) {
    best_size_ = static_cast<int>(set.size());
    best_set_ = std::move(set);
  }
}

long long partition_search::run(long long steps, int enough) {
  if (!started_) choose_greedily(nullptr);
  long long made = 0;
  while (made < steps && best_size_ < enough && !conflicts_.empty()) {
    // Also tested before the first step, so a stop already requested makes none.
    if (made % kInterruptCheckSteps == 0 && stop_requested(stop)) break;
    step();
    ++made;
    if (static_cast<int>(conflicts_.size()) < fewest_conflicts_) record_best();
  }
  return made;
}

// Recounts pulls and conflicts from the choices alone and throws on any difference.
void partition_search::check_state() const {
  std::vector<long long> pull(n_, 0);
  long long conflicts = 0;
  for (int c = 0; c < cliques(); ++c) {
    const int v = chosen_[c];
    if (v < clique_begin_[c] || v >= clique_begin_[c + 1] || !is_chosen_[v])
      throw std::logic_error("partition search: a clique lost its choice");
    for (int k = offsets_[v]; k < offsets_[v + 1]; ++k) {
      const int u = incidences_[k].neighbour;
      if (incidences_[mirror_[k]].weight != incidences_[k].weight)
        throw std::logic_error("partition search: the two incidences of an edge weigh differently");
      pull[u] += incidences_[k].weight;
      if (is_chosen_[u]) {
        ++conflicts;
        if (conflict_position_[canonical(v, k)] < 0) throw std::logic_error("partition search: a conflict is not listed");
      }
    }
  }
  if (pull != pull_) throw std::logic_error("partition search: pulls differ from a recount");
  // The recount meets each conflict from both its ends, hence the factor of two.
  if (conflicts != 2 * static_cast<long long>(conflicts_.size()))
    throw std::logic_error("partition search: the conflict list differs from a recount");
}
