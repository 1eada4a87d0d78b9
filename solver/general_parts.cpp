#include "solver/general_parts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "solver/chain_contraction.h"
#include "solver/combined_strategy.h"
#include "solver/disjoint_folds.h"
#include "solver/easy_parts.h"
#include "solver/interleaved_strategy.h"
#include "solver/reduced_instance.h"
#include "support/solve_context.h"

namespace {

// A general part of the graph: its chains contracted and its degree-two
// vertices folded, then reduced on its own.
struct unit {
  int part;
  std::unique_ptr<contracted_part> contraction;
  std::unique_ptr<disjoint_folds> folds;  // on the contracted graph
  std::unique_ptr<reduced_instance> instance;  // null once the part is answered
  // A kernel solved in several pieces: the value of every kernel vertex
  // known so far (0 in the set, 1 in the cover), the kernel cover of the
  // pieces answered, and the pieces still open.
  bool split = false;
  std::vector<int> kernel_values;
  int answered_kernel_cover = 0;
  std::vector<int> pieces;
  int open_pieces = 0;
};

// A kernel, or a part of one, that the methods solve.
struct piece {
  int owner;                              // its unit
  std::vector<int> unit_vertex;           // kernel vertex of the unit for each of its vertices (split only)
  std::unique_ptr<reduced_instance> own;  // the piece as its own kernel (split only)
  std::unique_ptr<MISConfig> config;      // the run's, with the piece's share of the local search's start
  std::unique_ptr<interleaved_solver> solver;  // null once answered
  int rounds_taken = 0;
};

class general_solver {
 public:
  general_solver(const compact_graph& graph, const graph_parts& parts, const MISConfig& config,
                 solve_context& context, std::vector<bool>& independent_set, long long decided_cover)
      : graph_(graph),
        parts_(parts),
        config_(config),
        stop_(context.stop),
        progress_(context.progress),
        set_(independent_set),
        decided_cover_(decided_cover) {}

  bool solve(const std::vector<int>& general) {
    general_parts_ = general.size();
    for (int p : general) part_vertices_ += static_cast<long long>(parts_.size(p));
    unreduced_vertices_ = part_vertices_;
    reduce_parts(general);
    for (size_t u = 0; u < units_.size(); ++u)
      if (units_[u].instance && units_[u].pieces.empty()) make_pieces(static_cast<int>(u));
    take_rounds();
    return proven_;
  }

 private:
  void reduce_parts(const std::vector<int>& general) {
    long long kernel_vertices = 0, kernel_edges = 0, folded_first = 0;
    for (int p : general) {
      // A stop leaves the parts not reduced yet without an answer:
      // the caller completes the set greedily.
      if (stop_.requested()) {
        proven_ = false;
        break;
      }
      units_.push_back(unit{});
      unit& u = units_.back();
      u.part = p;
      unreduced_vertices_ -= static_cast<long long>(parts_.size(p));
      u.contraction = std::make_unique<contracted_part>(graph_, parts_, p, &stop_);
      compact_graph folded = u.contraction->take_graph();
      u.folds = std::make_unique<disjoint_folds>(folded, &stop_);
      if (stop_.requested()) {
        units_.pop_back();
        proven_ = false;
        break;
      }
      folded_first += u.contraction->removed() + u.folds->removed();
      std::vector<std::vector<int>> lists = folded.to_lists();
      folded = compact_graph();
      u.instance = std::make_unique<reduced_instance>(lists, stop_);
      u.instance->count_vertices_folded_before(u.contraction->removed() + u.folds->removed(),
                                               u.contraction->set_share() + u.folds->set_share());
      kernel_vertices += u.instance->kernel_vertices();
      for (const auto& row : u.instance->kernel()) kernel_edges += static_cast<long long>(row.size());
      // Among many parts, a small one takes its first round at once: most
      // are proven there, and their memory goes before the next is built.
      if (general.size() > 1 && u.instance->kernel_vertices() < static_cast<int>(kSmallGraphLimit))
        take_first_round(static_cast<int>(units_.size()) - 1);
    }
    const std::string parts = units_.size() == 1 ? "" : ", from " + std::to_string(units_.size()) + " parts";
    progress_.line("reductions: a kernel of %lld vertices and %lld edges%s (%lld vertices folded first)",
                   kernel_vertices, kernel_edges / 2, parts.c_str(), folded_first);
  }

  // A kernel in one general piece, perhaps with a few cycles and small
  // parts beside it, stays whole, with the methods on the graph before the
  // reductions; any other kernel is split.
  void make_pieces(int index) {
    unit& u = units_[index];
    const graph_parts kernel_parts =
        find_parts(adjacency_view{u.instance->kernel()}, [](int) { return true; });
    int general = 0, bipartite = 0;
    for (part_kind kind : kernel_parts.kind) {
      general += kind == part_kind::General;
      bipartite += kind == part_kind::Bipartite;
    }
    if (general == 1 && bipartite == 0) {
      const double share = share_of(u, u.instance->kernel_vertices());
      piece p{index, {}, nullptr, config_for(share), nullptr};
      // The methods on the graph see the part as it is: folds merge
      // vertices, and may hide the cliques of the problem the graph was
      // built from.
      std::vector<std::vector<int>> whole;
      if (keeps_graph_for_methods(static_cast<long long>(parts_.size(u.part)), parts_.entries[u.part]))
        whole = parts_.lists(graph_, u.part);
      p.solver = std::make_unique<interleaved_solver>(*u.instance, std::move(whole), *p.config, stop_, share);
      add_piece(index, std::move(p));
      return;
    }
    u.split = true;
    const std::vector<std::vector<int>> kernel = u.instance->take_kernel();
    const adjacency_view view{kernel};
    std::vector<bool> kernel_set(kernel.size(), false);
    std::vector<int> general_parts;
    proven_ = solve_easy_parts(view, kernel_parts, kernel_set, general_parts, &stop_) && proven_;
    u.kernel_values.assign(kernel.size(), 1);
    for (size_t v = 0; v < kernel.size(); ++v) u.kernel_values[v] = kernel_set[v] ? 0 : 1;
    for (int q = 0; q < kernel_parts.count(); ++q)
      if (kernel_parts.kind[q] != part_kind::General)
        for (const int* v = kernel_parts.begin(q); v != kernel_parts.end(q); ++v)
          u.answered_kernel_cover += u.kernel_values[*v];
    for (int q : general_parts) {
      const double share = share_of(u, static_cast<int>(kernel_parts.size(q)));
      piece p{index, std::vector<int>(kernel_parts.begin(q), kernel_parts.end(q)),
              reduced_instance::unreduced(kernel_parts.lists(view, q)), config_for(share), nullptr};
      p.solver = std::make_unique<interleaved_solver>(*p.own, std::vector<std::vector<int>>{}, *p.config, stop_,
                                                      share);
      add_piece(index, std::move(p));
    }
    if (u.open_pieces == 0) answer_unit(u);
  }

  // A piece's share of the general parts: its part's share of their
  // vertices, split among the part's pieces by their sizes.
  double share_of(const unit& u, int piece_vertices) const {
    return static_cast<double>(piece_vertices) / std::max(1, u.instance->kernel_vertices()) *
           static_cast<double>(parts_.size(u.part)) / static_cast<double>(part_vertices_);
  }

  // The local search's first turn makes the configured number of
  // iterations on a kernel; pieces share that number by their sizes, so
  // that a thousand small pieces do not cost a thousand starts.
  std::unique_ptr<MISConfig> config_for(double share) const {
    auto config = std::make_unique<MISConfig>(config_);
    config->ils_iterations = static_cast<unsigned>(std::max(1.0, std::ceil(config_.ils_iterations * share)));
    return config;
  }

  void add_piece(int index, piece p) {
    units_[index].pieces.push_back(static_cast<int>(pieces_.size()));
    units_[index].open_pieces++;
    pieces_.push_back(std::move(p));
  }

  // Round `round` of piece p (the next one it has not taken); false once
  // the piece is answered.
  bool take_round(piece& p, int round) {
    current_ = &p;
    const interleaved_solver::outcome state =
        p.solver->take_round(round, [this](const turn_report& turn) { report(turn); });
    p.rounds_taken = round + 1;
    if (state == interleaved_solver::outcome::Running) return true;
    answer_piece(p, state == interleaved_solver::outcome::Proven);
    return false;
  }

  void take_first_round(int index) {
    make_pieces(index);
    // The unit may be answered, and then nothing of it is left to read.
    for (size_t i = 0; i < units_[index].pieces.size(); ++i) {
      piece& p = pieces_[units_[index].pieces[i]];
      if (p.solver && !stop_.requested()) take_round(p, 0);
    }
  }

  void take_rounds() {
    int open = 0;
    for (const piece& p : pieces_) open += p.solver != nullptr;
    for (int round = 0; open > 0 && !stop_.requested(); ++round) {
      for (piece& p : pieces_) {
        if (!p.solver || p.rounds_taken > round) continue;
        if (!take_round(p, round)) --open;
        if (stop_.requested()) break;
      }
    }
    for (piece& p : pieces_)
      if (p.solver) answer_piece(p, false);
    if (general_parts_ > 1 || pieces_.size() > 1)
      progress_.line("pieces solved by the methods: %zu, %s", pieces_.size(),
                     proven_ ? "all proven minimum" : "not all proven minimum");
  }

  void answer_piece(piece& p, bool proven) {
    proven_ = proven_ && proven;
    unit& u = units_[p.owner];
    const int cover = p.solver->graph_cover(p.solver->best().kernel_cover);
    // A method on the graph answers for the part as it is; any other
    // answer is lifted through the reductions and the folds before them.
    const bool part_set = !p.solver->best().graph_set.empty();
    const std::vector<bool> set = p.solver->best_set();
    if (general_parts_ == 1 && pieces_.size() == 1 && !p.solver->seconds_by_method().empty())
      progress_.line("seconds by method: %s", p.solver->seconds_by_method().c_str());
    p.solver.reset();
    if (!u.split) {
      write_part_set(u, part_set ? set : unfold(u, set));
      return;
    }
    for (size_t i = 0; i < set.size(); ++i)
      if (set[i]) u.kernel_values[p.unit_vertex[i]] = 0;
    u.answered_kernel_cover += cover;
    p.own.reset();
    std::vector<int>().swap(p.unit_vertex);
    if (--u.open_pieces == 0) answer_unit(u);
  }

  void answer_unit(unit& u) {
    const std::vector<bool> set = u.instance->lift(u.kernel_values);
    std::vector<int>().swap(u.kernel_values);
    write_part_set(u, unfold(u, set));
  }

  // The set of the part that a set of the graph the engine reduced lifts to.
  static std::vector<bool> unfold(const unit& u, const std::vector<bool>& reduced_set) {
    return u.contraction->lift(u.folds->lift(reduced_set));
  }

  // A set of the unit's part (by places) into the answer; the unit's
  // memory goes.
  void write_part_set(unit& u, const std::vector<bool>& set) {
    u.instance.reset();
    u.folds.reset();
    u.contraction.reset();
    const int* members = parts_.begin(u.part);
    for (size_t i = 0; i < set.size(); ++i) {
      if (set[i]) set_[members[i]] = true;
      answered_cover_ += !set[i];
    }
  }

  // Cover of the whole graph: the part answered, and the best (or the
  // lower bound) of every open unit.
  long long total_cover(bool lower_bound) const {
    // The parts not reduced yet are all cover, as far as anyone knows.
    long long total = decided_cover_ + answered_cover_ + (lower_bound ? 0 : unreduced_vertices_);
    for (const unit& u : units_) {
      if (!u.instance) continue;
      if (!u.split) {
        const interleaved_solver& s = *pieces_[u.pieces[0]].solver;
        total += s.graph_cover(lower_bound ? s.best().lower_bound : s.best().kernel_cover);
        continue;
      }
      int kernel_cover = u.answered_kernel_cover;
      for (int i : u.pieces)
        if (pieces_[i].solver)
          kernel_cover += lower_bound ? pieces_[i].solver->best().lower_bound : pieces_[i].solver->best().kernel_cover;
      total += u.instance->graph_vertices() - u.instance->set_size_of_kernel_cover(kernel_cover);
    }
    return total;
  }

  void report(const turn_report& turn) {
    const bool one_piece = general_parts_ == 1 && pieces_.size() == 1;
    // Every new best cover and lower bound of a graph solved in one piece;
    // among many pieces they would be too many.
    if (one_piece && turn.new_cover) progress_.line("best cover %lld by %s", total_cover(false), turn.method);
    if (one_piece && turn.new_bound) progress_.line("lower bound %lld by %s", total_cover(true), turn.method);
    if (one_piece && turn.proved) {
      progress_.line("%s proved the cover of %lld vertices minimum after %lld units", turn.method,
                     total_cover(false), turn.spent);
      return;
    }
    if (!progress_.due()) return;
    const long long piece_number = current_ - pieces_.data() + 1;
    if (one_piece)
      progress_.line("round %d: %s, %lld more units (%lld in all); best cover %lld, lower bound %lld",
                     turn.round, turn.method, turn.budget, turn.spent, total_cover(false), total_cover(true));
    else
      progress_.line("round %d, piece %lld of %zu: %s, %lld more units (%lld in all)%s; best cover %lld, "
                     "lower bound %lld",
                     turn.round, piece_number, pieces_.size(), turn.method, turn.budget, turn.spent,
                     turn.proved ? ", proved it" : "", total_cover(false), total_cover(true));
  }

  const compact_graph& graph_;
  const graph_parts& parts_;
  const MISConfig& config_;
  const stop_token& stop_;
  progress_log& progress_;
  std::vector<bool>& set_;
  const long long decided_cover_;
  long long answered_cover_ = 0;
  long long part_vertices_ = 0;    // of all general parts
  long long unreduced_vertices_ = 0;  // of the general parts not reduced yet
  size_t general_parts_ = 0;
  std::vector<unit> units_;
  std::vector<piece> pieces_;
  const piece* current_ = nullptr;
  bool proven_ = true;
};

}  // namespace

bool solve_general_parts(const compact_graph& graph, const graph_parts& parts, const std::vector<int>& general,
                         const MISConfig& config, solve_context& context, std::vector<bool>& independent_set,
                         long long decided_cover) {
  general_solver solver(graph, parts, config, context, independent_set, decided_cover);
  return solver.solve(general);
}
