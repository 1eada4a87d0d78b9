#pragma once

// Line and field reading shared by the graph readers: lines come out of
// large blocks of the input without a copy, numbers are parsed from them
// strictly (a number ends at a separator or at the end of the line, so
// "2.5", "2x" and "1e3" are malformed rather than read as 2 or 1), and the
// reading polls the stop request every few thousand lines, so that a
// signal or the run's deadline ends a long read.

#include <string>
#include <string_view>
#include <vector>

#include "graph/input_bytes.h"

class line_reader {
 public:
  enum class status { Line, End, Failed, Stopped };

  explicit line_reader(input_bytes& in) : in_(in), buffer_(kFirstBlock) {}

  // The next line, without its "\n"; the view stays valid until the next
  // call. Failed when reading or decompressing failed (error() says why),
  // Stopped when a stop was requested.
  status next(std::string_view& line);

  // 1-based number of the line last returned.
  long line_number() const { return line_number_; }
  const std::string& error() const { return error_; }

 private:
  // The buffer starts small (most graphs of tests and tools are) and grows
  // to kBlock while reads fill it; beyond, only a longer line makes it grow.
  static constexpr size_t kFirstBlock = 1 << 14;
  static constexpr size_t kBlock = 1 << 20;
  static constexpr long kLinesBetweenPolls = 4096;

  status refill();

  input_bytes& in_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  bool at_eof_ = false;
  bool filled_last_ = false;  // the last read filled the buffer
  long line_number_ = 0;
  std::string error_;
};

// The fields of one line, separated by white space (and by commas, where
// the format allows them: CSV edge lists).
class field_cursor {
 public:
  enum class number { Ok, End, NotNumber, Malformed, Overflow };

  explicit field_cursor(std::string_view line, bool commas_separate = false)
      : s_(line), commas_(commas_separate) {}

  // True when nothing but separators is left.
  bool at_end() {
    skip_separators();
    return pos_ >= s_.size();
  }

  // The next field; empty at the end of the line.
  std::string_view field();

  // The next field as a decimal integer with an optional sign. End when no
  // field is left; NotNumber when the field does not start like a number
  // (it is left unread); Malformed when digits are followed by anything but
  // a separator (the field is consumed and last_field() holds it);
  // Overflow when it does not fit in 64 bits (value then holds the nearest
  // representable value).
  number integer(long long& value);

  // The field that the last integer() or field() call looked at.
  std::string_view last_field() const { return last_; }

 private:
  bool is_separator(char c) const {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n' ||
           (commas_ && c == ',');
  }
  void skip_separators() {
    while (pos_ < s_.size() && is_separator(s_[pos_])) ++pos_;
  }

  std::string_view s_;
  size_t pos_ = 0;
  bool commas_;
  std::string_view last_;
};

// A field for a message: cut to a readable length.
std::string quoted_field(std::string_view field);
