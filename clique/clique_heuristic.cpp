// The first clique of a direct search: greedy along the degeneracy
// ordering, then a short local search of (1,2)-swaps.
//
// Greedy: from a vertex p, keep taking the earliest remaining candidate
// among p's later neighbours and keep only the candidates that are its
// later neighbours too; the candidate lists stay sorted, so each step is a
// merge. Vertices are tried from the end of the ordering, where the cores
// are highest, and the tries stop once no core number leaves room for a
// larger clique.
//
// Local search: a member x of the clique is swapped out for two (or more)
// vertices adjacent to every other member and to each other, which grows
// the clique by one; repeated while some member allows it.
//
// Both parts count the list entries they read and stop at a share of the
// graph's size, so the heuristic stays a small part of the search's time
// and its answer depends on the graph only.

#include "clique/direct_clique_search.h"

#include <algorithm>

namespace {

// Writes the entries of the sorted ranges a and b that both hold into out;
// returns how many.
int intersect(const int* a, const int* a_end, const int* b, const int* b_end, int* out) {
  int count = 0;
  while (a != a_end && b != b_end) {
    if (*a < *b) {
      ++a;
    } else if (*b < *a) {
      ++b;
    } else {
      out[count++] = *a;
      ++a;
      ++b;
    }
  }
  return count;
}

}  // namespace

std::vector<int> direct_clique_search::greedy_clique_from(int p, std::vector<int>& scratch) {
  std::vector<int> clique{p};
  const int first = order_.later_count(p);
  scratch.resize(2 * static_cast<size_t>(first) + 2);
  int* candidates = scratch.data();
  int* next = candidates + first + 1;
  std::copy(order_.later_begin(p), order_.later_end(p), candidates);
  int count = first;
  while (count > 0) {
    const int q = candidates[0];
    clique.push_back(q);
    work_ += count + order_.later_count(q);
    count = intersect(candidates + 1, candidates + count, order_.later_begin(q), order_.later_end(q),
                      next);
    std::swap(candidates, next);
  }
  return clique;
}

void direct_clique_search::greedy_by_degeneracy() {
  const int n = order_.size();
  const int64_t stop = work_ + 2 * static_cast<int64_t>(order_.later.size()) + n;
  std::vector<int> scratch;
  for (int p = n - 1; p >= 0 && work_ < stop; --p) {
    const int room = order_.later_count(p) + 1;
    if (order_.core[p] + 1 <= floor_) break;
    if (room <= floor_) continue;
    std::vector<int> clique = greedy_clique_from(p, scratch);
    if (static_cast<int>(clique.size()) > floor_) take_clique_of_positions(clique);
  }
}

// Vertices (caller's numbers) adjacent to every member of `clique` but
// `out`, outside it, of core number large enough to join a larger clique.
std::vector<int> direct_clique_search::common_neighbours(const std::vector<int>& clique, int out) {
  int pivot = -1;
  for (int c : clique)
    if (c != out && (pivot < 0 || graph_.degree(c) < graph_.degree(pivot))) pivot = c;
  std::vector<int> common;
  if (pivot < 0) return common;
  const int needed = static_cast<int>(clique.size());
  for (const int* w = graph_.begin(pivot); w != graph_.end(pivot); ++w) {
    const int u = *w;
    if (u == out || order_.core[order_.position_of[u]] < needed) continue;
    bool all = true;
    for (int c : clique) {
      if (c == out || c == pivot) continue;
      work_ += 8;
      if (!std::binary_search(graph_.begin(c), graph_.end(c), u)) {
        all = false;
        break;
      }
    }
    if (all) common.push_back(u);
  }
  work_ += static_cast<int64_t>(graph_.degree(pivot));
  return common;
}

// A clique among `vertices` (caller's numbers), greedy by the order given.
std::vector<int> direct_clique_search::greedy_clique_among(const std::vector<int>& vertices) {
  std::vector<int> clique;
  for (int u : vertices) {
    bool fits = true;
    for (int c : clique) {
      work_ += 8;
      if (!std::binary_search(graph_.begin(c), graph_.end(c), u)) {
        fits = false;
        break;
      }
    }
    if (fits) clique.push_back(u);
  }
  return clique;
}

void direct_clique_search::improve_by_swaps() {
  const int64_t stop = work_ + 2 * static_cast<int64_t>(order_.later.size()) + order_.size();
  bool improved = true;
  while (improved && work_ < stop) {
    improved = false;
    const std::vector<int> clique = best_;
    for (int out : clique) {
      if (work_ >= stop) break;
      std::vector<int> common = common_neighbours(clique, out);
      if (common.size() < 2) continue;
      // Candidates of high core first: they are the likeliest to be
      // adjacent to each other.
      std::stable_sort(common.begin(), common.end(), [this](int a, int b) {
        return order_.position_of[a] > order_.position_of[b];
      });
      const std::vector<int> added = greedy_clique_among(common);
      if (added.size() < 2) continue;
      std::vector<int> larger;
      for (int c : clique)
        if (c != out) larger.push_back(c);
      larger.insert(larger.end(), added.begin(), added.end());
      best_ = larger;
      improved = true;
      break;
    }
  }
}
