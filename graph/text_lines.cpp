/*
 * Cuts a byte stream into lines, and lines into fields and integers. next() searches the unread
 * part of the buffer, begin_ to end_, and calls refill() when it holds no newline. refill() moves
 * the unfinished line and may reallocate the buffer, which is why views of earlier lines, and
 * fields cut from them, end with the next call.
 */
#include "graph/text_lines.h"

#include <cstring>
#include <limits>


// status::Line means only that the search may go on, not that a line is ready.
line_reader::status line_reader::refill() {
  // Keep the unfinished line, moved to the front; a line longer than the
  // buffer makes the buffer grow.
  const size_t kept = end_ - begin_;
  if (begin_ > 0) std::memmove(buffer_.data(), buffer_.data() + begin_, kept);
  begin_ = 0;
  end_ = kept;
  // Doubles from 16 KiB up to 1 MiB while reads fill the buffer. A full buffer must grow in any
  // case: a read into no room would return 0 and pass for the end of the input.
  if (end_ == buffer_.size() || (filled_last_ && buffer_.size() < kBlock)) buffer_.resize(buffer_.size() * 2);
  const long got = in_.read(buffer_.data() + end_, buffer_.size() - end_);
  if (got < 0) {
    error_ = in_.error();
    return stop_requested(in_.stop) ? status::Stopped : status::Failed;
  }
  if (got == 0) at_eof_ = true;
  // Compared with the room that was offered, so it has to come before end_ moves.
  filled_last_ = static_cast<size_t>(got) == buffer_.size() - end_;
  end_ += static_cast<size_t>(got);
  return stop_requested(in_.stop) ? status::Stopped : status::Line;
}

line_reader::status line_reader::next(std::string_view& line) {
  if (++line_number_ % kLinesBetweenPolls == 0 && stop_requested(in_.stop)) return status::Stopped;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const void* newline = begin_ < end_ ? std::memchr(start, '\n', end_ - begin_) : nullptr;
    if (newline != nullptr) {
      const size_t length = static_cast<const char*>(newline) - start;
      line = std::string_view(start, length);
      begin_ += length + 1;
      return status::Line;
    }
    if (at_eof_) {
      if (begin_ == end_) {
        // Takes back the count made on entry: after three lines, End leaves line_number() at 3.
        --line_number_;
        return status::End;
      }
      line = std::string_view(start, end_ - begin_);  // the last line has no "\n"
      begin_ = end_;
      return status::Line;
    }
    const status s = refill();
    if (s != status::Line) return s;
  }
}

std::string_view field_cursor::field() {
  skip_separators();
  const size_t start = pos_;
  while (pos_ < s_.size() && !is_separator(s_[pos_])) ++pos_;
  last_ = s_.substr(start, pos_ - start);
  return last_;
}

field_cursor::number field_cursor::integer(long long& value) {
  skip_separators();
  value = 0;
  if (pos_ >= s_.size()) {
    last_ = std::string_view();
    return number::End;
  }
  size_t p = pos_;
  const bool negative = s_[p] == '-';
  if (s_[p] == '+' || s_[p] == '-') ++p;
  if (p >= s_.size() || s_[p] < '0' || s_[p] > '9') {
    last_ = s_.substr(pos_, 0);
    return number::NotNumber;
  }
  // Accumulated as a negative number, whose range is one larger.
  const long long lowest = std::numeric_limits<long long>::min();
  long long v = 0;
  bool overflow = false;
  for (; p < s_.size() && s_[p] >= '0' && s_[p] <= '9'; ++p) {
    const int d = s_[p] - '0';
    // With v at -922337203685477580 the digit 8 still fits and gives the lowest value, while 9
    // makes the bound -922337203685477579 and overflows.
    if (v < (lowest + d) / 10) overflow = true;
    if (!overflow) v = v * 10 - d;
  }
  const size_t start = pos_;
  const bool ends_cleanly = p >= s_.size() || is_separator(s_[p]);
  while (p < s_.size() && !is_separator(s_[p])) ++p;
  pos_ = p;
  last_ = s_.substr(start, p - start);
  if (!ends_cleanly) return number::Malformed;
  // 9223372036854775808 is valid only with a minus sign, as its positive value is one too large.
  if (!negative && !overflow && v == lowest) overflow = true;
  if (overflow) {
    value = negative ? lowest : std::numeric_limits<long long>::max();
    return number::Overflow;
  }
  value = negative ? v : -v;
  return number::Ok;
}

std::string quoted_field(std::string_view field) {
  const size_t kLongest = 40;
  std::string text = "'";
  for (char c : field.substr(0, kLongest)) {
    const unsigned char u = static_cast<unsigned char>(c);
    text += u >= 32 && u < 127 ? c : '?';
  }
  if (field.size() > kLongest) text += "...";
  return text + "'";
}
