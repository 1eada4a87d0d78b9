/*
 * Keeps a vertex set that shrinks by one each time it covers every edge, and repairs it by
 * weighted exchanges in between. run() drives the search: it records a complete cover and drops a
 * vertex, or calls exchange() while edges are open. Every change of side goes through add() and
 * remove(), which update scores, the open edge list, eligibility and the change log together, so
 * the choosing methods read current values without a recount. A start must come first, from
 * start_from() or the greedy cover that run() builds, because both lists and the scores are set up
 * there.
 */
#include "solver/edge_weighting_search.h"

#include <algorithm>
#include <stdexcept>

#include "support/uniform_draw.h"
#include "support/stop_token.h"

namespace {

// Weights shrink to this fraction when their mean passes half the number of
// vertices.
const double kForgetting = 0.3;
const double kMeanWeightLimitPerVertex = 0.5;

// Covers of more vertices than this choose the leaving vertex among
// kLeavingSamples random ones (with repetition).
const int kFullScanCover = 4096;
const int kLeavingSamples = 50;

// An interrupt is looked for after this many steps.
const long long kInterruptCheckSteps = 1024;

}  // namespace

// Flattens the lists into one array, where the incidences of v lie from offsets_[v] up to
// offsets_[v + 1]. For the path 0-1-2 the offsets are 0, 1, 3, 4, and the edges are 0 = (0, 1) and
// 1 = (1, 2).
edge_weighting_search::edge_weighting_search(const std::vector<std::vector<int>>& adj, uint32_t seed,
                                             bool check_every_move)
    : n_(static_cast<int>(adj.size())), random_(seed), check_every_move_(check_every_move) {
  offsets_.assign(n_ + 1, 0);
  for (int v = 0; v < n_; ++v) offsets_[v + 1] = offsets_[v] + static_cast<int>(adj[v].size());
  incidences_.resize(offsets_[n_]);
  std::vector<int> filled(offsets_.begin(), offsets_.end() - 1);
  for (int v = 0; v < n_; ++v)
    for (int u : adj[v]) {
      // Each edge appears in both lists; it gets its number only at the smaller end, and is then
      // entered for both ends under that one number.
      if (u < v) continue;
      const int e = static_cast<int>(edge_ends_.size() / 2);
      edge_ends_.push_back(v);
      edge_ends_.push_back(u);
      incidences_[filled[v]++] = {u, e};
      incidences_[filled[u]++] = {v, e};
    }
  const size_t m = edge_ends_.size() / 2;
  in_cover_.assign(n_, 0);
  cover_position_.assign(n_, -1);
  uncovered_position_.assign(m, -1);
  weight_.assign(m, 1);
  uncovered_since_.assign(m, 0);
  total_weight_ = static_cast<long long>(m);
  score_.assign(n_, 0);
  open_base_.assign(n_, 0);
  open_edges_.assign(n_, 0);
  may_enter_.assign(n_, 1);
  changed_at_.assign(n_, 0);
  // Until a start is made the best cover is the whole vertex set, which covers any graph.
  best_size_ = n_;
  best_in_cover_.assign(n_, 1);
  logged_.assign(n_, 0);
}

uint32_t edge_weighting_search::draw(uint32_t bound) { return uniform_draw(random_, bound); }

int edge_weighting_search::leaving_candidates(int cover_size) {
  return cover_size > kFullScanCover ? kLeavingSamples : cover_size;
}

// Measured on the public PACE instances and on random sparse graphs: about
// a nanosecond per vertex of a scan of the whole cover, thirty per sample
// (a cache miss each) and four per list entry. The cover has between half
// the graph (on a kernel, which the reductions leave without a smaller one)
// and all of it.
double edge_weighting_search::microseconds_per_step(const std::vector<std::vector<int>>& adj) {
  long long entries = 0;
  for (const auto& list : adj) entries += static_cast<long long>(list.size());
  const int vertices = static_cast<int>(adj.size());
  const double mean_degree = vertices == 0 ? 0 : static_cast<double>(entries) / vertices;
  const double choice = vertices / 2 > kFullScanCover ? 0.03 * kLeavingSamples
                                                      : 0.001 * std::min(vertices, kFullScanCover);
  return 0.05 + choice + 0.004 * mean_degree;
}

// Every edge not yet covered takes its end of higher degree; then vertices
// whose every neighbour is in the cover leave it, as long as there are any.
void edge_weighting_search::greedy_cover() {
  std::vector<int> values(n_, 0);
  for (size_t e = 0; e < edge_ends_.size() / 2; ++e) {
    const int a = edge_ends_[2 * e], b = edge_ends_[2 * e + 1];
    if (values[a] || values[b]) continue;
    const int degree_a = offsets_[a + 1] - offsets_[a], degree_b = offsets_[b + 1] - offsets_[b];
    values[degree_a >= degree_b ? a : b] = 1;
  }
  start_from(values);
  // A score of 0 means that no edge relies on v alone, as weights are at least 1. One pass is
  // enough: a removal only lowers the scores of neighbours, so a vertex passed over cannot become
  // removable later.
  for (int v = 0; v < n_; ++v)
    if (in_cover_[v] && score_[v] == 0) remove(v);
  record_best();
}

// Replaces the best cover too, even if the new start is larger, so a caller who still wants the
// earlier one must read it first. The check comes before any change, so a rejected start leaves
// the search as it was.
void edge_weighting_search::start_from(const std::vector<int>& values) {
  bool cover = values.size() == static_cast<size_t>(n_);
  for (size_t e = 0; cover && e < edge_ends_.size() / 2; ++e)
    cover = values[edge_ends_[2 * e]] || values[edge_ends_[2 * e + 1]];
  if (!cover) throw std::invalid_argument("edge_weighting_search: the start is not a cover of the graph");
  started_ = true;
  entered_last_ = -1;
  cover_.clear();
  for (int v = 0; v < n_; ++v) {
    in_cover_[v] = values[v] ? 1 : 0;
    cover_position_[v] = -1;
    if (in_cover_[v]) {
      cover_position_[v] = static_cast<int>(cover_.size());
      cover_.push_back(v);
    }
    may_enter_[v] = 1;
  }
  // Raisings gained while open exist only as a difference to uncovered_since_; they must be
  // written into weight_ before the list is emptied, or the learnt weight would be lost.
  for (int e : uncovered_) {
    weight_[e] = current_weight(e);
    uncovered_position_[e] = -1;
  }
  uncovered_.clear();
  recount_scores();
  for (int v : changed_since_best_) logged_[v] = 0;
  changed_since_best_.clear();
  best_in_cover_ = in_cover_;
  best_size_ = static_cast<int>(cover_.size());
  if (check_every_move_) check_state();
}

// The weights of the uncovered edges must be current (see current_weight).
void edge_weighting_search::recount_scores() {
  std::fill(score_.begin(), score_.end(), 0);
  std::fill(open_base_.begin(), open_base_.end(), 0);
  std::fill(open_edges_.begin(), open_edges_.end(), 0);
  for (size_t e = 0; e < edge_ends_.size() / 2; ++e) {
    const int a = edge_ends_[2 * e], b = edge_ends_[2 * e + 1];
    if (in_cover_[a] && in_cover_[b]) continue;
    if (in_cover_[a]) {
      score_[a] -= weight_[e];
    } else if (in_cover_[b]) {
      score_[b] -= weight_[e];
    } else {
      uncovered_since_[e] = raisings_;
      for (int end : {a, b}) {
        // Subtracting raisings_ now lets score_of() add it back later. An edge of weight 3 opened
        // at raising 10 gives a base of -7; at raising 12 the score is -7 + 12 = 5, which is 3
        // plus two raisings.
        open_base_[end] += weight_[e] - raisings_;
        ++open_edges_[end];
      }
    }
  }
}

// Expects a covered edge, whose weight_ is up to date, and stamps it so that later raisings count
// from here.
void edge_weighting_search::uncover(int edge) {
  uncovered_position_[edge] = static_cast<int>(uncovered_.size());
  uncovered_.push_back(edge);
  uncovered_since_[edge] = raisings_;
  for (int end : {edge_ends_[2 * edge], edge_ends_[2 * edge + 1]}) {
    open_base_[end] += weight_[edge] - raisings_;
    ++open_edges_[end];
  }
}

// Removes the edge from the list in constant time by moving the last entry into its place.
void edge_weighting_search::cover(int edge) {
  const int position = uncovered_position_[edge];
  const int last = uncovered_.back();
  uncovered_[position] = last;
  uncovered_position_[last] = position;
  uncovered_.pop_back();
  // Must follow the move above: when the edge is itself the last entry, that move has just written
  // its old position back.
  uncovered_position_[edge] = -1;
  for (int end : {edge_ends_[2 * edge], edge_ends_[2 * edge + 1]}) {
    // Takes away exactly the term that was added when the edge opened, so weight_ must still hold
    // its old value here and is brought up to date only afterwards.
    open_base_[end] -= weight_[edge] - uncovered_since_[edge];
    --open_edges_[end];
  }
  weight_[edge] = current_weight(edge);
}

// Expects v outside the cover. All its edges to outside neighbours are then open, so covering them
// brings its open_base_ and open_edges_ back to 0, while score_ is built up from 0.
void edge_weighting_search::add(int v) {
  in_cover_[v] = 1;
  score_[v] = 0;
  cover_position_[v] = static_cast<int>(cover_.size());
  cover_.push_back(v);
  changed_at_[v] = steps_;
  for (const incidence* i = incidences_begin(v); i != incidences_end(v); ++i) {
    if (in_cover_[i->neighbour]) {
      score_[i->neighbour] += weight_[i->edge];  // no longer covered by it alone
    } else {
      // Has to run before the score is lowered, since it brings the weight up to date.
      cover(i->edge);  // now covered, by v alone
      score_[v] -= weight_[i->edge];
    }
    may_enter_[i->neighbour] = 1;
  }
  note_change(v);
}

// Mirror of add(): expects v in the cover. Its edges to outside neighbours were covered by v alone
// and become open.
void edge_weighting_search::remove(int v) {
  in_cover_[v] = 0;
  score_[v] = 0;
  const int position = cover_position_[v];
  const int last = cover_.back();
  cover_[position] = last;
  cover_position_[last] = position;
  cover_.pop_back();
  cover_position_[v] = -1;
  changed_at_[v] = steps_;
  // Blocks v until a neighbour changes sides, while the loop below unblocks all its neighbours.
  may_enter_[v] = 0;
  for (const incidence* i = incidences_begin(v); i != incidences_end(v); ++i) {
    if (in_cover_[i->neighbour]) {
      score_[i->neighbour] -= weight_[i->edge];  // now covered by it alone
    } else {
      uncover(i->edge);
    }
    may_enter_[i->neighbour] = 1;
  }
  note_change(v);
}

// Logs a vertex once however often it moves; record_best() copies its side at that time, so one
// that left and came back does no harm.
void edge_weighting_search::note_change(int v) {
  if (logged_[v]) return;
  logged_[v] = 1;
  changed_since_best_.push_back(v);
}

// Call only while no edge is open, as the current set is taken as a cover without a check. The
// cost follows the number of logged vertices, not the size of the graph.
void edge_weighting_search::record_best() {
  for (int v : changed_since_best_) {
    best_in_cover_[v] = in_cover_[v];
    logged_[v] = 0;
  }
  changed_since_best_.clear();
  best_size_ = static_cast<int>(cover_.size());
}

std::vector<int> edge_weighting_search::best_values() const {
  return std::vector<int>(best_in_cover_.begin(), best_in_cover_.end());
}

int edge_weighting_search::choose_leaving() {
  const int cover = static_cast<int>(cover_.size());
  return leaving_sampled(cover) ? choose_leaving_of_samples() : choose_leaving_of_all();
}

int edge_weighting_search::choose_leaving_of_all() const {
  int best = -1;
  for (int v : cover_)
    if (v != entered_last_ && (best < 0 || leaves_before(v, best))) best = v;
  return best >= 0 ? best : cover_[0];
}

int edge_weighting_search::choose_leaving_of_samples() {
  const uint32_t size = static_cast<uint32_t>(cover_.size());
  int best = -1;
  for (int i = 0; i < kLeavingSamples; ++i) {
    const int v = cover_[draw(size)];
    if (v != entered_last_ && (best < 0 || leaves_before(v, best))) best = v;
  }
  // Reached when every sample hit the vertex that entered last.
  return best >= 0 ? best : choose_leaving_of_all();
}

// One end may always enter: of two vertices outside the cover, the one that
// left last made the other eligible when it left.
int edge_weighting_search::choose_entering(int edge) const {
  const int a = edge_ends_[2 * edge], b = edge_ends_[2 * edge + 1];
  if (!may_enter_[a]) return b;
  if (!may_enter_[b]) return a;
  return before(b, a) ? b : a;
}

// Keeps the cover's size. The edge is drawn after the removal, so it may be one that the leaving
// vertex just opened; that vertex is blocked by then, so the other end enters and the exchange
// cannot undo itself.
void edge_weighting_search::exchange() {
  remove(choose_leaving());
  const int edge = uncovered_[draw(static_cast<uint32_t>(uncovered_.size()))];
  entered_last_ = choose_entering(edge);
  add(entered_last_);
  raise_uncovered_weights();
}

void edge_weighting_search::raise_uncovered_weights() {
  // This alone raises every open edge by one, through current_weight() and score_of(); the total
  // has to be adjusted by hand to match.
  ++raisings_;
  total_weight_ += static_cast<long long>(uncovered_.size());
  const double edges = static_cast<double>(weight_.size());
  // The limit applies to the mean: with 100 vertices and 400 edges, weights are forgotten once
  // their total reaches 0.5 * 100 * 400 = 20000.
  if (static_cast<double>(total_weight_) >= kMeanWeightLimitPerVertex * n_ * edges) forget_weights();
}

void edge_weighting_search::forget_weights() {
  for (int e : uncovered_) weight_[e] = current_weight(e);
  total_weight_ = 0;
  for (long long& w : weight_) {
    // Rounds down but keeps at least 1: a weight of 7 becomes 2, and 3 becomes 1 instead of 0. A
    // weight of 0 would hide an edge from the scores.
    w = std::max(1LL, static_cast<long long>(kForgetting * static_cast<double>(w)));
    total_weight_ += w;
  }
  // Rounding differs by edge, so scores cannot simply be scaled. The recount also restamps the
  // open edges, whose past raisings are already in weight_ and would otherwise count twice.
  recount_scores();
}

long long edge_weighting_search::run(long long steps, int enough) {
  if (!started_) greedy_cover();
  long long made = 0;
  while (made < steps && best_size_ > enough) {
    // Also true at made == 0, so a stop requested beforehand ends the run before its first step.
    if (made % kInterruptCheckSteps == 0 && stop_requested(stop)) break;
    // Advanced before the move, so that changed_at_ carries the number of the step that made the
    // change.
    ++steps_;
    ++made;
    if (uncovered_.empty()) {
      // A cover of the current size: keep it and go on with one vertex less.
      if (static_cast<int>(cover_.size()) < best_size_) record_best();
      if (cover_.empty() || best_size_ <= enough) break;
      remove(choose_leaving());
    } else {
      exchange();
    }
    if (check_every_move_) check_state();
  }
  // The last step may have closed the last open edge, with no further pass of the loop to record
  // it.
  if (uncovered_.empty() && static_cast<int>(cover_.size()) < best_size_) record_best();
  return made;
}

// Recounts everything the moves keep up to date.
void edge_weighting_search::check_state() const {
  auto fail = [](const char* what) { throw std::logic_error(std::string("edge_weighting_search: ") + what); };
  std::vector<long long> score(n_, 0);
  size_t uncovered = 0;
  for (size_t e = 0; e < edge_ends_.size() / 2; ++e) {
    const int a = edge_ends_[2 * e], b = edge_ends_[2 * e + 1];
    const bool open = !in_cover_[a] && !in_cover_[b];
    if (open != (uncovered_position_[e] >= 0)) fail("uncovered edge list");
    if (open) {
      ++uncovered;
      if (uncovered_[uncovered_position_[e]] != static_cast<int>(e)) fail("uncovered edge position");
      score[a] += current_weight(static_cast<int>(e));
      score[b] += current_weight(static_cast<int>(e));
    } else if (!in_cover_[b]) {
      score[a] -= weight_[e];
    } else if (!in_cover_[a]) {
      score[b] -= weight_[e];
    }
  }
  // The loop above finds open edges absent from the list; comparing the counts also finds entries
  // left over in it.
  if (uncovered != uncovered_.size()) fail("uncovered edge count");
  for (int v = 0; v < n_; ++v)
    if (score[v] != score_of(v)) fail("scores");
  size_t in_cover = 0;
  for (int v = 0; v < n_; ++v) {
    if (!in_cover_[v]) continue;
    ++in_cover;
    if (cover_position_[v] < 0 || cover_[cover_position_[v]] != v) fail("cover list");
  }
  if (in_cover != cover_.size()) fail("cover size");
  int best = 0;
  for (int v = 0; v < n_; ++v) best += best_in_cover_[v];
  // The best values are current only for the vertices not changed since.
  for (int v = 0; v < n_; ++v)
    if (!logged_[v] && best_in_cover_[v] != in_cover_[v]) fail("best cover log");
  for (int v : changed_since_best_)
    if (!logged_[v]) fail("best cover log");
  if (best != best_size_) fail("best cover size");
  // Tests the recorded cover against the graph itself, which catches a record made while edges
  // were still open.
  for (size_t e = 0; e < edge_ends_.size() / 2; ++e)
    if (!best_in_cover_[edge_ends_[2 * e]] && !best_in_cover_[edge_ends_[2 * e + 1]]) fail("best cover");
}
