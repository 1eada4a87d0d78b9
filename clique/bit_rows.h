#pragma once

// Rows of bits in 64-bit words, all rows of one length, stored one after
// another. The clique solver keeps its adjacency matrix this way: a row of a
// 3000-vertex instance takes 376 bytes, so the rows the search touches stay
// in cache, and a test is one load, a shift and a mask.

#include <cstddef>
#include <cstdint>
#include <vector>

inline bool bit_is_set(const uint64_t* row, int bit) {
  return (row[bit >> 6] >> (bit & 63)) & 1u;
}
inline void set_bit(uint64_t* row, int bit) {
  row[bit >> 6] |= uint64_t(1) << (bit & 63);
}
inline void clear_bit(uint64_t* row, int bit) {
  row[bit >> 6] &= ~(uint64_t(1) << (bit & 63));
}

// Sets bits 0..last of a row of `words` words and clears the bits above.
inline void set_bits_through(uint64_t* row, int words, int last) {
  for (int w = 0; w < words; ++w) row[w] = 0;
  const int full = (last + 1) / 64;
  for (int w = 0; w < full; ++w) row[w] = ~uint64_t(0);
  if ((last + 1) % 64 != 0) row[full] = (uint64_t(1) << ((last + 1) % 64)) - 1;
}

class bit_rows {
 public:
  // `rows` rows of `bits` bits each, all clear.
  void assign(int rows, int bits) {
    words_ = bits > 0 ? (bits + 63) / 64 : 1;
    data_.assign(static_cast<size_t>(rows) * words_, 0);
  }
  void release() {
    std::vector<uint64_t>().swap(data_);
    words_ = 0;
  }
  int words() const { return words_; }
  uint64_t* row(int r) { return data_.data() + static_cast<size_t>(r) * words_; }
  const uint64_t* row(int r) const {
    return data_.data() + static_cast<size_t>(r) * words_;
  }
  bool test(int r, int bit) const { return bit_is_set(row(r), bit); }

 private:
  std::vector<uint64_t> data_;
  int words_ = 0;
};
