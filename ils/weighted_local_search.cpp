/*
 * Searches for a heavy independent set by forcing vertices in and repairing the result with
 * improving moves. All changes go through insert and drop, which keep the set's weight, tight_ and
 * around_ current and write the log; drop also queues the neighbours that may now have a move.
 * local_search works the queue off, and run then keeps the result or has undo_iteration play the
 * log backwards.
 */
#include "ils/weighted_local_search.h"

#include <algorithm>
#include <limits>
#include <numeric>


weighted_local_search::weighted_local_search(const std::vector<std::vector<int>>& adj,
                                             const vertex_weights& weights, uint32_t seed)
    : adj_(adj),
      weight_(weights),
      rng_(seed),
      in_(adj.size(), false),
      tight_(adj.size(), 0),
      around_(adj.size(), 0),
      queued_(adj.size(), false),
      tabu_(adj.size(), -1),
      mark_(adj.size(), 0) {
  // A greedy start: heavy vertices of low degree first.
  std::vector<int> order(adj.size());
  std::iota(order.begin(), order.end(), 0);
  // Orders by weight / (degree + 1), cross-multiplied to avoid division. Weight 5 with one
  // neighbour (2.5) precedes weight 6 with two (2): 5 * 3 = 15 > 6 * 2 = 12. Ties keep index
  // order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return static_cast<long double>(weight_[a]) * (adj_[b].size() + 1) >
           static_cast<long double>(weight_[b]) * (adj_[a].size() + 1);
  });
  for (int v : order)
    if (tight_[v] == 0) insert(v);
  local_search();
  note_best();
}

void weighted_local_search::insert(int v) {
  in_[v] = true;
  weight_in_ += weight_[v];
  for (int u : adj_[v]) {
    ++tight_[u];
    around_[u] += weight_[v];
  }
  // The offset gives vertex 0 a sign too.
  if (logging_) log_.push_back(v + 1);
}

void weighted_local_search::drop(int v) {
  in_[v] = false;
  weight_in_ -= weight_[v];
  for (int u : adj_[v]) {
    --tight_[u];
    around_[u] -= weight_[v];
    if (!queued_[u]) {
      queued_[u] = true;
      queue_.push_back(u);
    }
  }
  if (logging_) log_.push_back(-(v + 1));
}

// v must be outside the set, or insert would count it twice.
void weighted_local_search::force(int v) {
  for (int u : adj_[v])
    if (in_[u]) drop(u);
  insert(v);
}

bool weighted_local_search::improve_by_insertion(int v) {
  // Demanding a strict gain makes the weight rise with every move, so the local search ends. Tabu
  // marks expire by themselves when iteration_ advances.
  if (in_[v] || weight_[v] <= around_[v] || tabu_[v] == iteration_) return false;
  force(v);
  return true;
}

bool weighted_local_search::improve_by_exchange(int u) {
  std::vector<int> free;
  int64_t available = 0;
  for (int x : adj_[u])
    if (!in_[x] && tight_[x] == 1 && tabu_[x] != iteration_) {
      free.push_back(x);
      available += weight_[x];
    }
  // The sum is an upper bound on the gain, so hopeless cases stop before the sort.
  if (available <= weight_[u]) return false;
  std::stable_sort(free.begin(), free.end(), [&](int a, int b) { return weight_[a] > weight_[b]; });
  if (++stamp_ == std::numeric_limits<int>::max()) {
    std::fill(mark_.begin(), mark_.end(), 0);
    stamp_ = 1;
  }
  std::vector<int> chosen;
  int64_t gained = 0;
  // With u of weight 5 and candidates a = 4, b = 3, c = 3, where a and b are adjacent, a marks b,
  // c joins a, and 7 > 5 makes the exchange.
  for (int x : free) {
    if (mark_[x] == stamp_) continue;
    chosen.push_back(x);
    gained += weight_[x];
    for (int y : adj_[x]) mark_[y] = stamp_;
  }
  if (gained <= weight_[u]) return false;
  drop(u);
  for (int x : chosen) insert(x);
  return true;
}

void weighted_local_search::examine(int v) {
  if (in_[v]) {
    improve_by_exchange(v);
    return;
  }
  if (improve_by_insertion(v)) return;
  // The exchange may put other neighbours of v into the set, hence the break right after it.
  if (tight_[v] == 1)
    for (int u : adj_[v])
      if (in_[u]) {
        improve_by_exchange(u);
        break;
      }
}

void weighted_local_search::local_search() {
  while (!queue_.empty()) {
    const int v = queue_.back();
    queue_.pop_back();
    // Cleared before examining, so that moves made there can queue v again.
    queued_[v] = false;
    examine(v);
  }
}

void weighted_local_search::undo_iteration() {
  // Otherwise the reversing calls would refill the log and the loop would not end.
  logging_ = false;
  while (!log_.empty()) {
    const int entry = log_.back();
    log_.pop_back();
    if (entry > 0) drop(entry - 1);
    else insert(-entry - 1);
  }
  for (int v : queue_) queued_[v] = false;
  queue_.clear();
}

void weighted_local_search::note_best() {
  if (weight_in_ <= best_weight_) return;
  best_weight_ = weight_in_;
  best_ = in_;
  last_best_ = iteration_;
}



void weighted_local_search::start_from(const std::vector<bool>& set) {
  for (int v = 0; v < static_cast<int>(in_.size()); ++v)
    if (in_[v] && !set[v]) drop(v);
  // Extra vertices are already gone, so with an independent set force evicts nothing.
  for (int v = 0; v < static_cast<int>(in_.size()); ++v)
    if (!in_[v] && set[v]) force(v);
  for (int v = 0; v < static_cast<int>(in_.size()); ++v)
    if (!queued_[v]) {
      queued_[v] = true;
      queue_.push_back(v);
    }
  local_search();
  note_best();
}

void weighted_local_search::run(long long iterations) {
  const int n = static_cast<int>(in_.size());
  if (n == 0) return;
  for (long long i = 0; i < iterations; ++i) {
    if (i % 256 == 0 && stop_requested(stop)) return;
    ++iteration_;
    if (iteration_ - last_best_ > 4LL * n + 1000) {
      start_from(best_);
      // Restarts the count even without a new best; otherwise every following iteration would jump
      // back.
      last_best_ = iteration_;
    }
    const int64_t before = weight_in_;
    log_.clear();
    logging_ = true;
    // One vertex, or more at odds 1/2, 1/4, ...
    for (int forced = 0; forced == 0 || (forced < 4 && (rng_() & 1)); ++forced) {
      int v = static_cast<int>(rng_() % n);
      for (int tries = 0; tries < 8 && in_[v]; ++tries) v = static_cast<int>(rng_() % n);
      if (in_[v]) continue;
      // Marked before force, which clears the in_ flags this test reads.
      for (int u : adj_[v])
        if (in_[u]) tabu_[u] = iteration_;
      force(v);
      // force queues v only through a neighbour it drops, so a v without set neighbours is added
      // here.
      if (!queued_[v]) {
        queued_[v] = true;
        queue_.push_back(v);
      }
    }
    local_search();
    logging_ = false;
    if (weight_in_ < before) undo_iteration();
    else note_best();
  }
}
