#include "solver/easy_parts.h"

namespace {

// Branch and bound over the vertices still free to join the set: a vertex
// with at most one free neighbour joins at once (some maximum set has it),
// any other free vertex of the largest degree is branched on, taken first.
// The depth is at most the number of vertices.
class mask_search {
 public:
  explicit mask_search(const std::vector<uint32_t>& neighbours) : neighbours_(neighbours) {}

  uint32_t run(uint32_t free) {
    search(free, 0);
    return best_;
  }

 private:
  void search(uint32_t free, uint32_t set) {
    if (__builtin_popcount(set) + __builtin_popcount(free) <= best_size_) return;
    if (free == 0) {
      best_ = set;
      best_size_ = __builtin_popcount(set);
      return;
    }
    int branch = -1, branch_degree = -1;
    for (uint32_t rest = free; rest; rest &= rest - 1) {
      const int v = __builtin_ctz(rest);
      const int degree = __builtin_popcount(neighbours_[v] & free);
      if (degree <= 1) {
        search(free & ~(neighbours_[v] | (uint32_t(1) << v)), set | (uint32_t(1) << v));
        return;
      }
      if (degree > branch_degree) {
        branch = v;
        branch_degree = degree;
      }
    }
    const uint32_t bit = uint32_t(1) << branch;
    search(free & ~(neighbours_[branch] | bit), set | bit);
    search(free & ~bit, set);
  }

  const std::vector<uint32_t>& neighbours_;
  uint32_t best_ = 0;
  int best_size_ = -1;
};

}  // namespace

uint32_t maximum_independent_mask(const std::vector<uint32_t>& neighbours) {
  const int n = static_cast<int>(neighbours.size());
  const uint32_t all = n == 32 ? ~uint32_t(0) : (uint32_t(1) << n) - 1;
  return mask_search(neighbours).run(all);
}
