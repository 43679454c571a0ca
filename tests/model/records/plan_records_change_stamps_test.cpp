// The change stamps of the task and link records: every writable access and
// every change of the tables' shape is seen by a reader that took the
// clock before it, none by a reader that took it after; const reads stamp
// nothing; a reader's own writes are hidden from it alone.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/records/change_stamps.h"
#include "model/records/plan_records.h"

namespace quel {
namespace {

constexpr int kStampedTasks = 300;    // three task chunks
constexpr int kStampedHalvesPerTask = 14;
constexpr int kStampedLinks = kStampedTasks * kStampedHalvesPerTask;  // three link chunks

// Tasks whose link blocks follow one another through the whole link table.
void BuildStampedPlan(PlanRecords& records) {
  for (int t = 0; t < kStampedTasks; ++t) {
    CTask task;
    task.ID = "T" + std::to_string(t);
    task.FirstLink = kStampedHalvesPerTask * t;
    task.SuccessorCount = kStampedHalvesPerTask;
    records.AppendTask(task);
  }
  for (int h = 0; h < kStampedLinks; ++h) {
    CLink link;
    link.Task = (h / kStampedHalvesPerTask + 1) % kStampedTasks;
    records.AppendLinkRecord(link);
  }
}

std::vector<int> StampedTasksSince(const PlanRecords& records, std::uint64_t reader) {
  std::vector<int> changed;
  for (int t = 0; t < records.GetTaskCount(); ++t)
    if (records.IsTaskChangedSince(t, reader)) changed.push_back(t);
  return changed;
}

std::vector<int> StampedLinkChunksSince(const PlanRecords& records, std::uint64_t reader) {
  std::vector<int> changed;
  for (int c = 0; c < records.GetLinkChunkCount(); ++c)
    if (records.IsLinkChunkChangedSince(c, reader)) changed.push_back(c);
  return changed;
}

std::vector<int> AllStampedTasks(const PlanRecords& records) {
  std::vector<int> all;
  for (int t = 0; t < records.GetTaskCount(); ++t) all.push_back(t);
  return all;
}

// In StampedEdit::tasks: every task of the table.
constexpr int kEveryStampedTask = -1;

struct StampedEdit {
  const char* name;
  std::function<void(PlanRecords&)> apply;
  std::vector<int> tasks;       // the task records seen as changed
  std::vector<int> linkChunks;  // the link chunks seen as changed
};

std::vector<StampedEdit> StampedEdits() {
  const std::vector<int> all{kEveryStampedTask};
  const std::vector<int> allChunks{0, 1, 2};
  return {
      {"GetTask", [](PlanRecords& r) { r.GetTask(130)->RemainingDuration = 4; }, {130}, {}},
      {"TryGetTask", [](PlanRecords& r) {
         if (CTask* task = r.TryGetTask(7)) task->ActualStart = 9;
       }, {7}, {}},
      {"TryGetTask outside the table", [](PlanRecords& r) { EXPECT_EQ(r.TryGetTask(kStampedTasks), nullptr); }, {}, {}},
      {"SetTask", [](PlanRecords& r) {
         CTask task = *std::as_const(r).GetTask(299);
         task.ConstraintDate = 5;
         r.SetTask(299, task);
       }, {299}, {}},
      {"FindTaskById", [](PlanRecords& r) {
         if (CTask* task = r.FindTaskById("T42")) task->NudgeDate = 3;
       }, {42}, {}},
      {"MarkTaskWritten", [](PlanRecords& r) { r.MarkTaskWritten(201); }, {201}, {}},
      {"the writable task table", [](PlanRecords& r) { r.Tasks()[5].Calendar = 1; }, all, {}},
      {"AppendTask", [](PlanRecords& r) { r.AppendTask(CTask{}); }, {kStampedTasks}, {}},
      {"GetLink", [](PlanRecords& r) { r.GetLink(2100)->Lag = 2; }, {}, {1}},
      {"TryGetLink", [](PlanRecords& r) {
         if (CLink* link = r.TryGetLink(kStampedLinks - 1)) link->Lag = 2;
       }, {}, {2}},
      {"MarkLinkWritten", [](PlanRecords& r) { r.MarkLinkWritten(0); }, {}, {0}},
      {"the writable link table", [](PlanRecords& r) { r.Links()[3].Lag = 1; }, {}, allChunks},
      {"AppendLinkRecord", [](PlanRecords& r) { r.AppendLinkRecord(CLink{}); }, {}, {2}},
      {"InsertTaskRecord", [](PlanRecords& r) { r.InsertTaskRecord(3, CTask{}); }, all, allChunks},
      {"RemoveTaskRecord", [](PlanRecords& r) { r.RemoveTaskRecord(299); }, all, allChunks},
      {"InsertLinkRecord", [](PlanRecords& r) {
         r.GetTask(10)->SuccessorCount += 1;
         r.InsertLinkRecord(10, 11 * kStampedHalvesPerTask, CLink{});
       }, all, allChunks},
      {"RemoveLinkRecord", [](PlanRecords& r) {
         r.GetTask(10)->SuccessorCount -= 1;
         r.RemoveLinkRecord(10, 10 * kStampedHalvesPerTask);
       }, all, allChunks},
      {"calendar renumbering", [](PlanRecords& r) {
         r.RenumberCalendarReferences(0, [](int index, int) { return index; }, [](int code, int) { return code; });
       }, all, allChunks},
  };
}

TEST(PlanRecordsChangeStampsTest, EachWriteIsSeenByAReaderThatTookTheClockBeforeIt) {
  for (const StampedEdit& edit : StampedEdits()) {
    SCOPED_TRACE(edit.name);
    PlanRecords records;
    BuildStampedPlan(records);
    const std::uint64_t before = records.TakeChangeClock();
    edit.apply(records);
    // Closing the slack a link insert opened moves records too.
    records.CompactLinks();
    const std::uint64_t after = records.TakeChangeClock();
    // Every record present was written before the first reader came.
    const bool everyTask = edit.tasks == std::vector<int>{kEveryStampedTask};
    EXPECT_EQ(StampedTasksSince(records, before), everyTask ? AllStampedTasks(records) : edit.tasks);
    EXPECT_EQ(StampedLinkChunksSince(records, before), edit.linkChunks);
    EXPECT_TRUE(StampedTasksSince(records, after).empty());
    EXPECT_TRUE(StampedLinkChunksSince(records, after).empty());
  }
}

TEST(PlanRecordsChangeStampsTest, ConstReadsStampNothing) {
  PlanRecords records;
  BuildStampedPlan(records);
  const std::uint64_t reader = records.TakeChangeClock();
  const PlanRecords& read = records;
  int sum = 0;
  for (int t = 0; t < read.GetTaskCount(); ++t) sum += read.GetTask(t)->RemainingDuration + read.GetTask(t)->Calendar;
  sum += read.TryGetTask(0) != nullptr ? 1 : 0;
  read.Tasks().ForEach([&](const CTask& task) { sum += task.SummaryLevel; });
  for (int h = 0; h < read.GetLinkCount(); ++h) sum += read.GetLink(h)->Lag + read.GetLink(h)->Kind;
  sum += read.TryGetLink(0) != nullptr ? 1 : 0;
  EXPECT_NE(read.FindTaskById("T3"), nullptr);
  static_cast<void>(sum);
  EXPECT_TRUE(StampedTasksSince(records, reader).empty());
  EXPECT_TRUE(StampedLinkChunksSince(records, reader).empty());
}

// A reader that keeps copies in step with its own writes does not see
// them; every other reader does, and a write by anyone else in between
// stays seen by the writer too.
TEST(PlanRecordsChangeStampsTest, AReadersOwnWritesAreHiddenFromItAlone) {
  PlanRecords records;
  BuildStampedPlan(records);
  const std::uint64_t other = records.TakeChangeClock();
  const std::uint64_t reader = records.TakeChangeClock();
  records.TaskWrittenBy(20, reader).EarlyStart = 1;
  records.LinkWrittenBy(30, reader).RelativeFloat = 1;
  records.GetTask(21)->EarlyStart = 1;
  records.TaskWrittenBy(21, reader).LateStart = 1;
  EXPECT_EQ(StampedTasksSince(records, reader), std::vector<int>{21});
  EXPECT_TRUE(StampedLinkChunksSince(records, reader).empty());
  EXPECT_EQ(StampedTasksSince(records, other), (std::vector<int>{20, 21}));
  EXPECT_EQ(StampedLinkChunksSince(records, other), std::vector<int>{0});
  // A reader that never took the clock writes as anyone.
  const std::uint64_t later = records.TakeChangeClock();
  records.TaskWrittenBy(22, 0).EarlyStart = 1;
  EXPECT_EQ(StampedTasksSince(records, later), std::vector<int>{22});
  // Its own writes after it took the clock again stay hidden.
  records.TaskWrittenBy(23, later).EarlyStart = 1;
  EXPECT_EQ(StampedTasksSince(records, later), std::vector<int>{22});
}

// The slack of the link table closes when the table is read whole; the
// records move, which every reader sees.
TEST(PlanRecordsChangeStampsTest, ClosingTheLinkSlackStampsEveryRecord) {
  PlanRecords records;
  BuildStampedPlan(records);
  records.GetTask(10)->SuccessorCount += 1;
  ASSERT_TRUE(records.InsertLinkRecord(10, 11 * kStampedHalvesPerTask, CLink{}));
  ASSERT_TRUE(records.HasLinkSlack());
  const std::uint64_t reader = records.TakeChangeClock();
  EXPECT_GT(std::as_const(records).GetLinkCount(), kStampedLinks);
  EXPECT_FALSE(records.HasLinkSlack());
  EXPECT_EQ(StampedTasksSince(records, reader), AllStampedTasks(records));
  EXPECT_EQ(StampedLinkChunksSince(records, reader), (std::vector<int>{0, 1, 2}));
}

// A store that reads another's task records in place and then stamps each
// one (as binding the risks to their tasks does) holds a slot for each
// record and none past them, and its readers see what they saw before.
TEST(PlanRecordsChangeStampsTest, SharedTasksStampedOneByOneHoldExactlyTheirSlots) {
  auto source = std::make_shared<PlanRecords>();
  BuildStampedPlan(*source);
  PlanRecords records;
  const std::uint64_t before = records.TakeChangeClock();
  ASSERT_TRUE(records.ShareTasksOf(*source, source));
  for (int t = 0; t < records.GetTaskCount(); ++t) records.MarkTaskWritten(t);
  EXPECT_EQ(records.GetTaskStampSlotsHeld(), static_cast<std::size_t>(kStampedTasks));
  const std::uint64_t reader = records.TakeChangeClock();
  EXPECT_EQ(StampedTasksSince(records, before), AllStampedTasks(records));
  EXPECT_TRUE(StampedTasksSince(records, reader).empty());
  EXPECT_FALSE(records.AnyTaskChangedSince(reader));
  records.TaskWrittenBy(7, reader).EarlyStart = 1;
  records.GetTask(kStampedTasks - 1)->EarlyStart = 1;
  EXPECT_EQ(StampedTasksSince(records, reader), std::vector<int>{kStampedTasks - 1});
  // A record appended past the loaded ones is seen as any write is.
  const std::uint64_t later = records.TakeChangeClock();
  CTask appended;
  appended.ID = "added";
  ASSERT_TRUE(records.AppendTask(appended));
  EXPECT_EQ(StampedTasksSince(records, later), std::vector<int>{kStampedTasks});
  EXPECT_EQ(StampedTasksSince(records, reader), (std::vector<int>{kStampedTasks - 1, kStampedTasks}));
}

// Stamps with room reserved for a count answer every question about the
// records below it as stamps grown by doubling do, through any mix of
// writes, and grow as those do past it; so do stamps that stamp every
// record at once instead of one by one, which hold no slot until one is
// written apart.
TEST(ChangeStampsTest, ReservedStampsReadAsDoubledOnes) {
  constexpr int kCount = 37;
  ChangeStamps<0> doubled;
  ChangeStamps<0> reserved;
  ChangeStamps<0> atOnce;
  reserved.Reserve(kCount);
  atOnce.Reserve(kCount);
  std::uint64_t clock = 0;
  std::vector<std::uint64_t> readers;
  struct Write {
    int index;
    bool forReader;  // written by the latest reader as its own
    bool all;
    int each = 0;  // the first `each` records, one by one
  };
  const std::vector<Write> writes = {
      {0, false, false, 20}, {0, false, false},  {5, false, false}, {5, true, false},         {36, false, false},
      {12, true, false},     {0, false, false, kCount}, {0, false, true}, {30, true, false},  {3, false, false},
      {0, false, false, kCount}, {36, true, false}, {40, false, false}, {0, false, false, kCount}, {64, true, false}};
  const auto expectSame = [&](int upTo) {
    for (std::uint64_t reader : readers) {
      SCOPED_TRACE(reader);
      for (const ChangeStamps<0>* stamps : {&reserved, &atOnce}) {
        EXPECT_EQ(stamps->AnyChangedSince(kCount, reader), doubled.AnyChangedSince(kCount, reader));
        EXPECT_EQ(stamps->AnyWrittenSince(reader), doubled.AnyWrittenSince(reader));
        EXPECT_EQ(stamps->AllChangedSince(reader), doubled.AllChangedSince(reader));
        for (int i = 0; i < upTo; ++i) {
          EXPECT_EQ(stamps->ChangedSince(i, reader), doubled.ChangedSince(i, reader)) << i;
          EXPECT_EQ(stamps->WrittenSince(i, reader), doubled.WrittenSince(i, reader)) << i;
        }
      }
    }
  };
  const auto stampEach = [&](int count) {
    for (int i = 0; i < count; ++i) {
      doubled.Mark(i, clock);
      reserved.Mark(i, clock);
    }
    atOnce.MarkEach(count, clock);
  };
  stampEach(kCount);
  EXPECT_EQ(reserved.HeldSlots(), static_cast<std::size_t>(kCount));
  EXPECT_GT(doubled.HeldSlots(), static_cast<std::size_t>(kCount));
  EXPECT_EQ(atOnce.HeldSlots(), 0U);
  readers.push_back(++clock);
  expectSame(kCount);
  for (const Write& write : writes) {
    readers.push_back(++clock);
    ++clock;
    if (write.each > 0) {
      stampEach(write.each);
    } else if (write.all) {
      doubled.MarkAll(clock);
      reserved.MarkAll(clock);
      atOnce.MarkAll(clock);
    } else if (write.forReader) {
      doubled.MarkFor(write.index, clock, readers.back());
      reserved.MarkFor(write.index, clock, readers.back());
      atOnce.MarkFor(write.index, clock, readers.back());
    } else {
      doubled.Mark(write.index, clock);
      reserved.Mark(write.index, clock);
      atOnce.Mark(write.index, clock);
    }
    expectSame(write.index < kCount ? kCount : write.index + 1);
  }
  // Written apart, the slots held are those of stamps reserved.
  EXPECT_EQ(atOnce.HeldSlots(), reserved.HeldSlots());
}

}  // namespace
}  // namespace quel
