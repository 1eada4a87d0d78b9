#include "solver/resumable_method.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The body and its caller take turns: what one side wrote is what the other
// reads next, in the same order on every run.
TEST(ResumableMethod, BodyAndCallerTakeTurns) {
  std::vector<std::string> log;
  resumable_method method([&](resumable_method& self) {
    for (int i = 0; i < 3; ++i) {
      log.push_back("body " + std::to_string(i));
      if (!self.pause()) return;
    }
    log.push_back("body done");
  });
  for (int round = 0; !method.resume(); ++round) log.push_back("caller " + std::to_string(round));
  EXPECT_TRUE(method.finished());
  EXPECT_TRUE(method.resume());  // a finished method stays finished
  EXPECT_EQ(log, (std::vector<std::string>{"body 0", "caller 0", "body 1", "caller 1", "body 2",
                                           "caller 2", "body done"}));
}

TEST(ResumableMethod, DestroyingAPausedMethodCancelsIt) {
  bool cleaned_up = false;
  int pauses_refused = 0;
  {
    resumable_method method([&](resumable_method& self) {
      while (self.pause()) {
      }
      ++pauses_refused;
      cleaned_up = !self.pause();  // cancelled: pausing again returns at once
    });
    EXPECT_FALSE(method.resume());
    EXPECT_FALSE(method.resume());
  }
  EXPECT_EQ(pauses_refused, 1);
  EXPECT_TRUE(cleaned_up);
}

TEST(ResumableMethod, NeverResumedMethodsNeverRun) {
  bool ran = false;
  { resumable_method method([&](resumable_method&) { ran = true; }); }
  EXPECT_FALSE(ran);
}

TEST(ResumableMethod, ExceptionsReachTheCaller) {
  resumable_method method([](resumable_method& self) {
    self.pause();
    throw std::runtime_error("out of luck");
  });
  EXPECT_FALSE(method.resume());
  EXPECT_THROW(method.resume(), std::runtime_error);
  EXPECT_TRUE(method.finished());
}

// Deep recursion, as in a search of many levels, fits on the body's stack.
int depth(int n) {
  volatile char frame[256];
  frame[0] = static_cast<char>(n);
  return n == 0 ? frame[0] : 1 + depth(n - 1);
}

TEST(ResumableMethod, BodiesHaveADeepStack) {
  int reached = 0;
  resumable_method method([&](resumable_method&) { reached = depth(100000); });
  EXPECT_TRUE(method.resume());
  EXPECT_EQ(reached, 100000);
}

}  // namespace
