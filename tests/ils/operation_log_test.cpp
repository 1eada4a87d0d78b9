/*
 * Tests a journal of vertex insertions and removals that hands its records back newest first.
 * Reports count only while the log is active, and init() both prepares it and switches it off, so
 * a test that wants records must call activate() itself.
 */
#include "ils/operation_log.h"

#include <gtest/gtest.h>

namespace {

class IlsOperationLog : public testing::Test {
 protected:
  void SetUp() override {
    log.init(10);
    log.reset();
  }
  void TearDown() override {
    log.reset();
    log.deactivate();
  }
  operation_log log;
};

TEST_F(IlsOperationLog, InactiveReportsLeaveNoRecords) {
  log.report_insert(1);
  log.report_remove(2);
  EXPECT_TRUE(log.is_empty());
  log.activate();
  log.report_insert(3);
  log.deactivate();
  // Switching off keeps the record of vertex 3 but ignores this report, so one of the four
  // remains.
  log.report_insert(4);
  EXPECT_EQ(log.get_size(), 1u);
  EXPECT_FALSE(log.is_full());
}

TEST_F(IlsOperationLog, RecordsComeBackMostRecentFirst) {
  log.activate();
  log.report_insert(0);
  log.report_remove(0);
  log.report_insert(7);
  ASSERT_EQ(log.get_size(), 3u);
  EXPECT_EQ(log.peek(0).node, 7u);
  // Vertex 0 inserted and vertex 0 removed are told apart.
  EXPECT_FALSE(log.peek(1).inserted);
  EXPECT_TRUE(log.peek(2).inserted);

  testing::internal::CaptureStderr();
  log.print();
  // Insertions carry a plus sign and removals none, from newest to oldest.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Log size:\t3\t+7\t0\t+0\n");

  const logged_operation a = log.unwind();
  const logged_operation b = log.unwind();
  const logged_operation c = log.unwind();
  EXPECT_TRUE(a.node == 7 && a.inserted);
  EXPECT_TRUE(b.node == 0 && !b.inserted);
  EXPECT_TRUE(c.node == 0 && c.inserted);
  EXPECT_TRUE(log.is_empty());
}

TEST_F(IlsOperationLog, UnwindOnAnEmptyLogWarnsAndReturnsNoVertex) {
  testing::internal::CaptureStderr();
  const logged_operation op = log.unwind();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Log empty\n");
  // The special vertex value lets a caller recognise that nothing was unwound.
  EXPECT_EQ(op.node, operation_log::no_node);
}

TEST_F(IlsOperationLog, InitSwitchesTheLogOff) {
  log.activate();
  log.init(5);
  EXPECT_FALSE(log.is_active());
}

}  // namespace
