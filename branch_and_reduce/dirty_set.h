#pragma once

// Ordered set of small integers (vertices, constraint indices) that a
// reduction rule still has to examine.
//
// A rule sweeps its set in increasing order with next(): members added
// behind the sweep position during the sweep are left for the next sweep,
// members added ahead of it are visited in this one. That is exactly the
// order in which a full sweep over every index would meet them, so a rule
// that only skips indices it knows would not fire behaves like the full
// sweep.
//
// Two levels of 64-bit words: a bit per member and a summary bit per
// non-empty word, so next() and clear() cost time in the members, not in
// the universe.

#include <cstdint>
#include <vector>

class DirtySet {
 public:
  int universe() const { return size_; }
  int count() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Grows the universe to n (new indices are not members).
  void grow(int n) {
    if (n <= size_) return;
    size_ = n;
    words_.resize((n + 63) / 64, 0);
    summary_.resize((words_.size() + 63) / 64, 0);
  }

  bool contains(int i) const { return (words_[i >> 6] >> (i & 63)) & 1; }

  void insert(int i) {
    uint64_t& w = words_[i >> 6];
    const uint64_t bit = uint64_t(1) << (i & 63);
    if (w & bit) return;
    w |= bit;
    summary_[i >> 12] |= uint64_t(1) << ((i >> 6) & 63);
    count_++;
  }

  void erase(int i) {
    uint64_t& w = words_[i >> 6];
    const uint64_t bit = uint64_t(1) << (i & 63);
    if (!(w & bit)) return;
    w &= ~bit;
    if (w == 0) summary_[i >> 12] &= ~(uint64_t(1) << ((i >> 6) & 63));
    count_--;
  }

  // Smallest member >= from, or -1.
  int next(int from) const {
    if (from >= size_ || count_ == 0) return -1;
    if (from < 0) from = 0;
    int word = from >> 6;
    const uint64_t rest = words_[word] & (~uint64_t(0) << (from & 63));
    if (rest) return (word << 6) | __builtin_ctzll(rest);
    word++;
    int group = word >> 6;
    if (group >= static_cast<int>(summary_.size())) return -1;
    uint64_t s = (word & 63) ? summary_[group] & (~uint64_t(0) << (word & 63)) : summary_[group];
    while (!s) {
      if (++group >= static_cast<int>(summary_.size())) return -1;
      s = summary_[group];
    }
    word = (group << 6) | __builtin_ctzll(s);
    return (word << 6) | __builtin_ctzll(words_[word]);
  }

  // Calls f(word, bits) for every non-empty word (members 64 word + i for
  // the bits i), in increasing order; f may not change the set.
  template <class F>
  void forEachWord(F&& f) const {
    if (count_ == 0) return;
    for (size_t g = 0; g < summary_.size(); ++g)
      for (uint64_t s = summary_[g]; s; s &= s - 1) {
        const int word = static_cast<int>((g << 6) | __builtin_ctzll(s));
        f(word, words_[word]);
      }
  }

  // Calls f(i) for every member, in increasing order; f may not change
  // the set.
  template <class F>
  void forEach(F&& f) const {
    forEachWord([&](int word, uint64_t bits) {
      for (; bits; bits &= bits - 1) f((word << 6) | __builtin_ctzll(bits));
    });
  }

  // Drops the members 64 word + i for the bits i of `bits`.
  void eraseWord(int word, uint64_t bits) {
    uint64_t& w = words_[word];
    const uint64_t gone = w & bits;
    if (!gone) return;
    w &= ~gone;
    count_ -= __builtin_popcountll(gone);
    if (w == 0) summary_[word >> 6] &= ~(uint64_t(1) << (word & 63));
  }

  void clear() {
    if (count_ == 0) return;
    for (size_t g = 0; g < summary_.size(); ++g) {
      for (uint64_t s = summary_[g]; s; s &= s - 1) words_[(g << 6) | __builtin_ctzll(s)] = 0;
      summary_[g] = 0;
    }
    count_ = 0;
  }

  // Adds the members given as 64-bit words (word i holds indices 64 i ..).
  void insertWords(const uint64_t* bits, int count) {
    for (int i = 0; i < count; ++i) {
      const uint64_t fresh = bits[i] & ~words_[i];
      if (!fresh) continue;
      words_[i] |= fresh;
      summary_[i >> 6] |= uint64_t(1) << (i & 63);
      count_ += __builtin_popcountll(fresh);
    }
  }

  // Drops the members at and above n (the universe stays).
  void eraseFrom(int n) {
    for (int i = next(n); i >= 0; i = next(i + 1)) erase(i);
  }

  // Exactly the indices below n (all of the universe by default).
  void fill(int n = -1) {
    clear();
    if (n < 0 || n > size_) n = size_;
    for (int i = 0; i < n; ++i) insert(i);
  }

 private:
  int size_ = 0;
  int count_ = 0;
  std::vector<uint64_t> words_;
  std::vector<uint64_t> summary_;
};
