#include "app/solution_text.h"

namespace {

// The words of each answer, in the order of MISConfig::Answer.
struct answer_words {
  const char* word;
  const char* extension;
  const char* noun;
  const char* optimum;
};
const answer_words kWords[] = {
    {"vc", ".vc", "cover", "minimum"},
    {"is", ".is", "independent set", "maximum"},
    {"clique", ".clique", "clique", "maximum"},
};

const answer_words& words_of(MISConfig::Answer answer) { return kWords[static_cast<int>(answer)]; }

}  // namespace

const char* solution_word(MISConfig::Answer answer) { return words_of(answer).word; }
const char* solution_extension(MISConfig::Answer answer) { return words_of(answer).extension; }
const char* answer_noun(MISConfig::Answer answer) { return words_of(answer).noun; }
const char* answer_optimum(MISConfig::Answer answer) { return words_of(answer).optimum; }

answer_vertices answer_from_solver(const input_graph& input, const std::vector<bool>& found,
                                   MISConfig::Answer answer) {
  answer_vertices set;
  set.stored = found;
  switch (answer) {
    case MISConfig::Answer::Cover:
      set.stored.flip();  // the vertices outside the set; the isolated ones are outside the cover
      break;
    case MISConfig::Answer::IndependentSet:
      set.absent = answer_vertices::Absent::All;
      break;
    case MISConfig::Answer::Clique:
      // Without an edge, a clique is a single vertex; the graph may not
      // even store one.
      if (input.graph.node_count() == 0 && input.vertex_count > 0) set.absent = answer_vertices::Absent::Lowest;
      break;
  }
  return set;
}

long long answer_size(const input_graph& input, const answer_vertices& set) {
  long long k = 0;
  for (bool in : set.stored) k += in;
  const long long absent = input.vertex_count - input.graph.node_count();
  if (set.absent == answer_vertices::Absent::All) k += absent;
  if (set.absent == answer_vertices::Absent::Lowest && absent > 0) k += 1;
  return k;
}

namespace {

// Solution text is assembled in blocks of about this size: one write per
// block, and no text of the whole answer in memory at once.
const size_t kBlock = 1 << 20;

class block_writer {
 public:
  explicit block_writer(const text_sink& sink) : sink_(sink) { text_.reserve(kBlock + 64); }

  void name(long long v) {
    text_ += std::to_string(v);
    text_ += '\n';
    if (text_.size() >= kBlock) flush();
  }
  void text(const std::string& s) { text_ += s; }
  bool finish() {
    flush();
    return ok_;
  }

 private:
  void flush() {
    if (ok_ && !text_.empty()) ok_ = sink_(text_);
    text_.clear();
  }
  const text_sink& sink_;
  std::string text_;
  bool ok_ = true;
};

}  // namespace

bool write_solution(const text_sink& sink, const input_graph& input, const answer_vertices& set,
                    MISConfig::Answer answer, const std::string& comment, long long weight) {
  block_writer writer(sink);
  writer.text(comment + "s " + solution_word(answer) + " " + std::to_string(input.vertex_count) + " " +
              std::to_string(answer_size(input, set)) + (weight >= 0 ? " " + std::to_string(weight) : "") + "\n");
  const int stored = input.graph.node_count();
  if (set.absent == answer_vertices::Absent::None || input.all_vertices_stored()) {
    for (int v = 0; v < stored; ++v)
      if (set.stored[v]) writer.name(input.name(v));
    return writer.finish();
  }
  // The vertices the graph leaves out are the names between the stored
  // ones (numbered formats only): walk the names in order.
  int next = 0;
  bool one_more = true;  // for Absent::Lowest
  for (long long name = input.name_base; name < input.name_base + input.vertex_count;) {
    if (next < stored && input.names[next] == name) {
      if (set.stored[next]) writer.name(name);
      ++next;
      ++name;
    } else if (set.absent == answer_vertices::Absent::All || one_more) {
      writer.name(name);
      one_more = false;
      ++name;
    } else if (next < stored) {
      name = input.names[next];
    } else {
      break;
    }
  }
  return writer.finish();
}
