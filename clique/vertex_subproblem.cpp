// The subproblem of one vertex p in a search by vertex: the cliques whose
// earliest vertex is p, found among p's later neighbours.
//
// To beat the best size b, a clique through p needs b of them, each
// adjacent to b - 1 of the others. So the subproblem is dropped when p has
// fewer than b later neighbours; otherwise its rows of bits are loaded,
// vertices of fewer than b - 1 neighbours inside it are peeled away (again
// and again, as each removal lowers other degrees), and a greedy colouring
// of what is left must need at least b colours. Most subproblems of a
// sparse graph end at one of these three tests; the few left go to the
// clique solver.
//
// The rows are loaded from the later-neighbour lists alone: of two
// neighbours of p, the earlier one lists the later one, and a merge of its
// list with the subproblem's finds them.

#include <algorithm>

#include "clique/direct_clique_search.h"

void direct_clique_search::load_subproblem(int p) {
  const int count = order_.later_count(p);
  sub_vertices_.assign(order_.later_begin(p), order_.later_end(p));
  sub_rows_.assign(count, count);
  work_ += static_cast<int64_t>(count) * sub_rows_.words();
  const int* vertices = sub_vertices_.data();
  for (int i = 0; i < count; ++i) {
    // The later neighbours of vertex i and the subproblem's vertices after
    // it, both increasing: a merge finds the edges of i to later ones.
    const int* r = order_.later_begin(vertices[i]);
    const int* r_end = order_.later_end(vertices[i]);
    uint64_t* row = sub_rows_.row(i);
    for (int j = i + 1; j < count && r != r_end;) {
      if (*r < vertices[j]) {
        ++r;
      } else if (vertices[j] < *r) {
        ++j;
      } else {
        set_bit(row, j);
        set_bit(sub_rows_.row(j), i);
        ++r;
        ++j;
      }
    }
    work_ += order_.later_count(vertices[i]) + count - i;
  }
}

// Keeps in alive_ the vertices with at least `degree` neighbours among the
// vertices kept.
void direct_clique_search::peel_below(int degree) {
  const int count = static_cast<int>(sub_vertices_.size());
  const int words = sub_rows_.words();
  alive_.assign(words, 0);
  if (count > 0) set_bits_through(alive_.data(), words, count - 1);
  alive_count_ = count;
  if (degree <= 0) return;
  std::vector<int> left(count), removed;
  for (int i = 0; i < count; ++i) {
    const uint64_t* row = sub_rows_.row(i);
    int d = 0;
    for (int w = 0; w < words; ++w) d += __builtin_popcountll(row[w]);
    left[i] = d;
    if (d < degree) {
      clear_bit(alive_.data(), i);
      removed.push_back(i);
    }
  }
  work_ += static_cast<int64_t>(count) * words;
  for (size_t k = 0; k < removed.size(); ++k) {
    const uint64_t* row = sub_rows_.row(removed[k]);
    for (int w = 0; w < words; ++w)
      for (uint64_t bits = row[w] & alive_[w]; bits != 0; bits &= bits - 1) {
        const int j = w * 64 + __builtin_ctzll(bits);
        if (--left[j] < degree) {
          clear_bit(alive_.data(), j);
          removed.push_back(j);
        }
      }
    work_ += words;
  }
  alive_count_ = count - static_cast<int>(removed.size());
}

// Colours of a greedy colouring of the kept vertices, class by class: each
// class takes the first uncoloured vertex and every later one adjacent to
// none of its members. Stops counting at floor_, the only question being
// whether fewer colours suffice.
int direct_clique_search::greedy_colour_count() {
  const int words = sub_rows_.words();
  std::vector<uint64_t> uncoloured(alive_), open(words);
  int colours = 0;
  for (int first = 0; colours < floor_; ++colours) {
    while (first < words && uncoloured[first] == 0) ++first;
    if (first == words) break;
    std::copy(uncoloured.begin() + first, uncoloured.end(), open.begin() + first);
    for (int w = first; w < words; ++w)
      while (open[w] != 0) {
        const int v = w * 64 + __builtin_ctzll(open[w]);
        clear_bit(uncoloured.data(), v);
        open[w] &= open[w] - 1;
        const uint64_t* row = sub_rows_.row(v);
        for (int x = w; x < words; ++x) open[x] &= ~row[x];
      }
    work_ += words;
  }
  return colours;
}

bool direct_clique_search::subproblem_may_beat(int p) {
  if (order_.later_count(p) < floor_) return false;
  load_subproblem(p);
  peel_below(floor_ - 1);
  if (alive_count_ < floor_) return false;
  return greedy_colour_count() >= floor_;
}

// The kept vertices as the clique solver's lists, numbered by increasing
// local index; each edge listed at its earlier end. solver_positions_ maps
// the solver's numbers back to positions.
std::vector<std::vector<int>> direct_clique_search::alive_lists() {
  const int count = static_cast<int>(sub_vertices_.size());
  const int words = sub_rows_.words();
  std::vector<int> number(count, -1);
  solver_positions_.clear();
  for (int i = 0; i < count; ++i)
    if (bit_is_set(alive_.data(), i)) {
      number[i] = static_cast<int>(solver_positions_.size());
      solver_positions_.push_back(sub_vertices_[i]);
    }
  std::vector<std::vector<int>> lists(solver_positions_.size());
  for (int i = 0; i < count; ++i) {
    if (number[i] < 0) continue;
    const uint64_t* row = sub_rows_.row(i);
    std::vector<int>& list = lists[number[i]];
    for (int w = i / 64; w < words; ++w)
      for (uint64_t bits = row[w] & alive_[w]; bits != 0; bits &= bits - 1) {
        const int j = w * 64 + __builtin_ctzll(bits);
        if (j > i) list.push_back(number[j]);
      }
    work_ += words;
  }
  return lists;
}
