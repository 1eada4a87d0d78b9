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
// the clique by one; repeated while some member allows it (swap_once).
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

// One pass over the members' neighbour lists counts, for every vertex, its
// neighbours in the clique and the sum of their indices. A vertex outside
// the clique adjacent to all k members extends it; one adjacent to k - 1 of
// them can replace the member it misses, whose index the sum gives. Two
// such vertices for one member that are adjacent to each other make a
// clique one larger. Candidates must have core number k or more.
bool direct_clique_search::swap_once(std::vector<int>& count, std::vector<int64_t>& index_sum) {
  const std::vector<int> clique = best_;
  const int k = static_cast<int>(clique.size());
  std::vector<int> touched;
  for (int i = 0; i < k; ++i) {
    const int c = clique[i];
    for (const int* w = graph_.begin(c); w != graph_.end(c); ++w) {
      if (count[*w]++ == 0) touched.push_back(*w);
      index_sum[*w] += i;
    }
    work_ += static_cast<int64_t>(graph_.degree(c));
  }
  const int64_t all = static_cast<int64_t>(k) * (k - 1) / 2;
  std::vector<std::vector<int>> replacing(k + 1);  // slot k: extends the clique
  for (int u : touched) {
    if (order_.core[order_.position_of[u]] < k) continue;
    if (count[u] == k) replacing[k].push_back(u);
    else if (count[u] == k - 1 && !std::binary_search(clique.begin(), clique.end(), u))
      replacing[all - index_sum[u]].push_back(u);
  }
  for (int u : touched) {
    count[u] = 0;
    index_sum[u] = 0;
  }
  work_ += static_cast<int64_t>(touched.size());

  for (int out = k; out >= 0; --out) {
    std::vector<int>& candidates = replacing[out];
    const size_t needed = out == k ? 1 : 2;
    if (candidates.size() < needed) continue;
    // Candidates of high core first: they are the likeliest to be adjacent
    // to each other.
    std::sort(candidates.begin(), candidates.end(), [this](int a, int b) {
      return order_.position_of[a] > order_.position_of[b];
    });
    const std::vector<int> added = greedy_clique_among(candidates);
    if (added.size() < needed) continue;
    std::vector<int> larger;
    for (int i = 0; i < k; ++i)
      if (i != out) larger.push_back(clique[i]);
    larger.insert(larger.end(), added.begin(), added.end());
    std::sort(larger.begin(), larger.end());
    best_ = larger;
    return true;
  }
  return false;
}

void direct_clique_search::improve_by_swaps() {
  const int64_t stop = work_ + 2 * static_cast<int64_t>(order_.later.size()) + order_.size();
  std::vector<int> count(order_.size(), 0);
  std::vector<int64_t> index_sum(order_.size(), 0);
  std::sort(best_.begin(), best_.end());
  while (!best_.empty() && work_ < stop && swap_once(count, index_sum)) {
  }
}
