#pragma once

// The bytes of a graph: a file, standard input or a string, decompressed
// on the fly when they start like gzip, bzip2 or xz data. Compression is
// recognised by its magic bytes, never by the file name, so a compressed
// stream arriving on standard input is read the same way.

#include <cstddef>
#include <memory>
#include <string>

#include "support/stop_token.h"

class input_bytes {
 public:
  virtual ~input_bytes() = default;

  // Up to `size` bytes into `buffer`. Returns the number of bytes read, 0
  // at the end of the input and -1 when reading or decompressing failed;
  // error() then says why.
  virtual long read(char* buffer, size_t size) = 0;

  const std::string& error() const { return error_; }
  // "gzip", "bzip2" or "xz" for compressed input, else "".
  const std::string& compression() const { return compression_; }

  // The token that stops the reading, set by the reader's caller (null:
  // nothing stops it); the readers poll it (see support/stop_token.h).
  const stop_token* stop = nullptr;

 protected:
  long fail(const std::string& why) {
    error_ = why;
    return -1;
  }
  std::string error_;
  std::string compression_;
};

// Opens the file at `path`, or standard input for "" or "-", and wraps it
// in a decompressor when its first bytes ask for one. Null when the file
// cannot be opened; `error` then holds the reason (strerror text).
std::unique_ptr<input_bytes> open_input(const std::string& path, std::string& error);

// The same over bytes held in memory (tests and fuzzing).
std::unique_ptr<input_bytes> input_from_string(std::string bytes);

// Bytes that were already read from `rest`, given out again before it
// continues: what format detection looked at is parsed after all.
std::unique_ptr<input_bytes> replay_then(std::string prefix, std::unique_ptr<input_bytes> rest);
