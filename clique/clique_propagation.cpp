// Propagation over the colour classes of a node, for the failed-set
// reasoning, and the logs that undo it.
//
// Each class stands for the requirement that one of its members joins the
// clique. Fixing vertex u for class k satisfies k (it turns passive) and
// removes every still possible non-neighbour of u from its class; a class
// left with one possible member must take it (unit propagation), and a class
// left with none is a conflict. Every change is logged: vertices on
// fixed_log_, passive classes on passive_log_, one entry per decrement on
// reduced_log_, so that any suffix of the work is undone from saved fill
// counts.
//
// A class satisfied by fixing one of its vertices is passive, and its other
// members (all non-neighbours of that vertex) are never looked at while it
// is: every reader of a member's state asks for an active class first, and
// conflict analysis, walking such a class, would only meet members removed
// for the class itself. So a fix leaves them alone: they are left out of
// the fixed vertex's list, and a walk passes over members of classes
// satisfied that way. A class satisfied through an added node keeps its
// vertices in play.
//
// Room: a vertex is on the fixed log at most once, a class on the passive
// log at most once, and each decrement belongs to a removed vertex or to a
// class of a fixed added node's conflict set; the logs are sized to these
// counts, so the loops push without checks. A unit list is emptied before
// each propagation, which only decrements, so it never holds more entries
// than the decrement log.

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "clique/clique_solver.h"

// The decrement and unit logs hold one entry per vertex and one per class
// of every conflict set.
void clique_solver::reserve_logs(int more) {
  const size_t need = static_cast<size_t>(n_) + 2 + conflict_fill_ + more;
  if (reduced_log_.size() < need) reduced_log_.resize(std::max(need, 2 * reduced_log_.size()));
  if (new_units_.size() < need) new_units_.resize(std::max(need, 2 * new_units_.size()));
}

// The entries of node's restricted list a walk has to look at
// (walk_count_ of them), in list order. Whether an entry is possible
// follows no pattern a branch predictor could learn, so on a long list the
// possible ones are gathered first without a branch: every entry is
// written, and the count moves past the possible ones. The walks change the
// state of the entry at hand only, so the gathered entries are exactly the
// possible ones they would have met, and their own test of the state never
// fails. A short list is walked as it is: gathering it costs more than the
// mispredictions it saves.
const int* clique_solver::entries_to_walk(int node) {
  constexpr int kGatherFrom = 16;
  const int* x = restricted_pool_.data() + restricted_begin_[node];
  const int length = restricted_length_[node];
  if (length < kGatherFrom) {
    walk_count_ = length;
    return x;
  }
  const uint8_t* state = node_state_.data();
  int* out = walk_scratch_.data();
  int count = 0;
  for (const int* end = x + length; x != end; ++x) {
    out[count] = *x;
    count += state[*x] == 1;
  }
  walk_count_ = count;
  return out;
}

int clique_solver::fix_vertex(int node, int k) {
  fixed_log_[fixed_fill_++] = node;
  node_state_[node] = 2;
  node_reason_[node] = k;
  class_active_[k] = kSatisfiedByVertex;
  passive_log_[passive_fill_++] = k;
  if (restricted_stamp_[node] != cut_stamp_) build_restricted_list(node);
  work_ += restricted_length_[node];

  int* fixed = fixed_log_.data();
  int* reduced = reduced_log_.data();
  int* units = new_units_.data();
  int fixed_fill = fixed_fill_;
  int reduced_fill = reduced_fill_;
  int units_fill = new_units_fill_;
  uint8_t* state = node_state_.data();
  int* reason = node_reason_.data();
  const int* index = class_of_.data();
  const uint8_t* active = class_active_.data();
  int* size = class_size_.data();

  // Removes every still possible non-neighbour x from its class and counts
  // the class down; a class left with no possible member is the conflict.
  const int* entries = entries_to_walk(node);
  const int count = walk_count_;
  int conflict = -1;
  for (int i = 0; i < count; ++i) {
    const int v = entries[i];
    if (state[v] != 1) continue;
    const int c = index[v];
    const uint8_t status = active[c];
    if (status == kSatisfiedByVertex) continue;
    reason[v] = k;
    fixed[fixed_fill++] = v;
    state[v] = 0;
    if (status != 1) continue;
    const int left = --size[c];
    reduced[reduced_fill++] = c;
    if (left == 1) {
      units[units_fill++] = c;
    } else if (left == 0) {
      conflict = c;
      break;
    }
  }
  fixed_fill_ = fixed_fill;
  reduced_fill_ = reduced_fill;
  new_units_fill_ = units_fill;
  return conflict;
}

// True when fixing vertex `node` for class k would leave every other active
// class it touches with more than `keep` possible members. Such a fix
// creates no unit and no conflict, so a probe that only asks whether
// propagation from it conflicts, or what a look-ahead on classes of at most
// `keep` members finds, has its answer without making the fix and undoing
// it. The touched classes are left in quiet_classes_.
inline bool clique_solver::fix_is_quiet(int node, int k, int keep) {
  if (restricted_stamp_[node] != cut_stamp_) build_restricted_list(node);
  work_ += restricted_length_[node];
  if (quiet_stamp_ == INT_MAX) {
    std::fill(quiet_mark_.begin(), quiet_mark_.end(), 0);
    quiet_stamp_ = 0;
  }
  const int stamp = ++quiet_stamp_;
  const int* index = class_of_.data();
  const uint8_t* active = class_active_.data();
  int* mark = quiet_mark_.data();
  int* left = quiet_left_.data();
  const int* size = class_size_.data();
  int* touched = quiet_classes_.data();
  const uint8_t* state = node_state_.data();
  const int* entries = entries_to_walk(node);
  const int count = walk_count_;
  int fill = 0;
  for (int i = 0; i < count; ++i) {
    if (state[entries[i]] != 1) continue;
    const int c = index[entries[i]];
    if (c == k || active[c] != 1) continue;
    // First touch of c in this look: its count starts from the class size.
    // Chosen by a mask, as a branch on it would often be mispredicted.
    const int first = mark[c] != stamp;
    const int choose_size = -first;
    mark[c] = stamp;
    left[c] = ((size[c] & choose_size) | (left[c] & ~choose_size)) - 1;
    touched[fill] = c;
    fill += first;
    if (left[c] <= keep) return false;
  }
  quiet_fill_ = fill;
  return true;
}

// fix_is_quiet when it pays: its record counts tries and successes, halved
// every 1024 tries so that it follows the search. Whether the look is taken
// changes the work, never the result.
bool clique_solver::quiet_look(int which, int node, int k, int keep) {
  quiet_record& r = quiet_records_[which];
  // Now and then a try also when it does not pay, so that a change of pace
  // is seen.
  if (!worth_a_quiet_look(which) && (++r.skipped & 63) != 0) return false;
  const bool quiet = fix_is_quiet(node, k, keep);
  ++r.tries;
  r.hits += quiet;
  if (r.tries >= 1024) {
    r.tries /= 2;
    r.hits /= 2;
  }
  return quiet;
}

// The same for an added node, whose conflicts are listed instead of
// computed: it satisfies k and drops out of the other classes of its set.
int clique_solver::fix_added_node(int node, int k) {
  class_active_[k] = kSatisfiedByAddedNode;
  passive_log_[passive_fill_++] = k;
  node_reason_[node] = k;
  fixed_log_[fixed_fill_++] = node;
  node_state_[node] = 0;
  for (int i = added_node_set_[node]; conflict_sets_[i] != -1; ++i) {
    const int c = conflict_sets_[i];
    if (class_active_[c] != 1) continue;
    reduced_log_[reduced_fill_++] = c;
    if (--class_size_[c] == 1)
      new_units_[new_units_fill_++] = c;
    else if (class_size_[c] == 0)
      return c;
  }
  return -1;
}

// Every logged vertex becomes possible again, every logged class active,
// every logged decrement is given back. Reasons are left as they are: only
// conflict analysis reads one, of a removed vertex, and every removal sets
// it.
void clique_solver::undo_logs(const log_mark& mark) {
  uint8_t* state = node_state_.data();
  const int* fixed = fixed_log_.data();
  for (int i = fixed_fill_; i > mark.fixed;) state[fixed[--i]] = 1;
  fixed_fill_ = std::min(fixed_fill_, mark.fixed);
  uint8_t* active = class_active_.data();
  const int* passive = passive_log_.data();
  for (int i = passive_fill_; i > mark.passive;) active[passive[--i]] = 1;
  passive_fill_ = std::min(passive_fill_, mark.passive);
  int* size = class_size_.data();
  const int* reduced = reduced_log_.data();
  for (int i = reduced_fill_; i > mark.reduced;) ++size[reduced[--i]];
  reduced_fill_ = std::min(reduced_fill_, mark.reduced);
}

int clique_solver::first_possible_member(int k) const {
  const int* m = members(k);
  for (int i = 0, length = class_length_[k]; i < length; ++i)
    if (node_state_[m[i]] == 1) return m[i];
  return -1;
}

// Fixes the only possible member of an active class k. An active class with
// no possible member is already a conflict.
int clique_solver::fix_unit(int k) {
  const int x = first_possible_member(k);
  return x < 0 ? k : fix_member(x, k);
}

// Fixes x for k on fresh unit bookkeeping and propagates.
int clique_solver::fix_and_propagate(int x, int k) {
  new_units_fill_ = 0;
  const int conflict = fix_member(x, k);
  return conflict >= 0 ? conflict : propagate_units();
}

// Unit propagation over new_units_, which grows while it runs: classes that
// took part in a conflict first, then the others, each from the bottom.
// Returns an emptied class or -1.
int clique_solver::propagate_units() {
  for (int i = 0; i < new_units_fill_; ++i) {
    const int k = new_units_[i];
    if (class_active_[k] == 1 && class_used_[k] == 1) {
      const int conflict = fix_unit(k);
      if (conflict >= 0) return conflict;
    }
  }
  for (int i = 0; i < new_units_fill_; ++i) {
    const int k = new_units_[i];
    if (class_active_[k] == 1) {
      const int conflict = fix_unit(k);
      if (conflict >= 0) return conflict;
    }
  }
  return -1;
}

// Propagates from class k, which just dropped to one possible member.
int clique_solver::propagate_single(int k) {
  new_units_fill_ = 0;
  new_units_[new_units_fill_++] = k;
  return propagate_units();
}

// Removes member x of class k for the rest of a test, with no reason.
void clique_solver::remove_failed_member(int x, int k) {
  node_state_[x] = 0;
  node_reason_[x] = -3;
  fixed_log_[fixed_fill_++] = x;
  --class_size_[k];
  reduced_log_[reduced_fill_++] = k;
}

// Conflict analysis: starting from the emptied class k, follows the removal
// reasons of its removed members to the classes whose fixing removed them,
// and so on. The classes found are pushed on reasons_ and marked used.
void clique_solver::collect_conflict(int k) {
  const int start = reasons_fill_;
  auto push = [this](int c) {
    if (reasons_fill_ >= static_cast<int>(reasons_.size()))
      reasons_.resize(2 * reasons_.size() + 16);
    reasons_[reasons_fill_++] = c;
  };
  push(k);
  class_involved_[k] = 1;
  for (int i = start; i < reasons_fill_; ++i) {
    const int c = reasons_[i];
    for (int j = 0; j < class_length_[c]; ++j) {
      const int x = members(c)[j];
      if (node_state_[x] != 0 || node_reason_[x] == -3) continue;
      const int r = node_reason_[x];
      if (class_involved_[r]) continue;
      node_reason_[x] = -3;
      class_involved_[r] = 1;
      push(r);
    }
  }
  for (int i = start; i < reasons_fill_; ++i) {
    class_involved_[reasons_[i]] = 0;
    class_used_[reasons_[i]] = 1;
  }
}
