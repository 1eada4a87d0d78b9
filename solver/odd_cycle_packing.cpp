#include "solver/odd_cycle_packing.h"

#include <algorithm>

#include "matching/Graph.h"
#include "matching/greedy.h"
#include "matching/maximum_matching.h"

namespace {

// pack_odd_cycles' default budget, in list entries looked at for each list
// entry of the graph (the random sparse kernels above take about 900).
const long long kDefaultWorkPerEntry = 1000;
// Once a round has raised the bound, the packing ends after this many
// rounds in a row that did not: longer blossoms are ever more costly to
// find and rarer.
const int kRoundsWithoutGain = 2;
// A search from a vertex looks at most at this many vertices: enough for
// the short blossoms and paths that are worth finding, and few enough that
// a failed search costs little.
const int kSearchVertices = 4096;
// An unmatched vertex tries swaps with at most this many of the cycles
// that its search reaches.
const size_t kSwapsPerVertex = 64;
// See leaves_room_for.
const int kFreeNeighboursLeft = 2;

// A maximum matching of the vertices not `taken` of the graph of `adj`:
// the mate of every vertex, -1 for the unmatched ones and the taken ones.
// Once `stop` is requested the matching may fall short of maximum; it is
// a matching all the same, so the bound stays sound.
std::vector<int> maximum_matching(const std::vector<std::vector<int>>& adj, const std::vector<char>& taken,
                                  const stop_token* stop) {
  const int n = static_cast<int>(adj.size());
  std::vector<int> mate(n, -1), local(n, -1), original;
  for (int v = 0; v < n; ++v)
    if (!taken[v]) {
      local[v] = static_cast<int>(original.size());
      original.push_back(v);
    }
  list<vertex_pair> edges;
  list_init(edges, 16);
  for (int v : original)
    for (int u : adj[v])
      if (v < u && local[u] >= 0) list_append(edges, vertex_pair{local[v], local[u]});
  if (edges.count == 0) {
    list_free(edges);
    return mate;
  }
  graph* g = new_graph(static_cast<int>(original.size()), edges);
  g->stop = stop;
  greedy_init(g);
  complete_maximum_matching(g);
  for (int v = 0; v < g->n; ++v) {
    const int m = g->node_array[v].mate;
    if (m >= 0) mate[original[v]] = original[m];
  }
  delete_graph(g);
  return mate;
}

}  // namespace

odd_cycle_packer::odd_cycle_packer(const std::vector<std::vector<int>>& adj)
    : adj_(adj),
      n_(static_cast<int>(adj.size())),
      taken_(n_, 0),
      cycle_of_(n_, -1),
      mate_(n_, -1),
      seen_(n_, 0),
      depth_(n_, 0),
      parent_(n_, -1),
      branch_(n_, -1) {}

bool odd_cycle_packer::advance(long long work, const stop_token* stop) {
  stop_ = stop;
  if (!started_) {
    // The first maximum matching is the first turn's work rather than the
    // constructor's, so that it happens within a budget and a stop ends it.
    started_ = true;
    rematch(stop);
    finished_ = n_ < 3;
    bound_at_round_start_ = bound();
  }
  const long long limit = work_ + work;
  while (!finished_) {
    if (swapping_) {
      if (swap_next_ == n_) {
        end_swap_pass();
        continue;
      }
      if (work_ >= limit || stop_requested(stop)) return true;
      try_swap_at(swap_next_++);
      continue;
    }
    if (next_root_ == 0 && !unmatched_searched_) {
      // The vertices left unmatched need no matched edge given up.
      unmatched_searched_ = true;
      for (int v = 0; v < n_; ++v)
        if (!taken_[v] && mate_[v] < 0) take_blossom_at(v);
    }
    if (next_root_ == n_) {
      end_round();
      continue;
    }
    if (work_ >= limit || stop_requested(stop)) return true;
    try_root(next_root_++);
  }
  return false;
}

// Frees r and its mate w when r is matched: a blossom at r and one at w
// make up for the matched edge, one alone for nothing lost.
void odd_cycle_packer::try_root(int r) {
  if (taken_[r]) return;
  const int w = mate_[r];
  if (w < 0) {
    take_blossom_at(r);
    return;
  }
  mate_[r] = mate_[w] = -1;
  unmatched_ += 2;
  if (take_blossom_at(r, w)) {
    take_blossom_at(w);
    return;
  }
  mate_[r] = w;
  mate_[w] = r;
  unmatched_ -= 2;
}

void odd_cycle_packer::end_round() {
  rematch(stop_);
  const bool found = cycles_.size() > cycles_at_round_start_;
  const int bound_now = bound();
  if (bound_now > bound_at_round_start_) {
    rounds_without_gain_ = 0;
    gained_ = true;
  } else if (gained_) {
    ++rounds_without_gain_;
  }
  bound_at_round_start_ = bound_now;
  if ((!reached_limit_ && !found) || length_ >= n_ || rounds_without_gain_ >= kRoundsWithoutGain) {
    swapping_ = true;
    return;
  }
  length_ += 2;
  next_root_ = 0;
  unmatched_searched_ = false;
  reached_limit_ = false;
  cycles_at_round_start_ = cycles_.size();
}

// Swaps for an unmatched vertex f next to a cycle: the cycle is given back
// (its base unmatched, the others matched in pairs along it), and when
// blossoms at f and at the base (or an augmenting path) then add more than
// the cycle did, the swap stays; otherwise everything is put back as it
// was.
void odd_cycle_packer::try_swap_at(int f) {
  if (taken_[f] || mate_[f] >= 0) return;
  // The cycles next to the vertices that f's search reaches.
  touched_.clear();
  collect_touched_ = true;
  const bool placed = take_blossom_at(f);
  collect_touched_ = false;
  if (placed) {
    swap_gained_ = true;
    return;
  }
  std::sort(touched_.begin(), touched_.end());
  touched_.erase(std::unique(touched_.begin(), touched_.end()), touched_.end());
  if (touched_.size() > kSwapsPerVertex) touched_.resize(kSwapsPerVertex);
  // Their first vertices name them: indices move as cycles are given back.
  std::vector<int> firsts;
  for (int i : touched_) firsts.push_back(cycles_[i][0]);
  for (int first : firsts) {
    if (!taken_[first]) continue;
    const int before = static_cast<int>(cycles_.size()) - unmatched_;
    logging_ = true;
    const int base = give_back_cycle(cycle_of_[first]);
    take_blossom_at(f);
    if (!taken_[base] && mate_[base] < 0) take_blossom_at(base);
    logging_ = false;
    const bool gained = static_cast<int>(cycles_.size()) - unmatched_ > before;
    if (gained) {
      swap_gained_ = true;
    } else {
      undo(before);
    }
    undo_log_.clear();
    if (gained || taken_[f] || mate_[f] >= 0) return;
  }
}

// Unmatches the base of cycle i and matches the others in pairs along it
// (see cycle_of); the last cycle takes its place. Returns the base.
int odd_cycle_packer::give_back_cycle(int i) {
  given_back_ = std::move(cycles_[i]);
  given_back_at_ = i;
  for (int v : given_back_) set_taken(v, -1);
  for (size_t k = 1; k + 1 < given_back_.size(); k += 2) {
    set_mate(given_back_[k], given_back_[k + 1]);
    set_mate(given_back_[k + 1], given_back_[k]);
  }
  ++unmatched_;
  if (i + 1 != static_cast<int>(cycles_.size())) {
    cycles_[i] = std::move(cycles_.back());
    for (int v : cycles_[i]) set_taken(v, i);
  }
  cycles_.pop_back();
  cycles_before_swap_ = cycles_.size();
  return given_back_[0];
}

// Puts back what the writes logged since the swap began changed, and the
// cycle given back; `before` is the cycles less the unmatched then.
void odd_cycle_packer::undo(int before) {
  for (auto change = undo_log_.rbegin(); change != undo_log_.rend(); ++change) {
    if (change->mate) {
      mate_[change->vertex] = change->old_value;
    } else {
      cycle_of_[change->vertex] = change->old_value;
      taken_[change->vertex] = change->old_value >= 0;
    }
  }
  cycles_.resize(cycles_before_swap_);
  if (given_back_at_ == static_cast<int>(cycles_.size())) {
    cycles_.push_back(std::move(given_back_));
  } else {
    cycles_.push_back(std::move(cycles_[given_back_at_]));
    cycles_[given_back_at_] = std::move(given_back_);
  }
  unmatched_ = static_cast<int>(cycles_.size()) - before;
}

void odd_cycle_packer::end_swap_pass() {
  rematch(stop_);
  if (!swap_gained_) {
    finished_ = true;
    return;
  }
  swap_next_ = 0;
  swap_gained_ = false;
}

void odd_cycle_packer::set_mate(int v, int m) {
  if (logging_) undo_log_.push_back({v, mate_[v], true});
  mate_[v] = m;
}

void odd_cycle_packer::set_taken(int v, int cycle) {
  if (logging_) undo_log_.push_back({v, cycle_of_[v], false});
  cycle_of_[v] = cycle;
  taken_[v] = cycle >= 0;
}

// A maximum matching of the vertices left, which pairs up the vertices
// that the blossoms freed and no short augmenting path matched again.
void odd_cycle_packer::rematch(const stop_token* stop) {
  mate_ = maximum_matching(adj_, taken_, stop);
  count_unmatched();
}

void odd_cycle_packer::count_unmatched() {
  unmatched_ = 0;
  for (int v = 0; v < n_; ++v) unmatched_ += !taken_[v] && mate_[v] < 0;
}

std::vector<std::pair<int, int>> odd_cycle_packer::matching() const {
  std::vector<std::pair<int, int>> pairs;
  for (int v = 0; v < n_; ++v)
    if (mate_[v] > v) pairs.emplace_back(v, mate_[v]);
  return pairs;
}

int odd_cycle_packer::bound() const {
  int need = 0;
  for (int v = 0; v < n_; ++v) need += mate_[v] > v;
  for (const std::vector<int>& cycle : cycles_) need += static_cast<int>(cycle.size() + 1) / 2;
  return need;
}

// Looks, from the unmatched vertex f, for an alternating path to another
// unmatched vertex (and flips it) or for a blossom at f: an odd cycle of at
// most length_ vertices through f whose other vertices are matched in pairs
// on it (and takes it), among the vertices not taken. The search labels
// every vertex once, so it misses some of them, but each one it finds is
// simple. The search leaves out `avoid`. True when f is matched or taken.
bool odd_cycle_packer::take_blossom_at(int f, int avoid) {
  ++stamp_;
  queue_.clear();
  visit(f, 0, -1, -1);
  int visited = 1;
  for (size_t head = 0; head < queue_.size(); ++head) {
    const int x = queue_[head];  // even: f, or the mate of an odd vertex
    for (int y : adj_[x]) {
      ++work_;
      if (taken_[y]) {
        if (collect_touched_) touched_.push_back(cycle_of_[y]);
        continue;
      }
      if (y == avoid) continue;
      if (seen_[y] == stamp_) {
        // x - y closes an odd cycle when y is even and on another branch
        // (or f itself).
        if (x == f || depth_[y] % 2 != 0 || (y != f && branch_[y] == branch_[x])) continue;
        if (depth_[x] + depth_[y] + 1 > length_) {
          reached_limit_ = true;  // a later round takes it
        } else {
          std::vector<int> cycle = cycle_of(x, y);
          if (avoid >= 0 && !leaves_room_for(avoid, cycle)) continue;
          cycles_.push_back(std::move(cycle));
          for (int v : cycles_.back()) {
            set_taken(v, static_cast<int>(cycles_.size()) - 1);
            set_mate(v, -1);  // its mate is on the cycle too
          }
          --unmatched_;
          return true;
        }
        continue;
      }
      if (mate_[y] < 0) {
        flip(f, x, y);
        unmatched_ -= 2;
        return true;
      }
      const int next = mate_[y];
      if (seen_[next] == stamp_) continue;
      if (depth_[x] + 2 > length_ - 1) {
        reached_limit_ = true;
        continue;
      }
      const int branch = x == f ? y : branch_[x];
      visit(y, depth_[x] + 1, x, branch);
      queue_.pop_back();  // odd vertices are reached through, not searched from
      visit(next, depth_[x] + 2, y, branch);
      visited += 2;
      if (visited >= kSearchVertices) return false;
    }
  }
  return false;
}

// Whether `w`, unmatched, keeps at least kFreeNeighboursLeft neighbours
// that are not taken once the cycle is: with fewer, it is unlikely to get a
// blossom of its own or a mate again, and the cycle would only have moved
// the unmatched vertex from the cycle's first vertex to w.
bool odd_cycle_packer::leaves_room_for(int w, const std::vector<int>& cycle) {
  ++room_stamp_;
  if (room_mark_.empty()) room_mark_.assign(n_, 0);
  for (int v : cycle) room_mark_[v] = room_stamp_;
  int left = 0;
  for (int u : adj_[w]) left += !taken_[u] && room_mark_[u] != room_stamp_;
  work_ += static_cast<long long>(adj_[w].size() + cycle.size());
  return left >= kFreeNeighboursLeft;
}

void odd_cycle_packer::visit(int v, int depth, int parent, int branch) {
  seen_[v] = stamp_;
  depth_[v] = depth;
  parent_[v] = parent;
  branch_[v] = branch;
  queue_.push_back(v);
}

// The path from f down to x, then the path up from y (none when y is f).
std::vector<int> odd_cycle_packer::cycle_of(int x, int y) const {
  std::vector<int> cycle;
  for (int v = x; v >= 0; v = parent_[v]) cycle.push_back(v);
  std::reverse(cycle.begin(), cycle.end());
  for (int v = y; parent_[v] >= 0; v = parent_[v]) cycle.push_back(v);
  return cycle;
}

// Flips the path from f down to x, then across to the unmatched y. Every
// even vertex but f is the mate of its parent, an odd vertex, whose parent
// is the even vertex that reached it.
void odd_cycle_packer::flip(int f, int x, int y) {
  int a = y, b = x;
  for (;;) {
    const int odd = parent_[b];
    set_mate(a, b);
    set_mate(b, a);
    if (b == f) return;
    a = odd;
    b = parent_[odd];
  }
}

int odd_cycle_packing::bound() const {
  int need = static_cast<int>(matching.size());
  for (const std::vector<int>& cycle : cycles) need += static_cast<int>(cycle.size() + 1) / 2;
  return need;
}

odd_cycle_packing pack_odd_cycles(const std::vector<std::vector<int>>& adj, long long work_limit,
                                  const stop_token* stop) {
  if (work_limit <= 0) {
    long long entries = 0;
    for (const auto& list : adj) entries += static_cast<long long>(list.size());
    work_limit = kDefaultWorkPerEntry * std::max(1LL, entries);
  }
  odd_cycle_packer packer(adj);
  packer.advance(work_limit, stop);
  packer.rematch();
  return {packer.cycles(), packer.matching(), packer.work()};
}
