#include "branch_and_reduce/odd_cycle_separation.h"

#include <algorithm>
#include <limits>
#include <queue>
#include <set>
#include <unordered_map>

#include "branch_and_reduce/clique_separation.h"

namespace {

// Values this close to zero count as zero, and cycles must be violated by
// this much to be kept, as cliques are (clique_separation.cpp).
const double kValueEpsilon = 1e-6;
const double kViolation = 1e-3;
// A walk this long or longer cannot give a cycle violated by kViolation.
const double kLongestUseful = 1 - 2 * kViolation;

// A violated cycle has only fractional vertices: a vertex of value 1 leaves
// its neighbours on the cycle at 0, and without a vertex of value 0 the
// rest of the cycle, a path of an even number of vertices, is paired off by
// its edges, whose rows hold each pair to 1. The searches keep to the graph
// on those vertices.
bool fractional(double value) { return value > kValueEpsilon && value < 1 - kValueEpsilon; }

std::vector<std::vector<int>> fractional_support(const std::vector<std::vector<int>>& adj,
                                                 const std::vector<double>& x) {
  std::vector<std::vector<int>> support(adj.size());
  for (int v = 0; v < static_cast<int>(adj.size()); ++v) {
    if (!fractional(x[v])) continue;
    for (int u : adj[v])
      if (fractional(x[u])) support[v].push_back(u);
  }
  return support;
}

// Shortest paths in the double cover of the graph: node 2v is v's even copy,
// 2v + 1 its odd one, and an edge uv joins the even copy of each to the odd
// copy of the other. A search from the even copy of a source s needs to go
// only half way: swapping the copies maps the paths from s's even copy onto
// those from its odd copy, so a closed odd walk through s of length D is
// one path from s to some u of each parity, and it shows once u's even and
// odd copies are both reached, which happens before the search passes D / 2.
// Its work areas are reset by the nodes it reached.
class double_cover_search {
 public:
  double_cover_search(const std::vector<std::vector<int>>& adj, const std::vector<double>& x)
      : adj_(adj), x_(x), distance_(2 * adj.size(), kUnreached), parent_(2 * adj.size(), -1) {}

  long long entries_read() const { return entries_read_; }

  // Closed walks of odd length through `source`, from it back to it and
  // without the last repeat, short enough to give a violated cycle: the
  // shortest, and those the search took for the shortest before it.
  std::vector<std::vector<int>> short_odd_walks(int source) {
    best_ = kLongestUseful;
    meetings_.clear();
    reach(2 * source, 0, -1);
    while (!queue_.empty()) {
      const auto [d, node] = queue_.top();
      queue_.pop();
      if (2 * d >= best_) break;
      if (d > distance_[node]) continue;
      const int v = node / 2, other_side = 1 - node % 2;
      entries_read_ += static_cast<long long>(adj_[v].size());
      for (int u : adj_[v]) {
        const double through = d + std::max(0.0, 1 - x_[u] - x_[v]);
        if (through < best_ && through < distance_[2 * u + other_side]) reach(2 * u + other_side, through, node);
      }
    }
    std::vector<std::vector<int>> walks;
    for (auto meeting = meetings_.rbegin(); meeting != meetings_.rend(); ++meeting) {
      std::vector<int> walk = path_to(2 * *meeting);
      std::vector<int> back = path_to(2 * *meeting + 1);
      walk.insert(walk.end(), back.rbegin() + 1, back.rend() - 1);
      walks.push_back(std::move(walk));
    }
    reset();
    return walks;
  }

 private:
  static constexpr double kUnreached = std::numeric_limits<double>::infinity();

  void reach(int node, double d, int from) {
    if (distance_[node] == kUnreached) touched_.push_back(node);
    distance_[node] = d;
    parent_[node] = from;
    queue_.push({d, node});
    const double closed = d + distance_[node ^ 1];
    if (closed < best_) {
      best_ = closed;
      meetings_.push_back(node / 2);
    }
  }

  // The vertices of the path to `node` found, from the source on.
  std::vector<int> path_to(int node) const {
    std::vector<int> path;
    for (; node >= 0; node = parent_[node]) path.push_back(node / 2);
    std::reverse(path.begin(), path.end());
    return path;
  }

  void reset() {
    for (int node : touched_) distance_[node] = kUnreached;
    touched_.clear();
    queue_ = {};
  }

  const std::vector<std::vector<int>>& adj_;
  const std::vector<double>& x_;
  std::vector<double> distance_;
  std::vector<int> parent_, touched_;
  std::priority_queue<std::pair<double, int>, std::vector<std::pair<double, int>>, std::greater<>> queue_;
  double best_ = kLongestUseful;  // the shortest closed odd walk found
  std::vector<int> meetings_;     // the vertices the shorter and shorter walks were found at
  long long entries_read_ = 0;
};

// The cycle from its least vertex, towards the smaller of that vertex's two
// neighbours on it: the same for every rotation and direction.
std::vector<int> canonical(std::vector<int> cycle) {
  std::rotate(cycle.begin(), std::min_element(cycle.begin(), cycle.end()), cycle.end());
  if (cycle.back() < cycle[1]) std::reverse(cycle.begin() + 1, cycle.end());
  return cycle;
}

double violation(const std::vector<int>& cycle, const std::vector<double>& x) {
  double sum = 0;
  for (int v : cycle) sum += x[v];
  return sum - static_cast<double>((cycle.size() - 1) / 2);
}

}  // namespace

// A closed walk that repeats a vertex splits there into two closed walks,
// one of them of odd length; keeping that one, again and again, leaves a
// simple odd cycle.
std::vector<int> simple_odd_cycle(std::vector<int> walk) {
  for (;;) {
    std::unordered_map<int, int> seen;
    int first = -1, again = -1;
    for (int j = 0; j < static_cast<int>(walk.size()) && again < 0; ++j) {
      const auto [at, fresh] = seen.insert({walk[j], j});
      if (!fresh) first = at->second, again = j;
    }
    if (again < 0) return walk;
    if ((again - first) % 2 == 1)
      walk = std::vector<int>(walk.begin() + first, walk.begin() + again);
    else
      walk.erase(walk.begin() + first, walk.begin() + again);
  }
}

std::vector<std::vector<int>> violated_odd_cycles(const std::vector<std::vector<int>>& adj,
                                                  const std::vector<double>& x, int limit,
                                                  long long* entries_read) {
  const std::vector<std::vector<int>> support = fractional_support(adj, x);
  double_cover_search search(support, x);
  std::vector<std::pair<double, std::vector<int>>> found;
  std::set<std::vector<int>> seen;
  std::vector<bool> on_a_cycle(adj.size(), false);
  for (int v = 0; v < static_cast<int>(adj.size()); ++v) {
    if (!fractional(x[v]) || on_a_cycle[v]) continue;
    for (std::vector<int>& walk : search.short_odd_walks(v)) {
      std::vector<int> cycle = canonical(simple_odd_cycle(std::move(walk)));
      const double by = violation(cycle, x);
      if (by <= kViolation || !seen.insert(cycle).second) continue;
      for (int u : cycle) on_a_cycle[u] = true;
      found.push_back({by, std::move(cycle)});
    }
  }
  if (entries_read) *entries_read += search.entries_read();
  return most_violated(std::move(found), limit);
}
