/*
 * Checks a vertex set stored in numbered slots, mostly by giving a std::set the same insertions
 * and removals and comparing the two. The lists are sized with init(n) before use and hold
 * vertices below n. Randomised calls draw from a random_functions object that is seeded through
 * m_seed and then reseed(), so failures repeat.
 */
#include "ils/candidate_list.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>

#include "ils/random_functions.h"

namespace {

// Every member is reachable through its slot and nothing else claims one.
void expect_matches(const candidate_list& list, const std::set<NodeID>& model, NodeID n) {
  // With the sizes equal, a vertex sitting in two slots would leave seen smaller than the model,
  // so duplicates fail too.
  ASSERT_EQ(list.size(), model.size());
  std::set<NodeID> seen;
  for (unsigned int i = 0; i < list.size(); ++i) seen.insert(list.pick(i));
  EXPECT_EQ(seen, model);
  for (NodeID v = 0; v < n; ++v) EXPECT_EQ(list.contains(v), model.count(v) == 1) << "vertex " << v;
}

TEST(IlsCandidateList, RemovingTheLastOrOnlyMemberLeavesNoStaleSlot) {
  candidate_list list;
  list.init(5);
  list.insert(3);
  list.remove(3);
  EXPECT_FALSE(list.contains(3));
  EXPECT_TRUE(list.is_empty());
  list.insert(4);
  EXPECT_EQ(list.pick(0), 4u);

  list.insert(1);
  list.insert(2);
  list.remove(2);  // last position
  EXPECT_FALSE(list.contains(2));
  list.remove(4);  // first position: 1 moves into it
  EXPECT_EQ(list.pick(0), 1u);
  expect_matches(list, {1}, 5);
  EXPECT_EQ(list.remove_position(0), 1u);
  expect_matches(list, {}, 5);
}

TEST(IlsCandidateList, RandomPermuteOfOneMemberDrawsNothing) {
  candidate_list list;
  list.init(3);
  list.insert(2);
  random_functions random;
  random.m_seed = 9;
  random.reseed();
  // The copy captures the whole engine state, so a single extra draw would make the comparison
  // below fail.
  const std::mt19937 before = random.m_mt;
  list.random_permute(random);
  EXPECT_TRUE(random.m_mt == before);
  EXPECT_EQ(list.pick(0), 2u);
}

TEST(IlsCandidateList, RandomPermuteKeepsMembersAndSlots) {
  candidate_list list;
  list.init(20);
  std::set<NodeID> model;
  for (NodeID v = 0; v < 20; v += 2) {
    list.insert(v);
    model.insert(v);
  }
  random_functions random;
  random.m_seed = 3;
  random.reseed();
  list.random_permute(random);
  expect_matches(list, model, 20);
  // Shuffling ten members moves at least one of them.
  bool moved = false;
  // Insertion filled slot i with 2 * i, so any other value there shows a move.
  for (unsigned int i = 0; i < list.size(); ++i) moved = moved || list.pick(i) != 2 * i;
  EXPECT_TRUE(moved);
}

TEST(IlsCandidateList, RandomOperationsAgreeWithASetModel) {
  const NodeID n = 30;
  candidate_list list;
  list.init(n);
  std::set<NodeID> model;
  std::mt19937 rng(17);
  random_functions random;
  random.m_seed = 17;
  random.reseed();
  for (int step = 0; step < 3000; ++step) {
    // Operations use their own engine, two outputs per step, so the list's draws from random do
    // not shift it.
    const NodeID v = rng() % n;
    switch (rng() % 5) {
      case 0:
      case 1:
        if (!list.contains(v)) {
          list.insert(v);
          model.insert(v);
        }
        break;
      case 2:
        if (list.contains(v)) {
          list.remove(v);
          model.erase(v);
        }
        break;
      case 3:
        if (!list.is_empty()) {
          // Picking leaves the member in place. The removal draws again and may hit another
          // vertex, so the model erases removed, not picked.
          const NodeID picked = list.pick_random(random);
          ASSERT_EQ(model.count(picked), 1u);
          const NodeID removed = list.remove_random(random);
          ASSERT_EQ(model.erase(removed), 1u);
        }
        break;
      default:
        // Resets are kept rare, about 12 in 3000 steps, so the list has time to grow between them.
        if (step % 50 == 0) {
          list.reset();
          model.clear();
        } else {
          list.random_permute(random);
        }
    }
    if (step % 100 == 0) expect_matches(list, model, n);
  }
  expect_matches(list, model, n);
}

TEST(IlsCandidateList, PrintListsMembersInSlotOrder) {
  candidate_list list;
  list.init(4);
  // Inserting 3 before 0 tells slot order from ascending vertex order.
  list.insert(3);
  list.insert(0);
  testing::internal::CaptureStderr();
  list.print();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Candidates\nNode: 3\nNode: 0\n");
}

}  // namespace
