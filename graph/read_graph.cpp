/*
 * Finds out which format a graph is in and passes its bytes to the matching reader. A path is
 * opened and given the stop token, then joins the route for streams that are already open: a given
 * format wins, next the file name decides, and last a prefix of the content, which is replayed so
 * that the reader still sees the whole text. The other functions serve the readers and their
 * callers: they turn line and number outcomes into a read_error, and a read_error into one line of
 * text.
 */
#include "graph/read_graph.h"

#include <sstream>

#include "graph/graph_readers.h"

namespace {

// Enough text to tell the formats apart; small files fit whole, so that
// the METIS line count is exact for them.
const size_t kDetectionBytes = 4 << 20;

// Loops because a read may return fewer bytes than asked for. Only a read of 0 bytes sets
// `complete`, so an input of exactly 4194304 bytes fills the prefix and counts as not complete.
bool read_prefix(input_bytes& bytes, std::string& prefix, bool& complete, read_error& error) {
  prefix.resize(kDetectionBytes);
  size_t have = 0;
  complete = false;
  while (have < prefix.size()) {
    const long got = bytes.read(&prefix[have], prefix.size() - have);
    if (got < 0) {
      // A read also ends negative when a stop cut it short, so the token is asked before the input
      // is blamed.
      if (stop_requested(bytes.stop)) return read_failure(error, read_error::Stopped, 0);
      return read_failure(error, read_error::Unreadable, 0, 0, bytes.error());
    }
    if (got == 0) {
      complete = true;
      break;
    }
    have += static_cast<size_t>(got);
  }
  // Drops the unused zero bytes of the first resize, which detection would otherwise take for
  // text.
  prefix.resize(have);
  return true;
}

bool read_in_format(input_bytes& bytes, graph_format format, input_graph& out, read_error& error) {
  line_reader lines(bytes);
  switch (format) {
    case graph_format::Dimacs: return read_dimacs(lines, out, error);
    case graph_format::Metis: return read_metis(lines, out, error);
    case graph_format::EdgeList: return read_edge_list(lines, out, error);
    case graph_format::Pace:
    case graph_format::Auto: break;
  }
  return read_pace(lines, out, error);
}

}  // namespace

// Compares with graph_format_name(), so the spellings live in one place. The match is exact:
// "PACE" gives false and leaves `format` untouched. A new format has to join this list as well.
bool parse_graph_format(const std::string& name, graph_format& format) {
  for (graph_format f : {graph_format::Auto, graph_format::Pace, graph_format::Dimacs, graph_format::Metis,
                         graph_format::EdgeList}) {
    if (name == graph_format_name(f)) {
      format = f;
      return true;
    }
  }
  return false;
}

const char* graph_format_name(graph_format format) {
  switch (format) {
    case graph_format::Auto: return "auto";
    case graph_format::Pace: return "pace";
    case graph_format::Dimacs: return "dimacs";
    case graph_format::Metis: return "metis";
    case graph_format::EdgeList: return "edgelist";
  }
  return "auto";
}

bool read_graph_bytes(std::unique_ptr<input_bytes> bytes, const std::string& path, graph_format format,
                      input_graph& out, read_error& error, format_choice& chosen) {
  // Both results are cleared first, so nothing from an earlier read survives, whichever way this
  // one ends.
  error = read_error();
  chosen = format_choice();
  // Asked of the stream as it was opened, before detection may replace `bytes`.
  chosen.compression = bytes->compression();
  chosen.format = format;
  chosen.reason = "given";
  if (format == graph_format::Auto) {
    chosen.format = format_by_extension(path);
    chosen.reason = "by the file name";
  }
  if (chosen.format == graph_format::Auto) {
    std::string prefix;
    bool complete = false;
    if (!read_prefix(*bytes, prefix, complete, error)) return false;
    if (!format_by_content(prefix, complete, chosen.format, error)) return false;
    chosen.reason = "by the content";
    // Detection has consumed the prefix, so the new stream serves it again before the rest. The
    // token is saved before `bytes` is moved away and set on the new stream, because line_reader
    // polls the stream it is given.
    const stop_token* stop = bytes->stop;
    bytes = replay_then(std::move(prefix), std::move(bytes));
    bytes->stop = stop;
  }
  return read_in_format(*bytes, chosen.format, out, error);
}

bool read_graph_file(const std::string& path, graph_format format, input_graph& out, read_error& error,
                     format_choice& chosen, const stop_token* stop) {
  std::string why;
  std::unique_ptr<input_bytes> bytes = open_input(path, why);
  if (!bytes) {
    // read_graph_bytes(), which clears these, is not reached on this path.
    error = read_error();
    chosen = format_choice();
    return read_failure(error, read_error::CannotOpen, 0, 0, why);
  }
  bytes->stop = stop;
  // "-" is no file name, so the extension has no say and Auto goes on to the content.
  return read_graph_bytes(std::move(bytes), path == "-" ? "" : path, format, out, error, chosen);
}

// The line number is that of the line being fetched: if reading breaks after 7 lines were
// returned, next() has already counted on and the error says 8.
bool lines_ended_well(line_reader& lines, line_reader::status status, read_error& error) {
  switch (status) {
    case line_reader::status::Line:
    case line_reader::status::End: return true;
    case line_reader::status::Stopped: return read_failure(error, read_error::Stopped, lines.line_number());
    case line_reader::status::Failed:
      return read_failure(error, read_error::Unreadable, lines.line_number(), 0, lines.error());
  }
  return true;
}

bool number_failure(read_error& error, long line, field_cursor::number outcome, std::string_view field,
                    const std::string& expected) {
  switch (outcome) {
    case field_cursor::number::Malformed:
      // The bare field is stored, since describe_read_error() adds the quotes and the wording for
      // this kind.
      return read_failure(error, read_error::MalformedNumber, line, 0, std::string(field));
    case field_cursor::number::Overflow:
      return read_failure(error, read_error::BadLine, line, 0,
                          "the number " + quoted_field(field) + " does not fit in 64 bits");
    // End and NotNumber arrive here, where no digits were found to quote.
    default:
      return read_failure(error, read_error::BadLine, line, 0,
                          "expected " + (expected.empty() ? std::string("a number") : expected));
  }
}

std::string describe_read_error(const read_error& error, const std::string& source) {
  std::ostringstream msg;
  if (error.kind == read_error::CannotOpen) {
    msg << "cannot open " << source << ": " << error.detail;
    return msg.str();
  }
  msg << source;
  if (error.line > 0) msg << ":" << error.line;
  msg << ": ";
  // Readers of other formats than PACE word some errors their own way.
  if (!error.detail.empty() && error.kind != read_error::MalformedNumber) {
    msg << error.detail;
    return msg.str();
  }
  switch (error.kind) {
    case read_error::None: msg << "no error"; break;
    case read_error::InvalidNode: msg << "Invalid node ID: " << error.value; break;
    case read_error::MissingHeader: msg << "no \"p\" header line before the end of the input"; break;
    case read_error::BlankBeforeHeader: msg << "blank line before the \"p\" header line"; break;
    case read_error::ShortHeader: msg << "the \"p\" line has no vertex count"; break;
    case read_error::NegativeCount: msg << "negative vertex count " << error.value; break;
    case read_error::TooLarge: msg << "a graph with " << error.value << " vertices does not fit in memory"; break;
    case read_error::SingleEndpoint: msg << "edge line with only one vertex number"; break;
    case read_error::MalformedNumber: msg << "malformed number " << quoted_field(error.detail); break;
    case read_error::Stopped: msg << "stopped while reading"; break;
    // CannotOpen has returned above; the other three get here only with an empty detail.
    case read_error::CannotOpen:
    case read_error::BadLine:
    case read_error::Unreadable:
    case read_error::Ambiguous: msg << "unreadable input"; break;
  }
  return msg.str();
}
