/*
 * Runs conflict-driven clause learning with cliques as stored clauses and edges read from the
 * adjacency lists. The constructor fills the heap and the clique clauses; run then alternates
 * propagate with either a decision from the heap or, on a conflict, analyze, backtrack and an
 * asserted learnt clause. The trail ties these together: it is the queue propagate reads, the
 * order analyze walks backwards and the stack backtrack cuts. The search state sits in members and
 * is consistent between steps of run, so a call that ends undecided can be followed by one that
 * carries on.
 */
#include "solver/transversal_search.h"

#include <algorithm>


namespace {

// Conflicts before the n-th restart: 100 times the n-th term of the Luby
// sequence 1 1 2 1 1 2 4 1 1 2 ...
long long luby_conflicts(int n) {
  long long size = 1;
  int sequence = 0;
  while (size < n + 1) {
    sequence++;
    size = 2 * size + 1;
  }
  long long x = n;
  // Narrows to smaller blocks until n is the last place of one. For n = 3 the block of 7 shrinks
  // to 3 and then to 1, so sequence falls from 2 to 0 and the result is 100; n = 6 ends the block
  // of 7 and gives 400.
  while (size - 1 != x) {
    size = (size - 1) >> 1;
    sequence--;
    x = x % size;
  }
  return 100LL << sequence;
}

// Learnt clauses are thinned after 2000 conflicts, and then every 300 more
// conflicts than the time before.
const long long kFirstReduction = 2000;
const long long kReductionGrowth = 300;
const double kActivityDecay = 0.95;

}  // namespace

transversal_search::transversal_search(const std::vector<std::vector<int>>& adj,
                                       const std::vector<std::vector<int>>& cliques)
    : adj_(adj),
      n_(static_cast<int>(adj.size())),
      watches_(2 * adj.size()),
      value_(adj.size(), -1),
      level_(adj.size(), 0),
      reason_(adj.size()),
      activity_(adj.size(), 0),
      saved_phase_(adj.size(), 1),
      seen_(adj.size(), 0),
      heap_position_(adj.size(), -1),
      clique_size_(adj.size(), 0) {
  for (const std::vector<int>& clique : cliques)
    for (int v : clique) clique_size_[v] = static_cast<int>(clique.size());
  // Before any conflict, vertices of low degree are tried first among
  // those of one clique size, as a greedy independent set would take them.
  for (int v = 0; v < n_; ++v) activity_[v] = 1e-9 / (1.0 + static_cast<double>(adj_[v].size()));
  for (int v = 0; v < n_; ++v) heap_insert(v);
  conflicts_until_restart_ = luby_conflicts(0);
  for (const std::vector<int>& clique : cliques) {
    std::vector<int> literals;
    for (int v : clique) literals.push_back(in_set(v));
    add_clause(std::move(literals), false, 0);
  }
}

int transversal_search::value(int lit) const {
  const int v = value_[var(lit)];
  if (v < 0) return -1;
  return (lit & 1) ? 1 - v : v;
}

void transversal_search::add_clause(std::vector<int> literals, bool learnt, int lbd) {
  if (literals.empty()) {
    unsatisfiable_ = true;
    return;
  }
  if (literals.size() == 1) {
    // Only the cliques come here (a learnt unit is asserted by the caller).
    if (value(literals[0]) == 0)
      unsatisfiable_ = true;
    else if (value(literals[0]) < 0)
      assign(literals[0], {});
    return;
  }
  const int index = static_cast<int>(clauses_.size());
  // Positions 0 and 1 are the watched literals, each filed under its negation. A clause starting
  // with literals 0 and 2 (vertices 0 and 1 in the set) goes into lists 1 and 3, each entry with
  // the other watch as its blocker.
  watches_[literals[0] ^ 1].push_back({index, literals[1]});
  watches_[literals[1] ^ 1].push_back({index, literals[0]});
  clauses_.push_back(std::move(literals));
  deleted_.push_back(0);
  lbd_.push_back(lbd);
  if (learnt) learnt_indices_.push_back(index);
}

// The literal must be unassigned. Its level is the number of decisions open now, so a decision has
// to push its trail limit first; consequences wait until propagate reaches the entry.
void transversal_search::assign(int lit, antecedent reason) {
  const int v = var(lit);
  value_[v] = (lit & 1) ? 0 : 1;
  level_[v] = static_cast<int>(trail_limits_.size());
  reason_[v] = reason;
  trail_.push_back(lit);
  effort_++;
}

transversal_search::antecedent transversal_search::propagate() {
  while (propagated_ < trail_.size()) {
    const int lit = trail_[propagated_++];
    antecedent conflict;
    if (!(lit & 1)) conflict = propagate_edges(var(lit));
    if (conflict.kind == antecedent::kind::None) conflict = propagate_watches(lit);
    if (conflict.kind != antecedent::kind::None) {
      // The rest of the queue can be skipped: run either ends or backtracks below the current
      // level, which removes these entries.
      propagated_ = trail_.size();
      return conflict;
    }
  }
  return {};
}

// v has joined the set: its neighbours leave it.
transversal_search::antecedent transversal_search::propagate_edges(int v) {
  effort_ += static_cast<long long>(adj_[v].size());
  for (int u : adj_[v]) {
    if (value_[u] == 1) return {antecedent::kind::Edge, -1, u, v};
    if (value_[u] < 0) assign(out_of_set(u), {antecedent::kind::Edge, -1, u, v});
  }
  return {};
}

// `true_lit` has become true: the clauses watching its negation look for
// another watch, or become unit, or conflict.
transversal_search::antecedent transversal_search::propagate_watches(int true_lit) {
  std::vector<watch>& watching = watches_[true_lit];
  const int false_lit = true_lit ^ 1;
  size_t kept = 0, i = 0;
  effort_ += static_cast<long long>(watching.size());
  while (i < watching.size()) {
    const watch w = watching[i++];
    if (value(w.blocker) == 1) {
      watching[kept++] = w;
      continue;
    }
    std::vector<int>& c = clauses_[w.clause];
    // Puts the false watch in position 1, so a literal implied below stands at position 0, where
    // is_reason looks for it.
    if (c[0] == false_lit) std::swap(c[0], c[1]);
    const int other = c[0];
    if (other != w.blocker && value(other) == 1) {
      watching[kept++] = {w.clause, other};
      continue;
    }
    bool moved = false;
    effort_ += static_cast<long long>(c.size());
    for (size_t k = 2; k < c.size(); ++k) {
      if (value(c[k]) == 0) continue;
      std::swap(c[1], c[k]);
      // The new watch is not false, so this is never the list being walked, and the reference
      // `watching` stays valid.
      watches_[c[1] ^ 1].push_back({w.clause, other});
      moved = true;
      break;
    }
    if (moved) continue;
    // Every literal but `other` is false here: the clause is unit, or in conflict if `other` is
    // false too.
    watching[kept++] = {w.clause, other};
    // On a conflict the unvisited entries are copied back before returning; otherwise their
    // clauses would lose a watch.
    if (value(other) == 0) {
      while (i < watching.size()) watching[kept++] = watching[i++];
      watching.resize(kept);
      return {antecedent::kind::Clause, w.clause, -1, -1};
    }
    assign(other, {antecedent::kind::Clause, w.clause, -1, -1});
  }
  watching.resize(kept);
  return {};
}

// An edge's literals go to scratch_, which the next edge overwrites, so a caller must finish with
// one result before asking for another. A stored clause already has its implied literal first.
const std::vector<int>& transversal_search::literals_of(const antecedent& a, int implied) {
  if (a.kind == antecedent::kind::Clause) return clauses_[a.clause];
  scratch_.assign({out_of_set(a.u), out_of_set(a.v)});
  if (scratch_[1] == implied) std::swap(scratch_[0], scratch_[1]);
  return scratch_;
}

// Scaling all activities and the increment by one factor avoids overflow and leaves their ranking
// as it was. A bump can only move a vertex forward, so heap_up alone restores the heap.
void transversal_search::bump(int v) {
  activity_[v] += activity_increment_;
  if (activity_[v] > 1e100) {
    for (double& a : activity_) a *= 1e-100;
    activity_increment_ *= 1e-100;
  }
  if (heap_position_[v] >= 0) heap_up(heap_position_[v]);
}

// The first-unique-implication-point clause of `conflict`, with the
// asserting literal first and a literal of the backjump level second.
void transversal_search::analyze(const antecedent& conflict, std::vector<int>& learnt, int& backjump_level) {
  learnt.assign(1, -1);
  const int current = static_cast<int>(trail_limits_.size());
  int open = 0;  // literals of the current level still to resolve
  int implied = -1;
  antecedent reason = conflict;
  int index = static_cast<int>(trail_.size()) - 1;
  do {
    const std::vector<int>& c = literals_of(reason, implied);
    effort_ += static_cast<long long>(c.size());
    for (int q : c) {
      if (q == implied) continue;
      const int x = var(q);
      if (seen_[x] || level_[x] == 0) continue;
      seen_[x] = 1;
      bump(x);
      // Literals of the current level are only counted, to be resolved away; those of earlier
      // levels go into the clause and stay marked until minimize clears them.
      if (level_[x] >= current)
        open++;
      else
        learnt.push_back(q);
    }
    // Going back along the trail meets a literal before those that implied it, so a resolved
    // variable does not come back. When open reaches 0, the literal just met is the only one of
    // this level left.
    while (!seen_[var(trail_[index])]) {
      index--;
      effort_++;
    }
    implied = trail_[index--];
    reason = reason_[var(implied)];
    seen_[var(implied)] = 0;
    open--;
  } while (open > 0);
  learnt[0] = implied ^ 1;
  minimize(learnt);
  // The highest level among the other literals: with levels 7, 2, 5 and 3 the jump goes to 5,
  // where only the first literal is unassigned. A unit clause goes to level 0.
  backjump_level = 0;
  size_t highest = 1;
  for (size_t k = 1; k < learnt.size(); ++k)
    if (level_[var(learnt[k])] > backjump_level) {
      backjump_level = level_[var(learnt[k])];
      highest = k;
    }
  // The second watch must be among the last of the false literals to be freed; otherwise a later
  // backtrack could free another one while the watch stays false, and propagation could miss the
  // clause.
  if (learnt.size() > 1) std::swap(learnt[1], learnt[highest]);
  activity_increment_ /= kActivityDecay;
}

// Drops the literals whose reason consists of other literals of the clause
// (or of level 0): they follow from the rest. Clears the marks of analyze.
void transversal_search::minimize(std::vector<int>& learnt) {
  for (size_t k = 1; k < learnt.size(); ++k) seen_[var(learnt[k])] = 1;
  // Copied because dropped literals lose their place in learnt, but their marks still have to be
  // cleared.
  std::vector<int> marked(learnt.begin() + 1, learnt.end());
  size_t kept = 1;
  for (size_t k = 1; k < learnt.size(); ++k) {
    const int q = learnt[k];
    const antecedent reason = reason_[var(q)];
    bool needed = reason.kind == antecedent::kind::None;
    if (!needed) {
      // A dropped literal keeps its mark, so others may still rest on it. That is not circular, as
      // the other literals of a reason were assigned earlier.
      for (int t : literals_of(reason, q ^ 1)) {
        if (t == (q ^ 1)) continue;
        if (!seen_[var(t)] && level_[var(t)] > 0) {
          needed = true;
          break;
        }
      }
    }
    if (needed) learnt[kept++] = q;
  }
  learnt.resize(kept);
  for (int q : marked) seen_[var(q)] = 0;
}

int transversal_search::levels_spanned(const std::vector<int>& literals) {
  std::vector<int> levels;
  for (int q : literals) levels.push_back(level_[var(q)]);
  std::sort(levels.begin(), levels.end());
  return static_cast<int>(std::unique(levels.begin(), levels.end()) - levels.begin());
}

// Keeps the first `level` levels. With trail limits 0, 3, 7 and level 1, the trail is cut to 3
// entries and one limit stays.
void transversal_search::backtrack(int level) {
  if (static_cast<int>(trail_limits_.size()) <= level) return;
  effort_ += static_cast<long long>(trail_.size()) - trail_limits_[level];
  for (int i = static_cast<int>(trail_.size()) - 1; i >= trail_limits_[level]; --i) {
    const int v = var(trail_[i]);
    saved_phase_[v] = value_[v];
    value_[v] = -1;
    reason_[v] = {};
    // Popped variables must return to the heap, or pick_branching_literal would report a full
    // assignment too early.
    heap_insert(v);
  }
  trail_.resize(trail_limits_[level]);
  trail_limits_.resize(level);
  // The entries that remain were propagated before the first removed decision was made.
  propagated_ = trail_.size();
}

// Assigned vertices may linger in the heap and are dropped here. Every unassigned one is in it, so
// -1 means that all are assigned. Saved phases start at 1, so a vertex is first tried in the set.
int transversal_search::pick_branching_literal() {
  while (!heap_.empty()) {
    effort_++;
    const int v = heap_pop();
    if (value_[v] < 0) return saved_phase_[v] ? in_set(v) : out_of_set(v);
  }
  return -1;
}

// A restart keeps the decisions it would take again at once: those on
// variables that come before the next one to be decided.
void transversal_search::restart() {
  while (!heap_.empty() && value_[heap_[0]] >= 0) heap_pop();
  if (heap_.empty()) return;
  const int next = heap_[0];
  int kept = 0;
  const int levels = static_cast<int>(trail_limits_.size());
  while (kept < levels && heap_before(var(trail_[trail_limits_[kept]]), next)) kept++;
  backtrack(kept);
}

// The clause must not be deleted, since its first literal is read; an implied literal stays there
// while the clause is its reason.
bool transversal_search::is_reason(int clause) const {
  const int v = var(clauses_[clause][0]);
  const antecedent& r = reason_[v];
  return r.kind == antecedent::kind::Clause && r.clause == clause && value(clauses_[clause][0]) == 1;
}

// Deletes the worse half of the learnt clauses (most levels spanned),
// keeping those that span two levels or fewer and those that are reasons.
void transversal_search::reduce_learnt_clauses() {
  std::vector<int> live;
  for (int index : learnt_indices_)
    if (!deleted_[index]) live.push_back(index);
  std::sort(live.begin(), live.end(), [&](int a, int b) { return lbd_[a] != lbd_[b] ? lbd_[a] > lbd_[b] : a < b; });
  for (size_t i = 0; i < live.size() / 2; ++i) {
    const int index = live[i];
    if (lbd_[index] <= 2 || is_reason(index)) continue;
    deleted_[index] = 1;
    std::vector<int>().swap(clauses_[index]);
  }
  learnt_indices_.clear();
  for (int index : live)
    if (!deleted_[index]) learnt_indices_.push_back(index);
  // Has to happen before the next propagation, which would read the first literals of an emptied
  // clause.
  for (std::vector<watch>& watching : watches_)
    watching.erase(std::remove_if(watching.begin(), watching.end(), [&](const watch& w) { return deleted_[w.clause]; }),
                   watching.end());
}

void transversal_search::record_set() {
  set_.clear();
  for (int v = 0; v < n_; ++v)
    if (value_[v] == 1) set_.push_back(v);
}

transversal_search::outcome transversal_search::run(long long effort) {
  if (unsatisfiable_) return outcome::impossible;
  if (!set_.empty() || n_ == 0) return outcome::found;
  const long long end = effort_ + effort;
  std::vector<int> learnt;
  for (long long steps = 0;; ++steps) {
    if (effort_ >= end) return outcome::undecided;
    if ((steps & 1023) == 1023 && stop_requested(this->stop)) return outcome::undecided;
    const antecedent conflict = propagate();
    if (conflict.kind != antecedent::kind::None) {
      conflicts_++;
      if (trail_limits_.empty()) {
        unsatisfiable_ = true;
        return outcome::impossible;
      }
      int backjump_level = 0;
      analyze(conflict, learnt, backjump_level);
      const int lbd = levels_spanned(learnt);
      // Backtracking comes first: it frees the asserting literal and leaves the others false, so
      // the new clause implies it at the backjump level.
      backtrack(backjump_level);
      if (learnt.size() == 1) {
        assign(learnt[0], {});
      } else {
        const int asserting = learnt[0];
        add_clause(learnt, true, lbd);
        assign(asserting, {antecedent::kind::Clause, static_cast<int>(clauses_.size()) - 1, -1, -1});
      }
      if (--conflicts_until_restart_ <= 0) {
        restart();
        conflicts_until_restart_ = luby_conflicts(++restarts_);
      }
      if (conflicts_ >= next_reduction_) {
        // The first reduction comes at 2000 conflicts, the next at 2000 + 2000 + 300 = 4300, and
        // the one after at 6900.
        next_reduction_ = conflicts_ + kFirstReduction + kReductionGrowth * ++reductions_;
        reduce_learnt_clauses();
      }
      continue;
    }
    const int lit = pick_branching_literal();
    if (lit < 0) {
      record_set();
      return outcome::found;
    }
    trail_limits_.push_back(static_cast<int>(trail_.size()));
    assign(lit, {});
  }
}

void transversal_search::heap_insert(int v) {
  if (heap_position_[v] >= 0) return;
  heap_.push_back(v);
  heap_position_[v] = static_cast<int>(heap_.size()) - 1;
  heap_up(heap_position_[v]);
}

// The heap must not be empty. With a single entry, `last` is `top` itself and its position has to
// stay -1.
int transversal_search::heap_pop() {
  const int top = heap_[0];
  heap_position_[top] = -1;
  const int last = heap_.back();
  heap_.pop_back();
  if (!heap_.empty()) {
    heap_[0] = last;
    heap_position_[last] = 0;
    heap_down(0);
  }
  return top;
}

void transversal_search::heap_up(int i) {
  const int x = heap_[i];
  while (i > 0) {
    const int parent = (i - 1) / 2;
    if (!heap_before(x, heap_[parent])) break;
    heap_[i] = heap_[parent];
    heap_position_[heap_[i]] = i;
    i = parent;
  }
  heap_[i] = x;
  heap_position_[x] = i;
}

void transversal_search::heap_down(int i) {
  const int x = heap_[i];
  const int size = static_cast<int>(heap_.size());
  while (true) {
    int child = 2 * i + 1;
    if (child >= size) break;
    if (child + 1 < size && heap_before(heap_[child + 1], heap_[child])) child++;
    if (!heap_before(heap_[child], x)) break;
    heap_[i] = heap_[child];
    heap_position_[heap_[i]] = i;
    i = child;
  }
  heap_[i] = x;
  heap_position_[x] = i;
}
