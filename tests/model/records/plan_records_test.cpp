/*
 * Builds plans record by record through PlanRecords and reads them back, covering its tables of
 * tasks, links, resources and assignments. Two ways to find a task by ID are set against each
 * other: a linear search giving the first match, and a hashed index that keeps up with appends and
 * announced renames but is rebuilt after deletes, inserts and replacements. The rebuild count and
 * the current flag show which of the two happened. Records name their store through Document,
 * which the parent walks need to reach the link table. The last tests renumber calendar references
 * after a calendar is deleted.
 */
#include "model/records/plan_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quel {

namespace {

// A task made as the plan makes them: a copy of the default task.
CTask NewTask(const PlanRecords& store, const std::string& id, const std::string& description = "") {
  // The copy brings the default's Document pointer along, so the record already names this store
  // before it is appended. Passing a different store gives a foreign record.
  CTask task = store.GetDefaultTask();
  task.ID = id;
  task.Description = description;
  return task;
}

// On an empty store AppendTasks puts IdOf(i) at index i, so many tests can use the number in the
// ID as the expected position.
std::string IdOf(int i) { return "T" + std::to_string(i); }

// ASSERT_TRUE inside a helper ends only the helper, not the calling test, and needs a void return
// type. A refused append therefore leaves the table short and the caller runs on.
void AppendTasks(PlanRecords& store, int count) {
  for (int i = 0; i < count; ++i) ASSERT_TRUE(store.AppendTask(NewTask(store, IdOf(i))));
}

// The hashed lookup of an ID, -1 when not found.
int Lookup(PlanRecords& store, const std::string& id, bool bypass = false) {
  // -2 is neither a position nor the not-found answer -1, so a lookup that left its output
  // unwritten would show in the caller's comparison.
  int index = -2;
  const bool found = store.LookupTaskIndex(id, index, bypass);
  EXPECT_EQ(found, index >= 0) << id;
  return index;
}

TEST(PlanRecords, DefaultRecordsOfANewPlan) {
  PlanRecords store;
  const CTask& task = store.GetDefaultTask();
  EXPECT_EQ(task.ID, "0010+10");
  EXPECT_EQ(task.Description, "New Task");
  EXPECT_EQ(task.Document, &store);
  EXPECT_EQ(task.RemainingDuration, 1);
  EXPECT_EQ(task.Priority, 50);
  EXPECT_EQ(task.Calendar, -1);
  EXPECT_EQ(store.GetDefaultLink().Reserved28, -1);
  EXPECT_EQ(store.GetDefaultLink().Kind, 0);
  EXPECT_EQ(store.GetDefaultAssignment().Resource, 0);
  EXPECT_EQ(store.GetDefaultAssignment().Risk, -1);
  EXPECT_EQ(store.GetDefaultAssignment().Loading, -1);
  // The default records live outside the tables: a new plan counts no task and no chunk although
  // its defaults can be read.
  EXPECT_EQ(store.GetTaskCount(), 0);
  EXPECT_EQ(store.GetTaskChunkCount(), 0);
}

TEST(PlanRecords, TasksGrowByChunksOf128AndKeepTheirAddresses) {
  PlanRecords store;
  AppendTasks(store, 128);
  EXPECT_EQ(store.GetTaskChunkCount(), 1);
  // The addresses are taken while the first chunk is exactly full, so the next append is the one
  // that needs a second chunk. Growth that moved records would change these pointers.
  std::vector<const CTask*> addresses;
  for (int i = 0; i < 128; ++i) addresses.push_back(store.GetTask(i));
  ASSERT_TRUE(store.AppendTask(NewTask(store, "LAST")));
  EXPECT_EQ(store.GetTaskCount(), 129);
  EXPECT_EQ(store.GetTaskChunkCount(), 2);
  for (int i = 0; i < 128; ++i) {
    EXPECT_EQ(store.GetTask(i), addresses[static_cast<std::size_t>(i)]);
    EXPECT_EQ(store.GetTask(i)->ID, IdOf(i));
  }
  EXPECT_EQ(store.GetTask(128)->ID, "LAST");
}

TEST(PlanRecords, The160001stTaskIsRefused) {
  PlanRecords store;
  const CTask task = NewTask(store, "X");
  // The limit counts records, not distinct IDs, so one task is appended over and over. 160000
  // records at 128 a chunk fill exactly 1250 chunks.
  for (int i = 0; i < PlanRecords::kMaxTasks; ++i) ASSERT_TRUE(store.AppendTask(task)) << i;
  EXPECT_EQ(store.GetTaskCount(), 160000);
  EXPECT_EQ(store.GetTaskChunkCount(), 1250);
  EXPECT_FALSE(store.AppendTask(NewTask(store, "ONE TOO MANY")));
  bool filled = false;
  // A full table has to refuse before the fill runs, since the callback may have effects outside
  // the record, as the flag has here.
  EXPECT_FALSE(store.AppendFilledTask(task, [&filled](CTask&) { filled = true; }));
  EXPECT_FALSE(filled);
  EXPECT_FALSE(store.InsertTaskRecord(0, NewTask(store, "ONE TOO MANY")));
  EXPECT_EQ(store.GetTaskCount(), 160000);
  EXPECT_EQ(store.GetTaskIndexById("ONE TOO MANY"), -1);
  EXPECT_EQ(store.GetTask(0)->ID, "X");
}

TEST(PlanRecords, RecordsBelongToTheStoreTheyAreIn) {
  PlanRecords other;
  PlanRecords store;
  AppendTasks(store, 2);
  const CTask foreign = NewTask(other, "F");
  // Checked first, so that the loop below cannot pass merely because the record already named the
  // right store.
  ASSERT_EQ(foreign.Document, &other);
  ASSERT_TRUE(store.AppendTask(foreign));
  ASSERT_TRUE(store.SetTask(0, foreign));
  ASSERT_TRUE(store.InsertTaskRecord(1, foreign));
  // Append, replace and insert each have to switch Document to the receiving store. The two tasks
  // made here have grown to four by now.
  for (int i = 0; i < store.GetTaskCount(); ++i) EXPECT_EQ(store.GetTask(i)->Document, &store) << i;
}

// A record completed in its slot is what appending the completed copy
// would make: found by the ID the fill gave it, the store's own.
// A fill that throws leaves the table as it was.
TEST(PlanRecords, AFilledAppendIsTheAppendOfTheCompletedRecord) {
  PlanRecords store;
  AppendTasks(store, 3);
  ASSERT_EQ(Lookup(store, "T1"), 1);
  PlanRecords other;
  const CTask from = NewTask(other, "DEFAULT");
  // The slot already holds the copy, with Document switched to this store, when the fill runs. The
  // ID may be indexed only afterwards, or DEFAULT would be found at 3 instead of FILLED.
  ASSERT_TRUE(store.AppendFilledTask(from, [&store](CTask& task) {
    EXPECT_EQ(task.Document, &store);
    EXPECT_EQ(task.ID, "DEFAULT");
    task.ID = "FILLED";
    task.Description = "made in place";
  }));
  ASSERT_EQ(store.GetTaskCount(), 4);
  EXPECT_EQ(Lookup(store, "FILLED"), 3);
  EXPECT_EQ(Lookup(store, "DEFAULT"), -1);
  EXPECT_EQ(store.GetTask(3)->Description, "made in place");
  EXPECT_EQ(store.GetTask(3)->Document, &store);

  // The fill changes the ID before it throws, so a record counted or indexed too early would be
  // visible as HALF.
  EXPECT_THROW(store.AppendFilledTask(from,
                                      [](CTask& task) {
                                        task.ID = "HALF";
                                        throw std::runtime_error("no more");
                                      }),
               std::runtime_error);
  EXPECT_EQ(store.GetTaskCount(), 4);
  EXPECT_EQ(Lookup(store, "HALF"), -1);
  // The position given up by the failed fill is used again: this task lands at 4, right after
  // FILLED at 3.
  ASSERT_TRUE(store.AppendTask(NewTask(store, "AFTER")));
  EXPECT_EQ(Lookup(store, "AFTER"), 4);
}

// A large table copied on several threads holds what appends of each task
// would hold: the same records, each the new store's, found by their IDs.
TEST(PlanRecords, TasksCopiedOfAnotherStoreAreThoseAppendsWouldMake) {
  PlanRecords source;
  constexpr int kCopiedTasks = 3000;
  for (int i = 0; i < kCopiedTasks; ++i) {
    CTask task = NewTask(source, IdOf(i), std::string(static_cast<std::size_t>(i % 50), 'd'));
    task.RemainingDuration = i;
    ASSERT_TRUE(source.AppendTask(task));
  }
  PlanRecords copy;
  ASSERT_TRUE(copy.CopyTasksOf(source));
  ASSERT_EQ(copy.GetTaskCount(), kCopiedTasks);
  for (int i = 0; i < kCopiedTasks; ++i) {
    const CTask& task = *std::as_const(copy).GetTask(i);
    ASSERT_EQ(task.Document, &copy) << i;
    // The owner is the one difference expected between the two records, so it is evened out on a
    // separate copy before everything else is compared.
    CTask compared = task;
    compared.Document = &source;
    EXPECT_TRUE(compared.Equals(*source.GetTask(i))) << i;
  }
  int index = -1;
  EXPECT_TRUE(std::as_const(copy).FindTaskIndexById(IdOf(2999), index));
  EXPECT_EQ(index, 2999);
  EXPECT_EQ(Lookup(copy, IdOf(1234)), 1234);
  // Only an empty table takes copies.
  EXPECT_FALSE(copy.CopyTasksOf(source));
  EXPECT_EQ(copy.GetTaskCount(), kCopiedTasks);
}

TEST(PlanRecords, CheckedAccessRefusesIndexesOutsideTheTables) {
  PlanRecords store;
  AppendTasks(store, 3);
  CTask out = NewTask(store, "UNCHANGED");
  // With three tasks the last valid index is 2, so 3 is the nearest index past the end. The other
  // tables are empty and have no valid index at all.
  for (int bad : {-1, 3, 1000}) {
    EXPECT_EQ(store.TryGetTask(bad), nullptr) << bad;
    EXPECT_FALSE(store.GetTaskCopy(bad, out)) << bad;
    EXPECT_FALSE(store.SetTask(bad, out)) << bad;
    EXPECT_FALSE(store.RemoveTaskRecord(bad)) << bad;
    EXPECT_EQ(store.TryGetLink(bad), nullptr);
    EXPECT_EQ(store.TryGetResource(bad), nullptr);
    EXPECT_EQ(store.TryGetAssignment(bad), nullptr);
  }
  EXPECT_EQ(out.ID, "UNCHANGED");
  // An insert at 4 would leave a hole at 3, because the last task is at 2.
  EXPECT_FALSE(store.InsertTaskRecord(4, out));
  EXPECT_FALSE(store.InsertTaskRecord(-1, out));
  EXPECT_EQ(store.GetTaskCount(), 3);
  ASSERT_TRUE(store.GetTaskCopy(2, out));
  EXPECT_EQ(out.ID, "T2");
}

// ---- The hashed ID index ----

struct RebuildCase {
  // Also becomes part of the generated test name, so it must be unique in the list and use only
  // letters, digits and underscores.
  const char* name;
  std::function<void(PlanRecords&)> change;
  // True when the change should leave the index out of date, which then costs exactly one rebuild
  // however many lookups follow.
  bool rebuilds;
};

class HashedLookupRebuild : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(HashedLookupRebuild, OnlyChangesThatMoveOrReplaceTasksRebuild) {
  PlanRecords store;
  AppendTasks(store, 5);
  // Invalidating and then looking up once forces a rebuild, so each case starts from an index that
  // is known to be fresh and the count is taken after it.
  store.InvalidateTaskIdIndex();
  ASSERT_EQ(Lookup(store, "T0"), 0);
  const int rebuilds = store.GetTaskIdIndexRebuildCount();
  ASSERT_TRUE(store.IsTaskIdIndexCurrent());

  GetParam().change(store);
  EXPECT_EQ(store.IsTaskIdIndexCurrent(), !GetParam().rebuilds);
  // Every task is found at its current position.
  for (int i = 0; i < store.GetTaskCount(); ++i) EXPECT_EQ(Lookup(store, store.GetTask(i)->ID), i);
  // Only the first lookup of the loop may pay for a rebuild. The later ones find the index current
  // again, so the difference is 1 and not one per task.
  EXPECT_EQ(store.GetTaskIdIndexRebuildCount() - rebuilds, GetParam().rebuilds ? 1 : 0);
}

// Deleting the last task moves no other task, yet it is expected to cost a rebuild like any other
// delete. A refused change must leave the index current.
INSTANTIATE_TEST_SUITE_P(
    Changes, HashedLookupRebuild,
    ::testing::Values(
        RebuildCase{"Append", [](PlanRecords& s) { s.AppendTask(NewTask(s, "NEW")); }, false},
        RebuildCase{"AppendMany",
                    [](PlanRecords& s) {
                      // 305 tasks in all take three chunks of 128, so the index has to stay
                      // current while the table grows too.
                      for (int i = 0; i < 300; ++i) s.AppendTask(NewTask(s, "N" + std::to_string(i)));
                    },
                    false},
        RebuildCase{"Delete", [](PlanRecords& s) { s.RemoveTaskRecord(1); }, true},
        RebuildCase{"DeleteLast", [](PlanRecords& s) { s.RemoveTaskRecord(4); }, true},
        RebuildCase{"InsertInTheMiddle", [](PlanRecords& s) { s.InsertTaskRecord(2, NewTask(s, "MID")); }, true},
        RebuildCase{"SetTask", [](PlanRecords& s) { s.SetTask(3, NewTask(s, "REPLACED")); }, true},
        RebuildCase{"RefusedSetTask", [](PlanRecords& s) { s.SetTask(9, NewTask(s, "NONE")); }, false},
        RebuildCase{"RenameTold",
                    [](PlanRecords& s) {
                      // The old ID is copied before the write. A reference to it would already
                      // read RENAMED when the index is told which entry to drop.
                      const std::string old = s.GetTask(2)->ID;
                      s.GetTask(2)->ID = "RENAMED";
                      s.OnTaskIdChanged(2, old);
                    },
                    false},
        RebuildCase{"EveryTaskRenamedTwice",
                    [](PlanRecords& s) {
                      // Through temporary IDs, so each final ID is free when given.
                      for (const char* prefix : {"~", "F"}) {
                        // The five tasks become ~5 to ~1 and then F5 to F1. Each step is announced
                        // on its own, before the next task is renamed.
                        for (int i = 0; i < s.GetTaskCount(); ++i) {
                          const std::string old = s.GetTask(i)->ID;
                          s.GetTask(i)->ID = prefix + std::to_string(s.GetTaskCount() - i);
                          s.OnTaskIdChanged(i, old);
                        }
                      }
                    },
                    false},
        RebuildCase{"RenameOfASharedId",
                    [](PlanRecords& s) {
                      // T3 is now the ID of positions 3 and 5. Taking it away from only one of
                      // them is the announced rename that still leaves the index to be rebuilt,
                      // after which T3 must be found at 5.
                      s.AppendTask(NewTask(s, "T3"));
                      s.GetTask(3)->ID = "ALONE";
                      s.OnTaskIdChanged(3, "T3");
                    },
                    true}),
    [](const ::testing::TestParamInfo<RebuildCase>& param) { return std::string(param.param.name); });

TEST(PlanRecords, ARenamedTaskIsNoLongerFoundUnderItsOldId) {
  PlanRecords store;
  AppendTasks(store, 40);
  ASSERT_EQ(Lookup(store, "T0"), 0);
  for (int i = 0; i < 40; i += 3) {
    const std::string old = store.GetTask(i)->ID;
    store.GetTask(i)->ID = "R" + std::to_string(i);
    store.OnTaskIdChanged(i, old);
  }
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(Lookup(store, "R" + std::to_string(i)), i % 3 == 0 ? i : -1) << i;
    EXPECT_EQ(Lookup(store, IdOf(i)), i % 3 == 0 ? -1 : i) << i;
  }
  // Neither the renames nor the misses on old IDs may cause a rebuild: a miss in a current index
  // is a final answer.
  EXPECT_EQ(store.GetTaskIdIndexRebuildCount(), 0);
}

TEST(PlanRecords, HashedLookupFindsAppendedTasksWithoutRebuilding) {
  PlanRecords store;
  EXPECT_EQ(Lookup(store, "T0"), -1);
  AppendTasks(store, 300);
  for (int i = 0; i < 300; ++i) EXPECT_EQ(Lookup(store, IdOf(i)), i);
  EXPECT_EQ(Lookup(store, "t1"), -1);  // case matters
  EXPECT_EQ(Lookup(store, ""), -1);
  EXPECT_EQ(store.GetTaskIdIndexRebuildCount(), 0);
}

TEST(PlanRecords, ASecondTaskWithTheSameIdTakesTheHashedEntryOver) {
  PlanRecords store;
  AppendTasks(store, 3);
  ASSERT_TRUE(store.AppendTask(NewTask(store, "T1")));
  // Positions 1 and 3 now share T1, and this lookup answers with the last of them. Code that needs
  // the first must use LookupFirstTaskIndex or the linear search.
  EXPECT_EQ(Lookup(store, "T1"), 3);
  EXPECT_EQ(store.GetTaskIndexById("T1"), 1);  // the linear search finds the first
  // A rebuild gives the same answer as the appends did.
  store.InvalidateTaskIdIndex();
  EXPECT_EQ(Lookup(store, "T1"), 3);
}

// The hashed first-of-ID lookup answers as the linear search does: after
// appends, after a rebuild, and after an ID changed in place.
TEST(PlanRecords, HashedFirstLookupFindsWhatTheLinearSearchFinds) {
  PlanRecords store;
  for (const char* id : {"A", "B", "A", "C", "A", "B"}) ASSERT_TRUE(store.AppendTask(NewTask(store, id)));
  // The linear search serves as the oracle, so no positions are written down here. D and a start
  // as misses, and D becomes a hit once a task is renamed to it.
  const auto same = [&](const char* why) {
    for (const char* id : {"A", "B", "C", "D", "a"}) {
      int index = -5;
      const bool found = store.LookupFirstTaskIndex(id, index);
      EXPECT_EQ(index, store.GetTaskIndexById(id)) << why << " " << id;
      EXPECT_EQ(found, index >= 0) << why << " " << id;
    }
  };
  same("appended");
  EXPECT_EQ(store.GetTaskIdIndexRebuildCount(), 0);
  store.InvalidateTaskIdIndex();
  same("rebuilt");
  // From here the right answers are 0 for D and 2 for A, although the index still has position 0
  // down as an A.
  store.GetTask(0)->ID = "D";  // the first A renamed without telling the index
  same("renamed in place");
  // Position 2 was the first A left, so A must now be answered with 4.
  store.GetTask(2)->ID = "Z";
  store.InvalidateTaskIdIndex();
  same("renamed and told");
}

TEST(PlanRecords, BypassedLookupNeverGivesAMovedTask) {
  PlanRecords store;
  AppendTasks(store, 4);
  ASSERT_TRUE(store.RemoveTaskRecord(0));
  const int rebuilds = store.GetTaskIdIndexRebuildCount();
  // The stale index would say T3 is at 3, which no longer exists; T2 is now
  // at 1 but the stale entry says 2, where T3 lives.
  EXPECT_EQ(Lookup(store, "T3", true), -1);
  EXPECT_EQ(Lookup(store, "T2", true), -1);
  // A bypassed lookup answers without rebuilding. Its -1 can therefore mean that the index is out
  // of date, and a caller must not read it as proof that the task is absent.
  EXPECT_EQ(store.GetTaskIdIndexRebuildCount(), rebuilds);
  EXPECT_FALSE(store.IsTaskIdIndexCurrent());
  EXPECT_EQ(Lookup(store, "T2"), 1);
}

TEST(PlanRecords, AnIdChangedInPlaceIsNotHandedOutUnderItsOldName) {
  PlanRecords store;
  AppendTasks(store, 3);
  store.GetTask(1)->ID = "RENAMED";
  // Nobody told the index, so its entry for T1 still leads to position 1. The ID found there has
  // to be compared before the position is handed out.
  EXPECT_EQ(Lookup(store, "T1"), -1);
  // The verifying rebuild has taken the new ID in.
  EXPECT_EQ(Lookup(store, "RENAMED"), 1);
  store.GetTask(2)->ID = "AGAIN";
  store.InvalidateTaskIdIndex();
  EXPECT_EQ(Lookup(store, "AGAIN"), 2);
}

// Once a lookup has confirmed a task's ID, the index answers from its own
// slot; a later write by any of the writable ways in stamps the task, so
// an ID changed in place then is still never handed out under its old name.
struct InPlaceRename {
  const char* name;
  // Takes the store, the position and the new ID. A writer must not call OnTaskIdChanged or
  // InvalidateTaskIdIndex, because the case is there to show that the stamp alone is enough.
  std::function<void(PlanRecords&, int, const std::string&)> write;
};

class ConfirmedIdRenamedInPlace : public ::testing::TestWithParam<InPlaceRename> {};

TEST_P(ConfirmedIdRenamedInPlace, IsNotFoundUnderItsOldId) {
  PlanRecords store;
  AppendTasks(store, 6);
  store.GetTask(2)->Description = "written after it was indexed";
  store.InvalidateTaskIdIndex();
  // The first round confirms the IDs and the second asks again, when the answer can come from the
  // index's own slot.
  for (int round = 0; round < 2; ++round) {
    int index = -1;
    ASSERT_TRUE(store.LookupFirstTaskIndex("T2", index));
    ASSERT_EQ(index, 2);
    ASSERT_TRUE(store.LookupFirstTaskIndex("T4", index));
  }
  // Another task written: T2's own stamp says it was not.
  store.GetTask(4)->Description = "written after the lookups";
  int again = -1;
  ASSERT_TRUE(store.LookupFirstTaskIndex("T2", again));
  ASSERT_EQ(again, 2);
  GetParam().write(store, 2, "MOVED");
  int index = -5;
  EXPECT_FALSE(store.LookupFirstTaskIndex("T2", index));
  EXPECT_EQ(index, -1);
  EXPECT_EQ(store.GetTaskIndexById("T2"), -1);
  EXPECT_FALSE(store.HasTaskId("T2"));
  EXPECT_EQ(store.GetTaskIndexById("MOVED"), 2);
  // T4 was itself written after its lookup, but its ID stayed the same, so a newer stamp must lead
  // to a fresh check and not to a miss.
  EXPECT_TRUE(store.LookupFirstTaskIndex("T4", index));
  EXPECT_EQ(index, 4);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, ConfirmedIdRenamedInPlace,
    ::testing::Values(
        InPlaceRename{"GetTask", [](PlanRecords& s, int i, const std::string& id) { s.GetTask(i)->ID = id; }},
        InPlaceRename{"TryGetTask", [](PlanRecords& s, int i, const std::string& id) { s.TryGetTask(i)->ID = id; }},
        InPlaceRename{"WritableTable",
                      [](PlanRecords& s, int i, const std::string& id) {
                        // The table hands out all six tasks for writing while only the one at i is
                        // changed. The position is counted in the lambda's own variable, hence
                        // mutable.
                        s.Tasks().ForEach([&, at = 0](CTask& task) mutable {
                          if (at++ == i) task.ID = id;
                        });
                      }},
        InPlaceRename{"WrittenByAReader",
                      [](PlanRecords& s, int i, const std::string& id) {
                        s.TaskWrittenBy(i, s.TakeChangeClock()).ID = id;
                      }},
        InPlaceRename{"PointerMarkedAfterwards",
                      [](PlanRecords& s, int i, const std::string& id) {
                        // The lookup comes after the pointer was fetched, so it confirms the old
                        // ID later than GetTask's stamp. A pointer kept across a lookup therefore
                        // needs MarkTaskWritten after the write.
                        CTask* task = s.GetTask(i);
                        int found = -1;
                        s.LookupFirstTaskIndex(task->ID, found);
                        task->ID = id;
                        s.MarkTaskWritten(i);
                      }}),
    [](const ::testing::TestParamInfo<InPlaceRename>& param) { return std::string(param.param.name); });

TEST(PlanRecords, LinearLookupsAreExactAndInIndexOrder) {
  PlanRecords store;
  for (const char* id : {"a", "A", "b", "A"}) store.AppendTask(NewTask(store, id));
  int index = -5;
  EXPECT_TRUE(store.FindTaskIndexById("A", index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(store.FindTaskIndexById("B", index));
  // A miss overwrites the index with -1, whereas the copying calls below leave their output as it
  // was.
  EXPECT_EQ(index, -1);
  EXPECT_EQ(store.GetTaskIndexById("b"), 2);
  EXPECT_EQ(store.GetTaskIndexById("c"), -1);
  EXPECT_EQ(store.FindTaskById("a"), store.GetTask(0));
  EXPECT_EQ(store.FindTaskById("z"), nullptr);
  CTask out = NewTask(store, "OUT");
  EXPECT_FALSE(store.GetTaskCopyById("z", out));
  EXPECT_EQ(out.ID, "OUT");
  EXPECT_TRUE(store.GetTaskCopyById("b", out));
  EXPECT_EQ(out.ID, "b");
}

TEST(PlanRecords, TaskReferences) {
  PlanRecords store;
  store.AppendTask(NewTask(store, "A1", "Dig trench"));
  store.AppendTask(NewTask(store, "A10", "Dig"));
  store.AppendTask(NewTask(store, "B", ""));
  struct Case {
    const char* text;
    int index;
  };
  // A reference is the ID, a hyphen between spaces, and the description. The text A1 begins the
  // references of both task 0 and task 1 and goes to the earlier one, while a text longer than the
  // reference it resembles matches nothing.
  const Case cases[] = {
      {"A1 - Dig trench", 0},
      {"A10 - Dig", 1},
      {"A1 - Dig", 0},  // cut short: the first task it begins
      {"A1", 0},
      {"A10", 1},       // exact text of none, begins the reference of A10 only
      {"B - ", 2},      // an empty description
      {"A1 - Dig trenches", -1},
      {"a1 - Dig trench", -1},
      {"C", -1},
      {"", -1},
  };
  for (const Case& c : cases) {
    int index = -5;
    EXPECT_EQ(store.FindTaskByReference(c.text, index), c.index >= 0) << c.text;
    EXPECT_EQ(index, c.index) << c.text;
  }
  EXPECT_EQ(store.GetTaskReferenceText(""), "Entire Plan");
  EXPECT_EQ(store.GetTaskReferenceText("A10"), "A10 - Dig");
  EXPECT_EQ(store.GetTaskReferenceText("a10"), "Task not found");
}

TEST(PlanRecords, AnExactReferenceWinsOverAnEarlierPrefix) {
  PlanRecords store;
  store.AppendTask(NewTask(store, "A", "Dig trench"));
  // A - Dig is the whole reference of this task and also the beginning of the one before. A single
  // pass that stopped at the first prefix would answer 0.
  store.AppendTask(NewTask(store, "A", "Dig"));
  int index = -1;
  ASSERT_TRUE(store.FindTaskByReference("A - Dig", index));
  EXPECT_EQ(index, 1);
}

// ---- Three chunks of tasks with resources ----

TEST(PlanRecords, ThreeHundredTasksAndThreeResources) {
  PlanRecords store;
  AppendTasks(store, 300);
  EXPECT_EQ(store.GetTaskChunkCount(), 3);
  for (const char* id : {"LAB", "CRANE", "STEEL"}) {
    CResource resource;
    resource.ID = id;
    resource.Number = store.MakeResourceNumber();
    ASSERT_TRUE(store.AppendResource(resource));
  }
  EXPECT_EQ(store.GetResourceCount(), 3);
  EXPECT_EQ(store.GetResource(2)->Number, 3);
  EXPECT_EQ(store.GetResourceIndex(store.GetResource(1)), 1);
  const CResource loose;
  EXPECT_EQ(store.GetResourceIndex(&loose), -1);

  // Each task gets one assignment of resource (task mod 3).
  for (int t = 0; t < 300; ++t) {
    CTask& task = *store.GetTask(t);
    // Set before the append, when the count is still the position the new record will take, so
    // task t ends up owning exactly assignment t.
    task.FirstAssignment = store.GetAssignmentCount();
    task.AssignmentCount = 1;
    CAssignment assignment = store.GetDefaultAssignment();
    assignment.Resource = t % 3;
    ASSERT_TRUE(store.AppendAssignment(assignment));
  }
  // The picks are the first and last task of each chunk: 0 and 127, 128 and 255, 256 and 299.
  for (int t : {0, 127, 128, 255, 256, 299}) {
    int index = -1;
    ASSERT_TRUE(store.LookupTaskIndex(IdOf(t), index)) << t;
    EXPECT_EQ(index, t);
    const CTask& task = *store.GetTask(index);
    EXPECT_TRUE(store.IsAssignmentBlockInTable(task));
    EXPECT_EQ(store.GetResource(store.GetAssignment(task.FirstAssignment)->Resource)->ID,
              (std::vector<std::string>{"LAB", "CRANE", "STEEL"})[static_cast<std::size_t>(t % 3)]);
  }
  // Writing the assignment fields through GetTask touched every task after it was indexed, but
  // with the IDs unchanged that must not cost a rebuild.
  EXPECT_EQ(store.GetTaskIdIndexRebuildCount(), 0);
}

TEST(PlanRecords, ResourceNumbersStayUniqueAfterLoadedResources) {
  PlanRecords store;
  EXPECT_EQ(store.MakeResourceNumber(), 1);
  CResource loaded;
  loaded.Number = 40;
  store.AppendResource(loaded);
  // Appending a resource numbered 40 lifts the counter past it, so the next number is 41 and not
  // 2.
  EXPECT_EQ(store.MakeResourceNumber(), 41);
  CResource copy;
  ASSERT_TRUE(store.GetResourceCopy(0, copy));
  copy.ID = "R";
  ASSERT_TRUE(store.SetResource(0, copy));
  EXPECT_EQ(store.GetResource(0)->ID, "R");
  EXPECT_FALSE(store.SetResource(1, copy));
}

TEST(PlanRecords, LinkAndAssignmentTablesAppendRecordsAndWords) {
  PlanRecords store;
  CLink link = store.GetDefaultLink();
  link.Task = 5;
  // Link chunks hold more records than task chunks: 2049 links take two, where 2049 tasks at 128
  // each would take 17.
  for (int i = 0; i < 2049; ++i) ASSERT_TRUE(store.AppendLinkRecord(link));
  EXPECT_EQ(store.GetLinkCount(), 2049);
  EXPECT_EQ(store.GetLinkChunkCount(), 2);
  link.Lag = 12;
  ASSERT_TRUE(store.AppendLinkRecord(LinkToWords(link)));
  CLink out;
  ASSERT_TRUE(store.GetLinkCopy(2049, out));
  EXPECT_EQ(out, link);
  EXPECT_FALSE(store.GetLinkCopy(2050, out));

  CAssignment assignment = store.GetDefaultAssignment();
  assignment.Loading = kLoadingNormal;
  assignment.Amount = 2.5;
  ASSERT_TRUE(store.AppendAssignment(AssignmentToWords(assignment)));
  CAssignment copy;
  ASSERT_TRUE(store.GetAssignmentCopy(0, copy));
  EXPECT_EQ(copy, assignment);
  EXPECT_EQ(store.GetAssignmentChunkCount(), 1);
}

// ---- Parents through the link table ----

// Adds a parent-child relation as its two hierarchy halves, each as a block
// of its own at the end of the link table (enough for these tests: each task
// here has at most one predecessor and one successor entry).
class HierarchyPlan : public ::testing::Test {
 protected:
  void SetUp() override { AppendTasks(store_, 4); }

  void AddPredecessorEntry(int task, CLink entry) {
    CTask& t = *store_.GetTask(task);
    if (t.PredecessorCount + t.SuccessorCount == 0) t.FirstLink = store_.GetLinkCount();
    // The predecessor entries of a task lie together from FirstLink on, so one can be added at the
    // end of the table only while the block still ends there. Adding to task 1, then 2, then 1
    // again would stop here.
    ASSERT_EQ(t.FirstLink + t.PredecessorCount, store_.GetLinkCount());
    store_.AppendLinkRecord(entry);
    ++t.PredecessorCount;
  }
  void SetParent(int child, int parent) {
    CLink entry = store_.GetDefaultLink();
    entry.Kind = kLinkParentEntry;
    entry.Task = parent;
    AddPredecessorEntry(child, entry);
  }

  PlanRecords store_;
};

TEST_F(HierarchyPlan, ParentIsTheFirstParentEntryOfThePredecessorList) {
  CLink logic = store_.GetDefaultLink();
  logic.Kind = kLinkFinishToStart;
  logic.Task = 3;
  // This entry comes before the parent entry, so code that took the first predecessor of whatever
  // kind would answer 3 instead of 0.
  AddPredecessorEntry(1, logic);
  SetParent(1, 0);
  int parent = -5;
  EXPECT_TRUE(store_.GetTask(1)->GetParentIndex(parent));
  EXPECT_EQ(parent, 0);
  EXPECT_FALSE(store_.GetTask(0)->GetParentIndex(parent));
  EXPECT_EQ(parent, -1);
  // A kind-7 entry is no parent.
  CLink child = store_.GetDefaultLink();
  child.Kind = kLinkChildEntry;
  child.Task = 1;
  AddPredecessorEntry(2, child);
  EXPECT_FALSE(store_.GetTask(2)->GetParentIndex(parent));
}

TEST_F(HierarchyPlan, DescendantsWalkParentsUpward) {
  SetParent(1, 0);
  SetParent(2, 1);
  EXPECT_TRUE(store_.GetTask(2)->IsDescendantOf(1));
  EXPECT_TRUE(store_.GetTask(2)->IsDescendantOf(0));
  EXPECT_FALSE(store_.GetTask(0)->IsDescendantOf(2));
  EXPECT_FALSE(store_.GetTask(2)->IsDescendantOf(3));
  // The walk starts at the parent, so a task does not count as its own descendant.
  EXPECT_FALSE(store_.GetTask(2)->IsDescendantOf(2));
}

TEST_F(HierarchyPlan, ADamagedHierarchyEndsTheWalk) {
  // 1 and 2 name each other as parent.
  SetParent(1, 2);
  SetParent(2, 1);
  // The chain 1, 2, 1, 2 never meets 3 and never runs out of parents. The walk needs a bound of
  // its own, or this call would not return.
  EXPECT_FALSE(store_.GetTask(1)->IsDescendantOf(3));
  // A parent index outside the table.
  SetParent(3, 99);
  EXPECT_FALSE(store_.GetTask(3)->IsDescendantOf(0));
  // A link block reaching beyond the link table (as a bad file could give).
  CTask& task = *store_.GetTask(0);
  // The block starts at the last link and claims five entries, four of them past the end of the
  // table.
  task.FirstLink = store_.GetLinkCount() - 1;
  task.PredecessorCount = 5;
  EXPECT_FALSE(store_.IsLinkBlockInTable(task));
  int parent = -5;
  EXPECT_FALSE(task.GetParentIndex(parent));
  EXPECT_EQ(parent, -1);
  // -3 plus a count of 1 is below the link count, so a check of the block's end alone would let
  // this through. The start has to be checked too.
  task.FirstLink = -3;
  task.PredecessorCount = 1;
  EXPECT_FALSE(task.GetParentIndex(parent));
  // Without a store there is nothing to walk.
  CTask loose = *store_.GetTask(1);
  // Task 1 does have a parent entry, so only the null Document can be what ends the walk.
  loose.Document = nullptr;
  EXPECT_FALSE(loose.GetParentIndex(parent));
  EXPECT_FALSE(loose.IsDescendantOf(2));
}

// ---- Calendar references ----

int RenumberIndexForTest(int index, int deleted) {
  // With calendar 2 deleted, index 1 stays 1, 2 becomes -1 for none, and 3 moves down to 2. An
  // index of -1 passes through unchanged.
  if (index == deleted) return -1;
  return index > deleted ? index - 1 : index;
}
int RenumberLagCodeForTest(int code, int deleted) {
  // A lag code is the calendar index plus one, and codes of 0 and below name no calendar. With
  // calendar 2 deleted, code 3 becomes 0 and code 4, calendar 3, becomes 3.
  if (code <= 0) return code;
  if (code - 1 == deleted) return 0;
  return code - 1 > deleted ? code - 1 : code;
}

TEST(PlanRecords, CalendarReferencesOfTasksResourcesAndLinks) {
  PlanRecords store;
  AppendTasks(store, 3);
  store.GetTask(0)->Calendar = 1;
  store.GetTask(1)->Calendar = 2;
  // Set after the tasks were appended, so task 2 keeps the -1 it was copied with.
  store.GetDefaultTask().Calendar = 2;
  CResource resource;
  resource.Calendar = 3;
  resource.WorkCalendar = 3;
  store.AppendResource(resource);
  CLink link;
  link.LagCalendar = 4;  // calendar 3
  store.AppendLinkRecord(link);

  EXPECT_TRUE(store.IsCalendarUsedByTasks(2));
  EXPECT_FALSE(store.IsCalendarUsedByTasks(3));
  EXPECT_TRUE(store.IsCalendarUsedByResources(3));
  EXPECT_FALSE(store.IsCalendarUsedByResources(1));

  // The store decides which fields refer to calendars and the two functions decide the new values:
  // plain indexes go through the first, LagCalendar through the second.
  store.RenumberCalendarReferences(2, RenumberIndexForTest, RenumberLagCodeForTest);
  EXPECT_EQ(store.GetTask(0)->Calendar, 1);
  EXPECT_EQ(store.GetTask(1)->Calendar, -1);
  EXPECT_EQ(store.GetTask(2)->Calendar, -1);
  // The default task has to be renumbered with the rest, or tasks copied from it later would name
  // a deleted calendar or the wrong one.
  EXPECT_EQ(store.GetDefaultTask().Calendar, -1);
  EXPECT_EQ(store.GetResource(0)->Calendar, 2);
  EXPECT_EQ(store.GetResource(0)->WorkCalendar, 2);
  EXPECT_EQ(store.GetLink(0)->LagCalendar, 3);
}

}  // namespace

}  // namespace quel
