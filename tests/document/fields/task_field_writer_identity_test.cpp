// Writing a task's ID, texts, priority, project number and flags.
#include <gtest/gtest.h>

#include <string>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "model/fields/task_field_ids.h"
#include "risk/risk.h"
#include "tests/document/fields/task_field_writer_fixture.h"

namespace quel {

namespace {

using IdentityWriter = TaskFieldWriterTest;

// Writing "a1" over "A1" changes nothing once it is upper-cased, yet the views still get a
// renumbering with equal old and new IDs and the host is asked to refresh the task once.
TEST_F(IdentityWriter, IdIsUpperCasedAndRenumberingIsAlwaysAnnounced) {
  const int a = Add("A1");
  EXPECT_EQ(Write(a, task_field::kId, "a1"), 0);
  EXPECT_EQ(Task(a).ID, "A1");
  ASSERT_EQ(view.renumbered.size(), 1u);
  EXPECT_EQ(view.renumbered[0], std::make_pair(std::string("A1"), std::string("A1")));
  EXPECT_EQ(host.refreshedObjects, std::vector<int>{a});

  EXPECT_EQ(Write(a, task_field::kId, "b2"), 0);
  EXPECT_EQ(Task(a).ID, "B2");
  EXPECT_EQ(view.renumbered.back(), std::make_pair(std::string("A1"), std::string("B2")));
  // Both lookups are needed: the new ID must be found and the old one must be gone, so the write
  // has to refresh the ID index as well as the record.
  int found = -1;
  EXPECT_TRUE(document->LookupTaskIndex("B2", found));
  EXPECT_EQ(found, a);
  EXPECT_FALSE(document->LookupTaskIndex("A1", found));
}

struct IdWriteCase {
  const char* text;
  int result;
  const char* stored;
  unsigned int message;  // 0: none
};

// One space counts as a blank ID but two spaces are accepted and stored as they are. "taken" is
// upper-cased before the uniqueness check, so it collides with TAKEN, and this refusal gives 3
// where the others give 1.
TEST_F(IdentityWriter, IdRefusals) {
  const int other = Add("TAKEN");
  // The task only has to exist to occupy its ID; the cast keeps the unused index from raising a
  // warning.
  static_cast<void>(other);
  constexpr IdWriteCase kCases[] = {
      {"A,1", 1, "A1", kStrTaskNameBadCharacters},
      {"A[1", 1, "A1", kStrTaskNameBadCharacters},
      {"A(1)", 1, "A1", kStrTaskNameBadCharacters},
      {"{A}", 1, "A1", kStrTaskNameBadCharacters},
      {" ", 1, "A1", kStrBlankTaskId},
      {"", 1, "A1", kStrBlankTaskId},
      {"taken", 3, "A1", kStrTaskNameNotUnique},
      {"  ", 0, "  ", 0},
  };
  for (const IdWriteCase& c : kCases) {
    const int a = Add("A1");
    test.Context().m_strLastError.clear();
    view.renumbered.clear();
    EXPECT_EQ(Write(a, task_field::kId, c.text), c.result) << '"' << c.text << '"';
    EXPECT_EQ(Task(a).ID, c.stored) << '"' << c.text << '"';
    EXPECT_EQ(LastError(), c.message == 0 ? std::string() : LoadResString(c.message)) << c.text;
    // A renumbering is announced for an accepted ID only; a refusal must not reach the views.
    EXPECT_EQ(view.renumbered.empty(), c.result != 0) << c.text;
    // Leave the ID free for the next case.
    Task(a).ID = "X" + std::to_string(a);
    document->GetRecords().InvalidateTaskIdIndex();
  }
}

// A risk keeps a text copy of the ID beside the task it refers to. The copy does not follow the
// record by itself, so the ID write has to renew it.
TEST_F(IdentityWriter, IdChangeRefreshesTheTaskIdsKeptByRisks) {
  const int a = Add("A1");
  const int b = Add("B1");
  CRisk* existence = document->AddExistenceRisk(a);
  ASSERT_NE(existence, nullptr);
  existence->m_lstTaskExist.emplace_back(b, 50.0);
  EXPECT_EQ(Write(b, task_field::kId, "B9"), 0);
  ASSERT_FALSE(existence->m_lstTaskExist.empty());
  EXPECT_EQ(existence->m_lstTaskExist.back().m_strClip, "B9");
}

TEST_F(IdentityWriter, TextsAreStoredAsTyped) {
  const int a = Add("A1");
  for (const int field : {task_field::kDescription, task_field::kWbs, task_field::kObs, task_field::kComment,
                          task_field::kNotes1, task_field::kNotes2}) {
    // The outer spaces, comma and brackets must survive: these fields neither trim the text nor
    // refuse the characters an ID may not contain.
    const std::string text = "  Text, of [field] " + std::to_string(field) + " ";
    EXPECT_EQ(Write(a, field, text), 0) << field;
    EXPECT_EQ(Read(field, a), text) << field;
  }
}

struct NumberCase {
  const char* text;
  int result;
  int stored;
};

// The leading digits are read and the rest is ignored, so "42xyz" gives 42 and "abc" gives 0. A
// number too large for an int is refused like 101 and does not wrap into the range.
TEST_F(IdentityWriter, PriorityRunsFromZeroToHundred) {
  constexpr NumberCase kCases[] = {{"100", 0, 100}, {"0", 0, 0},     {"abc", 0, 0},  {"42xyz", 0, 42},
                                   {"101", 1, 60},  {"-1", 1, 60},   {"99999999999", 1, 60}};
  for (const NumberCase& c : kCases) {
    // The task count grows with each case, so every case gets an ID of its own.
    const int a = Add("P" + std::to_string(document->GetTaskCount()));
    Task(a).Priority = 60;
    EXPECT_EQ(Write(a, task_field::kPriority, c.text), c.result) << c.text;
    EXPECT_EQ(Task(a).Priority, c.stored) << c.text;
  }
}

// The valid range runs from 0 to the project count inclusive: with a count of 3, project 3 is
// accepted and 4 is refused.
TEST_F(IdentityWriter, ProjectNumberMustNameAProject) {
  const int a = Add("A1");
  EXPECT_EQ(Write(a, task_field::kProjectNumber, "-1", true), 1);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  // The message is formatted with 0, not with the -1 that was typed. Once shown, it is not kept as
  // the last error as well.
  EXPECT_EQ(test.Prompt().Shown()[0].text, Format(LoadResString(kStrProjectMissing), 0));
  EXPECT_EQ(LastError(), "");
  EXPECT_EQ(Write(a, task_field::kProjectNumber, "0"), 0);

  host.projectCount = 3;
  EXPECT_EQ(Write(a, task_field::kProjectNumber, "3"), 0);
  EXPECT_EQ(Task(a).ProjectNumber, 3);
  EXPECT_EQ(Write(a, task_field::kProjectNumber, "4"), 1);
  EXPECT_EQ(Task(a).ProjectNumber, 3);
  EXPECT_EQ(test.Prompt().Shown().size(), 1u);
}

struct StretchCase {
  const char* text;
  int stored;
};

// Whole words count here, in any case, so "y" is not a yes. An unknown word is no error: the write
// returns 0 and leaves the marker 7 in place.
TEST_F(IdentityWriter, CanStretchWordsStoreTheirCodes) {
  constexpr StretchCase kCases[] = {{"yes", 0}, {"YES", 0}, {"No", 2},  {"default", -1},
                                    {"y", 7},   {"maybe", 7}, {"", 7}};
  for (const StretchCase& c : kCases) {
    const int a = Add("C" + std::to_string(document->GetTaskCount()));
    Task(a).CanStretch = 7;
    EXPECT_EQ(Write(a, task_field::kCanStretch, c.text), 0) << c.text;
    EXPECT_EQ(Task(a).CanStretch, c.stored) << c.text;
  }
  const int m = Add("M1", 0, kTaskStartMilestone);
  EXPECT_EQ(Write(m, task_field::kCanStretch, "yes"), 1);
  EXPECT_EQ(LastError(), LoadResString(kStrCanStretchNormalOnly));
  EXPECT_EQ(Task(m).CanStretch, -1);
}

// Just the first character decides: "Yellow" is a yes, while " yes" is a no because it begins with
// a space. Anything else, an empty text included, clears the flag without an error.
TEST_F(IdentityWriter, YesWordsAreReadByTheirFirstLetter) {
  const int a = Add("A1");
  for (const char* yes : {"Y", "yes", "Yellow", "y "}) {
    Task(a).Bookmark = false;
    EXPECT_EQ(Write(a, task_field::kBookmarked, yes), 0) << yes;
    EXPECT_TRUE(Task(a).Bookmark) << yes;
  }
  for (const char* no : {"", "n", " yes", "1", "true"}) {
    Task(a).Bookmark = true;
    EXPECT_EQ(Write(a, task_field::kBookmarked, no), 0) << no;
    EXPECT_FALSE(Task(a).Bookmark) << no;
  }
}

// The number of general hints tells the two paths apart: one when the flag was already set and the
// write stops early, more than one when it goes on to the full after-change step.
TEST_F(IdentityWriter, AlwaysCriticalChangesOnlyWhatItMust) {
  const int a = Add("A1");
  EXPECT_EQ(Write(a, task_field::kAlwaysCritical, "Yes"), 0);
  EXPECT_TRUE(Task(a).AlwaysCritical);
  // Already set: nothing more runs.
  view.hints.clear();
  EXPECT_EQ(Write(a, task_field::kAlwaysCritical, "Y"), 0);
  EXPECT_EQ(view.Count(kHintGeneral), 1);
  EXPECT_EQ(Write(a, task_field::kAlwaysCritical, "No"), 0);
  EXPECT_FALSE(Task(a).AlwaysCritical);

  // A hammock never becomes always critical, but the write goes on.
  const int h = Add("H1", 0, kTaskHammock);
  view.hints.clear();
  EXPECT_EQ(Write(h, task_field::kAlwaysCritical, "Y"), 0);
  EXPECT_FALSE(Task(h).AlwaysCritical);
  EXPECT_GT(view.Count(kHintGeneral), 1);
}

// The duration of 4 is set to 0 while the task is ignored and comes back when the flag is cleared,
// so it must be kept elsewhere in between.
TEST_F(IdentityWriter, IgnoreTaskKeepsTheDurationAsideAndIgnoresTheLinks) {
  const int a = Add("A1", 4);
  const int b = Add("B1", 3);
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false));
  EXPECT_EQ(Write(a, task_field::kIgnoreTask, "yes"), 0);
  EXPECT_TRUE(Task(a).IgnoreTask);
  EXPECT_EQ(Task(a).RemainingDuration, 0);
  EXPECT_EQ(Read(task_field::kIgnoreTask, a), "Y");
  // A task's links lie together from FirstLink, predecessors and then successors, so one loop over
  // both counts covers the whole block.
  const CTask& task = Task(a);
  for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount + task.SuccessorCount; ++i)
    EXPECT_NE(document->GetLink(i)->Ignore, 0);

  EXPECT_EQ(Write(a, task_field::kIgnoreTask, "no"), 0);
  EXPECT_FALSE(Task(a).IgnoreTask);
  EXPECT_EQ(Task(a).RemainingDuration, 4);
  for (int i = task.FirstLink; i < task.FirstLink + task.PredecessorCount + task.SuccessorCount; ++i)
    EXPECT_EQ(document->GetLink(i)->Ignore, 0);
}

// The comma is read as the thousands separator, so the text gives 1234.5 and does not stop at 1.
TEST_F(IdentityWriter, BaselineBudgetCostReadsThePlansNumbers) {
  const int a = Add("A1");
  EXPECT_EQ(Write(a, task_field::kBaselineBudgetCost, "1,234.50"), 0);
  EXPECT_DOUBLE_EQ(Task(a).BaselineBudgetCost, 1234.5);
}

}  // namespace

}  // namespace quel
