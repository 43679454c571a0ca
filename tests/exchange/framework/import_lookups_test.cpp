/*
 * Checks the lookups a reader uses while filling a plan: tasks by ID or comment, calendars by the
 * file's number, risks by their number, plus the error lines and progress texts. Each test puts
 * data into the plan directly and queries a CImport built on that plan. Finding tasks through the
 * sorted index requires SortTasksById first; tasks added later are found by another path.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "platform/widgets/progress_window.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {
namespace {

class ImportLookupsTest : public ::testing::Test {
 protected:
  ImportTestContext test_;
  // Declared before the run, which is built on this plan and must be destroyed before it.
  std::unique_ptr<CBrenmoDoc> plan_ = test_.MakeNewPlan();
  CImport run_{test_.Context(), *plan_};
};

TEST_F(ImportLookupsTest, SortedIndexTellsIdsApartExactly) {
  // The plan indexes are A10 0, b 1, A1 2, a1 3 and A2 4. The lookup must return these, not
  // positions in sorted order, and keep A1 apart from a1 and from A10.
  for (const char* id : {"A10", "b", "A1", "a1", "A2"}) AppendImportTestTask(*plan_, id);
  std::vector<std::string> shown;
  test_.Context().statusTextHook = [&shown](const std::string& text) { shown.push_back(text); };
  run_.SortTasksById();
  EXPECT_EQ(shown, std::vector<std::string>{"Sorting Tasks..."});
  int index = -1;
  ASSERT_TRUE(run_.FindTaskIndex("A1", index));
  EXPECT_EQ(index, 2);
  ASSERT_TRUE(run_.FindTaskIndex("A10", index));
  EXPECT_EQ(index, 0);
  ASSERT_TRUE(run_.FindTaskIndex("a1", index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(run_.FindTaskIndex("A", index));
  EXPECT_FALSE(run_.FindTaskIndex("A100", index));
}

TEST_F(ImportLookupsTest, DuplicateIdsResolveToTheLowerIndex) {
  // After the rename the IDs are Z, D, D, D, D. A search in sorted order could land on any index
  // from 1 to 4, but the answer has to be 1.
  for (const char* id : {"Z", "D", "M", "D", "D"}) AppendImportTestTask(*plan_, id);
  // Made the same way as duplicate IDs of imported files: renamed after adding.
  plan_->GetTask(2)->ID = "D";
  run_.SortTasksById();
  int index = -1;
  ASSERT_TRUE(run_.FindTaskIndex("D", index));
  EXPECT_EQ(index, 1);
}

TEST_F(ImportLookupsTest, TasksAddedAfterTheSortAreFoundByThePlansSearch) {
  AppendImportTestTask(*plan_, "A");
  run_.SortTasksById();
  // This task is not in the sorted index, so a miss there must not be taken as final.
  AppendImportTestTask(*plan_, "B");
  int index = -1;
  ASSERT_TRUE(run_.FindTaskIndex("B", index));
  EXPECT_EQ(index, 1);
}

TEST_F(ImportLookupsTest, CalendarNumbersOfTheFileTranslateToPlanCalendars) {
  run_.CalendarNumbers() = {70, 71, 72};
  run_.SetDefaultCalendarNumber(99);
  auto window = std::make_unique<RecordingProgressWindow>();
  // The reference is taken before ownership moves to the run, and stays valid as long as the run
  // keeps the window.
  RecordingProgressWindow& shown = *window;
  run_.SetProgressWindow(std::move(window));
  run_.SetProgressStep(4);
  // A number is translated by its place in the list: 71 is the second entry, so calendar 1. The
  // default number 99 gives -1 without a warning, while the unknown 5 falls back to calendar 0 and
  // raises one.
  EXPECT_EQ(run_.FindImportedCalendar(71), 1);
  EXPECT_EQ(run_.FindImportedCalendar(99), -1);
  EXPECT_FALSE(run_.IsCalendarWarningRaised());
  EXPECT_EQ(run_.FindImportedCalendar(5), 0);
  EXPECT_TRUE(run_.IsCalendarWarningRaised());
  EXPECT_EQ(run_.GetWarnings(), std::vector<std::string>{"WARNING - Calendar not found"});
  EXPECT_EQ(shown.Text(), "WARNING - Calendar not found");
  EXPECT_EQ(shown.Position(), 4);
}

TEST_F(ImportLookupsTest, CalendarNumbersBeyondThePlansCalendarsDoNotMatch) {
  const int calendars = static_cast<int>(plan_->GetCalendarNames().size());
  // The list is one entry longer than the plan's calendars, and 7 stands in that extra place. Its
  // position would be no valid calendar index, so it is treated as not found and falls back to 0.
  run_.CalendarNumbers().assign(static_cast<std::size_t>(calendars) + 1, 0);
  run_.CalendarNumbers().back() = 7;
  EXPECT_EQ(run_.FindImportedCalendar(7), 0);
  EXPECT_TRUE(run_.IsCalendarWarningRaised());
}

TEST_F(ImportLookupsTest, RiskIsFoundByItsNumber) {
  PlanRiskList& risks = plan_->GetRiskList();
  for (int number : {4, 7, 7}) {
    auto risk = risks.MakeRisk(0, 0);
    risk->m_nOwnIndex = number;
    risks.Append(std::move(risk));
  }
  int position = -1;
  EXPECT_EQ(run_.FindRiskByNumber(7, position), risks.GetRisk(1));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(run_.FindRiskByNumber(5, position), nullptr);
  // After a miss the position equals the number of risks, here 3, so it must not be used as an
  // index. With two risks numbered 7 the first, at 1, wins.
  EXPECT_EQ(position, 3);
}

// The comparison respects case, so "WBS 2" skips "wbs 2" at index 1. Starting from 1 passes over
// the match at 0 and finds the one at 3; a miss leaves the index at the task count, 4.
TEST_F(ImportLookupsTest, TaskIsFoundByItsCommentFromAGivenIndex) {
  for (const char* comment : {"WBS 1", "wbs 2", "WBS 2", "WBS 1"}) {
    const int task = AppendImportTestTask(*plan_, std::string("T") + comment);
    plan_->GetTask(task)->Comment = comment;
  }
  int index = -1;
  ASSERT_TRUE(run_.FindTaskByComment(0, "WBS 2", index));
  EXPECT_EQ(index, 2);
  ASSERT_TRUE(run_.FindTaskByComment(1, "WBS 1", index));
  EXPECT_EQ(index, 3);
  EXPECT_FALSE(run_.FindTaskByComment(0, "WBS 3", index));
  EXPECT_EQ(index, 4);
}

TEST_F(ImportLookupsTest, RecordErrorsAreNumberedLinesOfTheErrorFile) {
  std::ostringstream errors;
  run_.SetErrorFile(&errors);
  run_.WriteRecordError(7, "a", "b", "c");
  run_.WriteRecordError(1234, "R\xC3\xA9", "", "x");
  // Record numbers are padded to three digits, and longer ones are written in full. The two UTF-8
  // bytes of the accented letter become the single byte E9, and an empty middle part leaves its
  // separators in place.
  EXPECT_EQ(errors.str(), "Record 007 - a: b - c\r\nRecord 1234 - R\xE9:  - x\r\n");
  EXPECT_EQ(run_.GetErrorCount(), 2);
}

TEST_F(ImportLookupsTest, RecordProgressNamesItsSection) {
  std::string shown;
  // Each text overwrites the last, so the checks see the most recent status alone.
  test_.Context().statusTextHook = [&shown](const std::string& text) { shown = text; };
  run_.SetRecordSection(kRecordSectionRisk);
  run_.ShowRecordProgress(12);
  EXPECT_EQ(shown, "RISK ...importing record 12");
  run_.SetRecordSection(4);
  run_.ShowRecordProgress(3);
  EXPECT_EQ(shown, "RSUBRES ...importing record 3");
}

}  // namespace
}  // namespace quel
