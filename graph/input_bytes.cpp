/*
 * Turns a file, standard input or an in-memory string into one stream of bytes, decompressed when
 * its first bytes call for it. Sources and decoders share one read interface and are stacked by
 * ownership: a raw source, a replayed prefix around it and, when the prefix matches a known
 * format, a decoder around both. A read on the outermost object pulls blocks up through the layers
 * beneath, and a failing layer's error text is copied upwards, so the caller need only ask the
 * object it holds.
 */
#include "graph/input_bytes.h"

#include <bzlib.h>
#include <fcntl.h>
#include <lzma.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>


namespace {

// A file descriptor read as it is. EINTR after a stop request ends the
// reading, so that a signal can end a wait for input that never comes.
class descriptor_bytes : public input_bytes {
 public:
  descriptor_bytes(int fd, bool owned) : fd_(fd), owned_(owned) {}
  ~descriptor_bytes() override {
    // Standard input is passed in as not owned and stays open after the reader is gone.
    if (owned_) ::close(fd_);
  }

  long read(char* buffer, size_t size) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, size);
      if (got >= 0) return static_cast<long>(got);
      if (errno == EINTR && !stop_requested(stop)) continue;
      if (errno == EINTR) return fail("stopped");
      return fail(std::strerror(errno));
    }
  }

 private:
  int fd_;
  bool owned_;
};

class string_bytes : public input_bytes {
 public:
  explicit string_bytes(std::string bytes) : bytes_(std::move(bytes)) {}

  long read(char* buffer, size_t size) override {
    // at_ never passes the size of bytes_, so the subtraction cannot wrap; at the end n is 0,
    // which is the end-of-input result.
    const size_t n = std::min(size, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return static_cast<long>(n);
  }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

class replay_bytes : public input_bytes {
 public:
  replay_bytes(std::string prefix, std::unique_ptr<input_bytes> rest)
      : prefix_(std::move(prefix)), rest_(std::move(rest)) {
    // Taken from rest_, because the parameter rest is already moved from. Replaying bytes in front
    // of a decoder thus keeps its format name visible.
    compression_ = rest_->compression();
  }

  long read(char* buffer, size_t size) override {
    // One call never mixes prefix and rest: with 6 prefix bytes and a larger buffer, the first
    // read returns 6 and the next goes to rest_. Callers must accept short reads.
    if (at_ < prefix_.size()) {
      const size_t n = std::min(size, prefix_.size() - at_);
      std::memcpy(buffer, prefix_.data() + at_, n);
      at_ += n;
      return static_cast<long>(n);
    }
    const long got = rest_->read(buffer, size);
    if (got < 0) error_ = rest_->error();
    return got;
  }

 private:
  std::string prefix_;
  size_t at_ = 0;
  std::unique_ptr<input_bytes> rest_;
};

// What every decompressor shares: compressed bytes are drawn from the
// source in blocks; `decode` turns them into output until the output is
// full or the input runs dry. Streams that end before the input does are
// followed by further streams (as concatenated .gz files and parallel
// compressors produce them).
class decompressed_bytes : public input_bytes {
 public:
  decompressed_bytes(std::unique_ptr<input_bytes> source, const char* name)
      : source_(std::move(source)), in_(kBlock) {
    compression_ = name;
  }

  long read(char* buffer, size_t size) override {
    // A failure is permanent, and an error set by a derived constructor, when its decoder could
    // not start, surfaces here before decode touches that decoder.
    if (!error_.empty()) return -1;
    size_t produced = 0;
    // Returning 0 would mean the end of the input, yet a decoder may consume a whole block, such
    // as a header, without giving output. The loop therefore goes on until there are bytes, the
    // end or an error.
    while (produced == 0 && size > 0) {
      // The block is refilled only once it is used up, since the source writes over it from the
      // start.
      if (in_begin_ == in_end_ && !source_done_) {
        const long got = source_->read(in_.data(), in_.size());
        if (got < 0) return fail(source_->error());
        in_begin_ = 0;
        in_end_ = static_cast<size_t>(got);
        source_done_ = got == 0;
      }
      const size_t before = in_begin_;
      const long out = decode(buffer, size, source_done_);
      if (out < 0) return -1;
      produced = static_cast<size_t>(out);
      // No output, no input consumed and none left to come: nothing can change any more. It is a
      // regular end only if the last stream was complete; otherwise the data was cut off.
      if (produced == 0 && in_begin_ == before && source_done_) {
        if (!stream_ended_) return fail(std::string("the ") + compression_ + " data ends early");
        return 0;
      }
    }
    return static_cast<long>(produced);
  }

 protected:
  static constexpr size_t kBlock = 1 << 16;

  // Decodes from in_[in_begin_, in_end_) into out; advances in_begin_ and
  // sets stream_ended_ when a stream ended exactly at what was consumed.
  virtual long decode(char* out, size_t size, bool input_finished) = 0;

  std::unique_ptr<input_bytes> source_;
  std::vector<char> in_;
  size_t in_begin_ = 0, in_end_ = 0;
  bool source_done_ = false;
  // Starts false, so input that runs out before a first stream is complete counts as cut off.
  bool stream_ended_ = false;
};

class gzip_bytes : public decompressed_bytes {
 public:
  explicit gzip_bytes(std::unique_ptr<input_bytes> source)
      : decompressed_bytes(std::move(source), "gzip") {
    // 15 allows the largest window, and adding 32 makes zlib detect the header type itself.
    if (inflateInit2(&z_, 15 + 32) != Z_OK) error_ = "cannot start the gzip decoder";
  }
  ~gzip_bytes() override { inflateEnd(&z_); }

 protected:
  long decode(char* out, size_t size, bool) override {
    // Must come before the restart below: resetting with no bytes waiting would clear
    // stream_ended_, and read would take a regular end for truncated data.
    if (stream_ended_ && in_begin_ == in_end_) return 0;
    if (stream_ended_) {
      if (inflateReset(&z_) != Z_OK) return fail("cannot restart the gzip decoder");
      stream_ended_ = false;
    }
    z_.next_in = reinterpret_cast<Bytef*>(in_.data() + in_begin_);
    z_.avail_in = static_cast<uInt>(in_end_ - in_begin_);
    z_.next_out = reinterpret_cast<Bytef*>(out);
    // zlib counts in 32 bits, where a size of 4 GiB would become 0. The cap only shortens the
    // read.
    z_.avail_out = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
    const uInt room = z_.avail_out;
    // Z_BUF_ERROR means that no progress was possible, not that the data is bad; read then fetches
    // more input or reports the early end.
    const int status = inflate(&z_, Z_NO_FLUSH);
    // What the decoder left over stays in the block: with in_end_ 100 and 30 bytes unread, the
    // next call starts at 70.
    in_begin_ = in_end_ - z_.avail_in;
    if (status == Z_STREAM_END) {
      stream_ended_ = true;
    } else if (status != Z_OK && status != Z_BUF_ERROR) {
      return fail(std::string("corrupt gzip data") + (z_.msg ? std::string(": ") + z_.msg : ""));
    }
    return static_cast<long>(room - z_.avail_out);
  }

 private:
  // Zeroed so that zlib uses its default allocators and inflateEnd does no harm after a failed
  // start.
  z_stream z_{};
};

class bzip2_bytes : public decompressed_bytes {
 public:
  explicit bzip2_bytes(std::unique_ptr<input_bytes> source)
      : decompressed_bytes(std::move(source), "bzip2") {
    if (BZ2_bzDecompressInit(&bz_, 0, 0) != BZ_OK) error_ = "cannot start the bzip2 decoder";
  }
  ~bzip2_bytes() override { BZ2_bzDecompressEnd(&bz_); }

 protected:
  long decode(char* out, size_t size, bool) override {
    if (stream_ended_ && in_begin_ == in_end_) return 0;
    if (stream_ended_) {
      // libbz2 has no reset call, so a following stream needs the decoder torn down and set up
      // anew.
      BZ2_bzDecompressEnd(&bz_);
      bz_ = bz_stream{};
      if (BZ2_bzDecompressInit(&bz_, 0, 0) != BZ_OK) return fail("cannot restart the bzip2 decoder");
      stream_ended_ = false;
    }
    bz_.next_in = in_.data() + in_begin_;
    bz_.avail_in = static_cast<unsigned>(in_end_ - in_begin_);
    bz_.next_out = out;
    bz_.avail_out = static_cast<unsigned>(std::min<size_t>(size, 1u << 30));
    const unsigned room = bz_.avail_out;
    // Running out of input still gives BZ_OK, so truncation is noticed in read, not here.
    const int status = BZ2_bzDecompress(&bz_);
    in_begin_ = in_end_ - bz_.avail_in;
    if (status == BZ_STREAM_END) {
      stream_ended_ = true;
    } else if (status != BZ_OK) {
      return fail("corrupt bzip2 data");
    }
    return static_cast<long>(room - bz_.avail_out);
  }

 private:
  bz_stream bz_{};
};

class xz_bytes : public decompressed_bytes {
 public:
  explicit xz_bytes(std::unique_ptr<input_bytes> source) : decompressed_bytes(std::move(source), "xz") {
    // LZMA_CONCATENATED lets liblzma step through successive streams itself, hence no restart in
    // decode. UINT64_MAX sets no practical memory limit.
    if (lzma_stream_decoder(&lz_, UINT64_MAX, LZMA_CONCATENATED) != LZMA_OK)
      error_ = "cannot start the xz decoder";
  }
  ~xz_bytes() override { lzma_end(&lz_); }

 protected:
  long decode(char* out, size_t size, bool input_finished) override {
    lz_.next_in = reinterpret_cast<const uint8_t*>(in_.data() + in_begin_);
    lz_.avail_in = in_end_ - in_begin_;
    lz_.next_out = reinterpret_cast<uint8_t*>(out);
    lz_.avail_out = size;
    // With LZMA_CONCATENATED the end is reported only after LZMA_FINISH, as another stream could
    // still follow; without it, complete data would look cut off.
    const lzma_ret status = lzma_code(&lz_, input_finished ? LZMA_FINISH : LZMA_RUN);
    in_begin_ = in_end_ - lz_.avail_in;
    if (status == LZMA_STREAM_END) {
      stream_ended_ = true;
    } else if (status == LZMA_MEMLIMIT_ERROR || status == LZMA_MEM_ERROR) {
      return fail("the xz data needs more memory than there is");
    } else if (status != LZMA_OK && status != LZMA_BUF_ERROR) {
      return fail("corrupt xz data");
    }
    return static_cast<long>(size - lz_.avail_out);
  }

 private:
  lzma_stream lz_ = LZMA_STREAM_INIT;
};

// Reads the first bytes of `raw`, then hands the whole stream, those bytes
// included, to the decompressor they call for (or none).
std::unique_ptr<input_bytes> decompressing(std::unique_ptr<input_bytes> raw, std::string& error) {
  // Six bytes hold the longest signature tested below, that of xz.
  std::string magic(6, '\0');
  size_t have = 0;
  // A pipe may deliver fewer bytes than asked for, so reading goes on until six are there or the
  // input ends.
  while (have < magic.size()) {
    const long got = raw->read(&magic[have], magic.size() - have);
    if (got < 0) {
      error = raw->error();
      return nullptr;
    }
    if (got == 0) break;
    have += static_cast<size_t>(got);
  }
  magic.resize(have);
  // The explicit length makes the comparison include the zero byte that ends the xz signature.
  auto starts = [&](const char* bytes, size_t n) { return have >= n && magic.compare(0, n, bytes, n) == 0; };
  std::unique_ptr<input_bytes> whole = replay_then(magic, std::move(raw));
  if (starts("\x1f\x8b", 2)) return std::make_unique<gzip_bytes>(std::move(whole));
  // The fourth byte of a bzip2 file is its block size digit, 1 to 9.
  if (starts("BZh", 3) && have > 3 && magic[3] >= '1' && magic[3] <= '9')
    return std::make_unique<bzip2_bytes>(std::move(whole));
  // The literal is split because the 7 would otherwise be read as part of the hex escape.
  if (starts("\xfd" "7zXZ\0", 6)) return std::make_unique<xz_bytes>(std::move(whole));
  return whole;
}

}  // namespace

std::unique_ptr<input_bytes> replay_then(std::string prefix, std::unique_ptr<input_bytes> rest) {
  return std::make_unique<replay_bytes>(std::move(prefix), std::move(rest));
}

std::unique_ptr<input_bytes> open_input(const std::string& path, std::string& error) {
  std::unique_ptr<input_bytes> raw;
  if (path.empty() || path == "-") {
    raw = std::make_unique<descriptor_bytes>(STDIN_FILENO, false);
  } else {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error = std::strerror(errno);
      return nullptr;
    }
    raw = std::make_unique<descriptor_bytes>(fd, true);
  }
  std::unique_ptr<input_bytes> bytes = decompressing(std::move(raw), error);
  // A decoder that failed to start is already known by its error text, so opening fails at once
  // rather than on the first read.
  if (bytes && !bytes->error().empty()) {
    error = bytes->error();
    return nullptr;
  }
  return bytes;
}

std::unique_ptr<input_bytes> input_from_string(std::string bytes) {
  std::string error;
  // Reading from a string cannot fail, so the result is not null and the local error stays empty.
  std::unique_ptr<input_bytes> in = decompressing(std::make_unique<string_bytes>(std::move(bytes)), error);
  // A decoder that cannot start reports it on its first read.
  return in;
}
