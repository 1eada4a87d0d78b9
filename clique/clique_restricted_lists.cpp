// Non-neighbours of a fixed vertex, restricted to the segment of the
// current failed-set cut, in the order fixing visits them.
//
// Only segment vertices can be possible during a cut, so a walk of the
// restricted list meets the same possible vertices in the same order as a
// walk of the whole non-neighbour list (or of the whole segment), and a
// vertex fixed again and again in the probes of one cut pays for its whole
// list only once. Lists are built on first use and live in restricted_pool_
// until the next cut starts. Members of the vertex's own class are left out
// (see clique_propagation.cpp).
//
// The order: down the segment when the vertex's non-neighbour list is long
// compared with the segment, else the order of the non-neighbour lists,
// which all follow one order of the vertices. Two bit layouts make the
// builds cheap without changing a list: after the renumbering, segments
// hold their vertices by increasing number, so down the segment is down
// the bits of the segment's row; and where lists are long, each list is
// also a row of bits over list positions (rank rows), ANDed with the
// segment's row in that space.

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "clique/clique_solver.h"

// Rows pay when the lists are longer on average than a row has words.
void clique_solver::build_rank_rows() {
  rank_rows_stale_ = false;
  const int count = static_cast<int>(list_order_.size());
  const int words = (count + 63) / 64;
  int64_t total = 0;
  for (int v : list_order_) total += cur_other_end_[v] - cur_other_begin_[v];
  use_rank_rows_ = count > 0 && total > static_cast<int64_t>(count) * words;
  if (!use_rank_rows_) return;
  for (int i = 0; i < count; ++i) {
    rank_of_[list_order_[i]] = i;
    vertex_of_rank_[i] = list_order_[i];
  }
  rank_rows_.assign(n_ + 1, count);
  for (int v : list_order_) {
    uint64_t* row = rank_rows_.row(v);
    for (int i = cur_other_begin_[v]; i < cur_other_end_[v]; ++i)
      set_bit(row, rank_of_[cur_others_[i]]);
  }
  segment_rank_bits_.assign(words, 0);
}

void clique_solver::start_cut_lists(int begin, int top) {
  if (cut_stamp_ == INT_MAX) {
    std::fill(segment_mark_.begin(), segment_mark_.end(), 0);
    std::fill(restricted_stamp_.begin(), restricted_stamp_.end(), 0);
    std::fill(member_stamp_.begin(), member_stamp_.end(), 0);
    cut_stamp_ = 0;
  }
  ++cut_stamp_;
  restricted_fill_ = 0;
  const int* cand = cand_.data();
  int* mark = segment_mark_.data();
  for (int p = top; p >= begin; --p) mark[std::abs(cand[p])] = cut_stamp_;
  if (segments_by_number_) {
    segment_bits_.assign(adjacent_.words(), 0);
    for (int p = top; p >= begin; --p) set_bit(segment_bits_.data(), std::abs(cand[p]));
  }
  if (rank_rows_stale_) build_rank_rows();
  if (use_rank_rows_) {
    std::fill(segment_rank_bits_.begin(), segment_rank_bits_.end(), 0);
    for (int p = top; p >= begin; --p)
      set_bit(segment_rank_bits_.data(), rank_of_[std::abs(cand[p])]);
  }
}

// Builds the restricted list of `node` in the order its fixing visits them:
// down the segment when its non-neighbour list is long compared with the
// segment, else in list order.
int clique_solver::build_restricted_list(int node) {
  const int start = restricted_fill_;
  const bool down_the_segment = cur_none_degree_[node] > 2 * candidates_;
  const int most = down_the_segment ? cand_fill_ - 1 - rollback_point_
                                    : cur_none_degree_[node];
  const size_t room = static_cast<size_t>(start) + std::max(most, 0) + 1;
  if (restricted_pool_.size() < room)
    restricted_pool_.resize(std::max(room, 2 * restricted_pool_.size()));
  int* out = restricted_pool_.data() + start;
  int length = 0;
  const int own = class_of_[node];
  const int* index = class_of_.data();
  const int* joined = member_stamp_.data();
  const int stamp = cut_stamp_;
  auto keep = [&](int x) { return (joined[x] != stamp) | (index[x] != own); };
  if (down_the_segment && segments_by_number_) {
    // Segments hold their vertices by increasing number: down the segment
    // is down the bits.
    const uint64_t* row = adjacent_.row(node);
    const uint64_t* inside = segment_bits_.data();
    for (int w = adjacent_.words() - 1; w >= 0; --w)
      for (uint64_t bits = inside[w] & ~row[w]; bits != 0;) {
        const int high = 63 - __builtin_clzll(bits);
        bits &= ~(uint64_t(1) << high);
        const int x = w * 64 + high;
        if (x != node && keep(x)) out[length++] = x;
      }
  } else if (down_the_segment) {
    const int* cand = cand_.data();
    const uint64_t* row = adjacent_.row(node);
    for (int p = cand_fill_ - 2; cand[p] != 0; --p) {
      const int x = std::abs(cand[p]);
      if (!bit_is_set(row, x) && x != node && keep(x)) out[length++] = x;
    }
  } else if (use_rank_rows_) {
    const uint64_t* row = rank_rows_.row(node);
    const uint64_t* inside = segment_rank_bits_.data();
    const int* vertex = vertex_of_rank_.data();
    for (int w = 0, words = static_cast<int>(segment_rank_bits_.size()); w < words; ++w)
      for (uint64_t bits = inside[w] & row[w]; bits != 0; bits &= bits - 1) {
        const int x = vertex[w * 64 + __builtin_ctzll(bits)];
        out[length] = x;
        length += keep(x);
      }
  } else {
    const int* mark = segment_mark_.data();
    for (int i = cur_other_begin_[node]; i < cur_other_end_[node]; ++i) {
      const int x = cur_others_[i];
      if (mark[x] == stamp && keep(x)) out[length++] = x;
    }
  }
  out[length] = -1;
  restricted_fill_ = start + length + 1;
  restricted_stamp_[node] = cut_stamp_;
  restricted_begin_[node] = start;
  restricted_length_[node] = length;
  work_ += length;
  return length;
}
