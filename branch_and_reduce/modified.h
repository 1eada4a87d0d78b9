#pragma once

#include <vector>

class branch_and_reduce_algorithm;

// What a record's lift reads from the values of its inputs: the first
// `liftGroupSize()` inputs form group A, the others group B.
struct LiftFacts {
  bool allA1 = true;    // every vertex of A in the cover (true for an empty A)
  bool someA0 = false;  // some vertex of A in the independent set
  bool allB1 = true;
  bool someB0 = false;
};

// Undo record of a graph rewrite. A record takes an even number of vertices
// out of the graph (value 2 while it is live), replaces the adjacency lists
// of some surviving vertices and raises the cover size by `coverDelta`.
// `restore` puts the graph back on the owner; `reverse` lifts a solution of
// the rewritten graph (as vertex values) to the graph before the rewrite.
//
// Records are created with std::make_shared and live on the owner's
// `modStack`; the owner's trail holds one -1 slot per removed vertex.
class modified {
 public:
  // Builds the record and applies it to `owner`: the removed vertices get
  // value 2 and one trail slot each, `coverDelta` is added to the cover size
  // and newAdj[i] becomes the list of rewritten[i]. `removed`, `rewritten`
  // and the lists of `newAdj` are moved from.
  modified(int coverDelta, std::vector<int>& removed, std::vector<int>& rewritten,
           std::vector<std::vector<int>>& newAdj, branch_and_reduce_algorithm* owner);

  // A lift-only copy: stores the two lists (moved from) and changes no
  // engine. Component engines receive renumbered records this way; such a
  // record is never restored.
  modified(std::vector<int>& removed, std::vector<int>& rewritten,
           branch_and_reduce_algorithm* owner);

  virtual ~modified() = default;

  // Undoes the rewrite on the owner: the removed vertices become undecided,
  // the saved lists come back and LP pairs that are no longer edges are
  // dropped.
  void restore();

  virtual void reverse(std::vector<int>& sol) = 0;

  // The lift reads the values of rewritten[0 .. liftInputCount()).
  virtual int liftInputCount() const = 0;
  virtual int liftGroupSize() const = 0;
  // The value the first half of `removed` gets (the second half gets the
  // other one), or -1 when the facts leave the removed vertices open.
  virtual int firstHalfValue(const LiftFacts& facts) const = 0;
  // The facts of `sol`, and reverse as this decision applied to it.
  LiftFacts factsOf(const std::vector<int>& sol) const;
  void liftBy(std::vector<int>& sol) const;

  int coverDelta = 0;
  std::vector<int> removed;
  std::vector<int> rewritten;
  std::vector<std::vector<int>> savedAdj;  // empty when the owner never restores
  branch_and_reduce_algorithm* owner = nullptr;
};

// Fold of a set S whose neighbourhood N(S) has one vertex more than S and is
// independent. rewritten[0] is the representative r that stands for the
// merged set; removed = S followed by N(S) without r.
class fold : public modified {
 public:
  using modified::modified;

  // r in the independent set: all of N(S) in it, S in the cover.
  // r in the cover: S in the independent set, N(S) in the cover.
  void reverse(std::vector<int>& sol) override { liftBy(sol); }
  int liftInputCount() const override { return 1; }
  int liftGroupSize() const override { return 1; }
  int firstHalfValue(const LiftFacts& facts) const override;
};

// Alternative sets A and B (removed = A followed by B): some maximum
// independent set holds all of A or all of B. The first `firstGroupSize`
// entries of `rewritten` are NA = N(A) \ N(B), the rest NB = N(B) \ N(A);
// the rewrite joined every vertex of NA to every vertex of NB.
class alternative : public modified {
 public:
  alternative(int coverDelta, std::vector<int>& removed, std::vector<int>& rewritten,
              std::vector<std::vector<int>>& newAdj, branch_and_reduce_algorithm* owner,
              int firstGroupSize)
      : modified(coverDelta, removed, rewritten, newAdj, owner), firstGroupSize(firstGroupSize) {}

  alternative(std::vector<int>& removed, std::vector<int>& rewritten,
              branch_and_reduce_algorithm* owner, int firstGroupSize)
      : modified(removed, rewritten, owner), firstGroupSize(firstGroupSize) {}

  // NA all in the cover (or some NB vertex free): A joins the set, B the
  // cover; some NA vertex free (or NB all in the cover): the opposite.
  void reverse(std::vector<int>& sol) override { liftBy(sol); }
  int liftInputCount() const override { return static_cast<int>(rewritten.size()); }
  int liftGroupSize() const override { return firstGroupSize; }
  int firstHalfValue(const LiftFacts& facts) const override;

  int firstGroupSize = 0;
};
