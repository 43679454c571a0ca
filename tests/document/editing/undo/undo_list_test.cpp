/*
 * Checks PlanUndoHistory on its own, without a plan, using records of a chosen size that log their
 * replays and their destruction. AddUndo puts a record on the undo list, and Undo and Redo move it
 * between the two lists. The total size covers the undo list alone and is held against a limit in
 * kilobytes that a callback supplies. The order of the log entries shows when a record is replayed
 * and when it is freed. The last test reads the limit from the profile and checks the default.
 */
#include "document/editing/undo/undo_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/view_notification.h"
#include "platform/profile/profile.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

// A record that reports a fixed size and notes what happens to it.
class TestUndo final : public CUndo {
 public:
  struct Log {
    std::vector<std::string> events;
  };
  TestUndo(std::string name, int size, Log& log, int view = 0)
      : CUndo(std::move(name), view), size_(size), log_(log) {}
  // Runs while the base part still exists, so the description can be read. The log must outlive
  // the record, including one still in a history at the end of a test.
  ~TestUndo() override { log_.events.push_back("destroy " + GetDescription()); }
  int GetSize() const override { return size_; }
  bool Undo() override {
    log_.events.push_back("undo " + GetDescription());
    return undoResult;
  }
  bool Redo() override {
    log_.events.push_back("redo " + GetDescription());
    return redoResult;
  }
  // Set these before the record is moved into the history. With false the replay is logged and
  // then reported as refused.
  bool undoResult = true;
  bool redoResult = true;

 private:
  int size_;
  Log& log_;
};

class UndoHistory : public ::testing::Test {
 protected:
  std::unique_ptr<TestUndo> Record(std::string name, int size, int view = 0) {
    return std::make_unique<TestUndo>(std::move(name), size, log, view);
  }
  static bool AnyViewOpen(int) { return true; }

  // Declared before the history and so destroyed after it, since the remaining records write to
  // the log when they are freed. The callback reads limitKilobytes through this, so a test can
  // change the limit at any time.
  TestUndo::Log log;
  int limitKilobytes = 1;
  PlanUndoHistory history{[this] { return limitKilobytes; }};
};

TEST_F(UndoHistory, ALargeRecordIsKeptAndTheNextOneDropsIt) {
  EXPECT_TRUE(history.AddUndo(Record("big", 5 * 1024)));
  EXPECT_EQ(history.GetUndoCount(), 1);
  EXPECT_EQ(history.GetTotalSize(), 5 * 1024);
  // 5120 and 100 bytes exceed the 1024 allowed, so "big" goes now, although it was accepted when
  // it was the newest.
  history.AddUndo(Record("small", 100));
  EXPECT_EQ(history.GetUndoCount(), 1);
  EXPECT_EQ(history.GetNewestUndo()->GetDescription(), "small");
  EXPECT_EQ(history.GetTotalSize(), 100);
  EXPECT_EQ(log.events, (std::vector<std::string>{"destroy big"}));
}

TEST_F(UndoHistory, RecordsAreDroppedOldestFirstDownToTheLimit) {
  struct Case {
    std::vector<int> sizes;
    int limit;
    std::vector<std::string> kept;  // newest first
  };
  // The records are named r0, r1 and so on in the order they are added. Four of 300 make 1200,
  // over 1024, and dropping r0 leaves 900. With 2000, 10 and 10 the total of 2020 fits in 2 KB, or
  // 2048. At 1 KB the 2000 goes when the first 10 arrives, and 20 remain.
  const std::vector<Case> cases = {
      {{512, 512}, 1, {"r1", "r0"}},             // a total equal to the limit stays
      {{512, 513}, 1, {"r1"}},                    // one byte over drops the older
      {{300, 300, 300, 300}, 1, {"r3", "r2", "r1"}},
      {{2000, 10, 10}, 2, {"r2", "r1", "r0"}},
      {{2000, 10, 10}, 1, {"r2", "r1"}},
      {{100, 100}, 0, {"r1"}},                    // nothing allowed: the newest still stays
  };
  for (const Case& c : cases) {
    limitKilobytes = c.limit;
    PlanUndoHistory fresh([this] { return limitKilobytes; });
    for (std::size_t i = 0; i < c.sizes.size(); ++i) fresh.AddUndo(Record("r" + std::to_string(i), c.sizes[i]));
    EXPECT_EQ(fresh.GetUndoDescriptions(), c.kept) << c.limit;
    std::int64_t total = 0;
    // The kept records are the last ones added, so the sum starts at the count dropped: with four
    // sizes and three kept it covers indexes 1 to 3, or 900.
    for (std::size_t i = c.sizes.size() - c.kept.size(); i < c.sizes.size(); ++i) total += c.sizes[i];
    EXPECT_EQ(fresh.GetTotalSize(), total) << c.limit;
  }
}

TEST_F(UndoHistory, TheLimitIsAskedAtEveryAddition) {
  limitKilobytes = 10;
  history.AddUndo(Record("a", 4096));
  history.AddUndo(Record("b", 4096));
  EXPECT_EQ(history.GetUndoCount(), 2);
  // Two records of 4096 make 8192 and fit in 10 KB. At 5 KB, or 5120, the 8202 bytes after the
  // next addition are too many. Dropping "a" leaves 4106.
  limitKilobytes = 5;
  history.AddUndo(Record("c", 10));
  EXPECT_EQ(history.GetUndoDescriptions(), (std::vector<std::string>{"c", "b"}));
}

TEST_F(UndoHistory, AddingAfterAnUndoDiscardsWhatCouldBeRedone) {
  limitKilobytes = 100;
  history.AddUndo(Record("first", 10));
  history.AddUndo(Record("second", 20));
  ASSERT_EQ(history.Undo(AnyViewOpen), PlanUndoHistory::StepResult::Done);
  EXPECT_EQ(history.GetRedoCount(), 1);
  // "second" has moved to the redo list and no longer counts, so just the 10 of "first" remain.
  EXPECT_EQ(history.GetTotalSize(), 10);
  history.AddUndo(Record("third", 30));
  EXPECT_EQ(history.GetRedoCount(), 0);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Redo(), PlanUndoHistory::StepResult::Empty);
  EXPECT_EQ(history.GetUndoDescriptions(), (std::vector<std::string>{"third", "first"}));
  // "second" is freed by the addition and not by the undo. "first" is not in the log because it is
  // still held.
  EXPECT_EQ(log.events, (std::vector<std::string>{"undo second", "destroy second"}));
}

TEST_F(UndoHistory, TenUndoRedoCyclesKeepTheTotalOfTheUndoList) {
  limitKilobytes = 100;
  history.AddUndo(Record("edit", 700));
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(history.Undo(AnyViewOpen), PlanUndoHistory::StepResult::Done);
    // The size must leave the total on undo and return on redo. Counting it twice or dropping it
    // once would show up within these ten rounds.
    EXPECT_EQ(history.GetTotalSize(), 0);
    ASSERT_EQ(history.Redo(), PlanUndoHistory::StepResult::Done);
    EXPECT_EQ(history.GetTotalSize(), 700);
  }
  EXPECT_EQ(history.GetUndoCount(), 1);
  EXPECT_EQ(history.GetRedoCount(), 0);
}

TEST_F(UndoHistory, ARecordThatRefusesIsDiscarded) {
  limitKilobytes = 100;
  auto refusing = Record("refuses", 50);
  refusing->undoResult = false;
  history.AddUndo(Record("kept", 10));
  history.AddUndo(std::move(refusing));
  EXPECT_EQ(history.Undo(AnyViewOpen), PlanUndoHistory::StepResult::Refused);
  // The refusing record of 50 is gone from both lists, and its size has left the total.
  EXPECT_EQ(history.GetTotalSize(), 10);
  EXPECT_EQ(history.GetRedoCount(), 0);

  auto noRedo = Record("no redo", 5);
  noRedo->redoResult = false;
  history.AddUndo(std::move(noRedo));
  // This record undoes normally and refuses its redo, so it is lost on the way back and "kept" is
  // again the newest.
  ASSERT_EQ(history.Undo(AnyViewOpen), PlanUndoHistory::StepResult::Done);
  EXPECT_EQ(history.Redo(), PlanUndoHistory::StepResult::Refused);
  EXPECT_EQ(history.GetUndoDescriptions(), (std::vector<std::string>{"kept"}));
  EXPECT_EQ(history.GetTotalSize(), 10);
}

TEST_F(UndoHistory, ARecordOfAClosedViewClearsBothListsAndIsNotReplayed) {
  limitKilobytes = 100;
  constexpr int kOpen = 1;
  constexpr int kClosed = 2;
  history.AddUndo(Record("plan edit", 10));
  history.AddUndo(Record("in open view", 10, kOpen));
  std::vector<int> focused;
  const auto isOpen = [&](int view) { return view == kOpen; };
  const auto focus = [&](int view) { focused.push_back(view); };
  ASSERT_EQ(history.Undo(isOpen, focus), PlanUndoHistory::StepResult::Done);
  EXPECT_EQ(focused, (std::vector<int>{kOpen}));

  // Adding frees "in open view" from the redo list. The log is cleared after that, so it holds
  // just what the next Undo does.
  history.AddUndo(Record("in closed view", 10, kClosed));
  log.events.clear();
  EXPECT_EQ(history.Undo(isOpen, focus), PlanUndoHistory::StepResult::ViewClosed);
  EXPECT_EQ(history.GetUndoCount(), 0);
  EXPECT_EQ(history.GetRedoCount(), 0);
  EXPECT_EQ(history.GetTotalSize(), 0);
  // There is no "undo" entry, so the record was not replayed. The record that could not be undone
  // is freed first, then the older one.
  EXPECT_EQ(log.events, (std::vector<std::string>{"destroy in closed view", "destroy plan edit"}));
  // Still the one entry from the first Undo: a closed view is found before the focus callback is
  // called.
  EXPECT_EQ(focused.size(), 1u);
  EXPECT_EQ(history.Undo(isOpen, focus), PlanUndoHistory::StepResult::Empty);
}

TEST_F(UndoHistory, MenuItemsNameTheNextRecord) {
  limitKilobytes = 100;
  struct Expect {
    bool setText;
    std::string text;
    bool enabled;
  };
  const auto check = [](const UndoMenuItem& item, const Expect& expect, const char* what) {
    EXPECT_EQ(item.setText, expect.setText) << what;
    EXPECT_EQ(item.text, expect.text) << what;
    EXPECT_EQ(item.enabled, expect.enabled) << what;
  };
  // The first argument stands for a risk run and the second for text being edited. Editing
  // disables the item but keeps its text, while a risk run sets no text at all.
  check(history.GetUndoMenuItem(false, false), {true, "Can't Undo", false}, "empty undo");
  check(history.GetRedoMenuItem(false, false), {true, "Can't Redo", false}, "empty redo");
  history.AddUndo(Record("Cell Edit", 10));
  history.AddUndo(Record("Delete Task", 10));
  check(history.GetUndoMenuItem(false, false), {true, "Undo Delete Task\tCtrl+Z", true}, "undo");
  check(history.GetUndoMenuItem(false, true), {true, "Undo Delete Task\tCtrl+Z", false}, "while editing");
  check(history.GetUndoMenuItem(true, false), {false, "", false}, "risk running");
  history.Undo(AnyViewOpen);
  check(history.GetRedoMenuItem(false, false), {true, "Redo Delete Task\tCtrl+Y", true}, "redo");
  check(history.GetRedoMenuItem(true, false), {false, "", false}, "redo, risk running");
}

TEST_F(UndoHistory, ClearingDestroysTheNewestFirstThenTheRedoList) {
  limitKilobytes = 100;
  history.AddUndo(Record("a", 1));
  history.AddUndo(Record("b", 1));
  history.AddUndo(Record("c", 1));
  history.Undo(AnyViewOpen);
  log.events.clear();
  EXPECT_TRUE(history.ClearUndoList());
  // Undoing moved "c" to the redo list, so the undo list goes first with b and a, and c follows.
  EXPECT_EQ(log.events, (std::vector<std::string>{"destroy b", "destroy a", "destroy c"}));
  EXPECT_EQ(history.GetTotalSize(), 0);
  // A null record is accepted without being added.
  EXPECT_TRUE(history.AddUndo(nullptr));
  EXPECT_EQ(history.GetUndoCount(), 0);
}

TEST(UndoBufferSize, ComesFromTheProfileWithADefaultOf5000) {
  ScopedConfigHome home;
  EXPECT_EQ(ReadUndoBufferSizeKilobytes(nullptr), 5000);
  Profile profile(std::string(kDefaultProfileCompany), "undo-tests");
  EXPECT_EQ(ReadUndoBufferSizeKilobytes(&profile), 5000);
  // The document test writes the same setting as "Undo" and "Buffer Size", so the reader finds it
  // in either spelling.
  ASSERT_TRUE(profile.WriteProfileInt("undo", "buffer size", 64));
  EXPECT_EQ(ReadUndoBufferSizeKilobytes(&profile), 64);
  // Without a limit function the default applies.
  TestUndo::Log log;  // outlives the history's records
  PlanUndoHistory history;
  // The default of 5000 KB is 5,120,000 bytes, exactly the sum of "a" and "b", so both stay. The
  // single byte of "c" then pushes "a" out, and the count is two again.
  history.AddUndo(std::make_unique<TestUndo>("a", 4000 * 1024, log));
  history.AddUndo(std::make_unique<TestUndo>("b", 1000 * 1024, log));
  EXPECT_EQ(history.GetUndoCount(), 2);
  history.AddUndo(std::make_unique<TestUndo>("c", 1, log));
  EXPECT_EQ(history.GetUndoCount(), 2);
}

}  // namespace

}  // namespace quel
