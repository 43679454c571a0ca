// The plan document's percentage lags, lag calendars and link ends: the
// forwarders read the plan's defaults, calendars and duration text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

class DocumentLags : public ::testing::Test {
 protected:
  // Appends a task built from the plan's default task and returns its index, which is the last one
  // because tasks are added at the end.
  int Add(const std::string& id, int remaining, int type = kTaskNormal) {
    CTask task = document->GetRecords().GetDefaultTask();
    task.ID = id;
    task.RemainingDuration = remaining;
    task.TaskType = type;
    EXPECT_TRUE(document->AppendTask(task, false));
    return document->GetTaskCount() - 1;
  }
  // The successor half of the only link leaving `from`.
  const CLink& Leaving(int from) {
    const CTask& task = *document->GetTask(from);
    // A task's links lie together from FirstLink on, predecessors first, so skipping the
    // predecessor count reaches the first successor link. The task must have a successor.
    return *document->GetLink(task.FirstLink + task.PredecessorCount);
  }

  DocumentTestContext test;
  // Members are initialised in the order they are declared, so the context exists before the plan
  // is made from it.
  std::unique_ptr<CBrenmoDoc> document = test.MakeNewPlan();
};

TEST_F(DocumentLags, PercentLagsFollowDurationsAndReportWithThePlansDurationText) {
  const int a = Add("A", 10);
  const int b = Add("B", 7);
  const int m = Add("M", 0, kTaskFinishMilestone);
  // A finish-to-start percentage measures the successor: 50% of B's 7 is 3.5, rounded to 4.
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false, kLagAsPercent, 50.0));
  // The successor is a milestone, which has no duration to measure, so the lag of 3 given here
  // stays for now.
  ASSERT_TRUE(document->AddLink(b, m, 3, kLinkFinishToStart, false, kLagAsPercent, 50.0));
  // The result tells whether a percentage had to be turned into a fixed lag. An index of -1
  // changes nothing, and A's link has a measurable successor, so both calls return false.
  EXPECT_FALSE(document->UpdatePercentLags(-1, true));
  EXPECT_FALSE(document->UpdatePercentLags(a, true));
  EXPECT_EQ(Leaving(a).Lag, 4);
  // The lag does not follow the duration by itself; the update call below brings it to 50% of 12 =
  // 6.
  document->GetTask(b)->RemainingDuration = 12;
  EXPECT_FALSE(document->UpdatePredecessorPercentLags(b, true));
  EXPECT_EQ(Leaving(a).Lag, 6);
  EXPECT_TRUE(test.Prompt().Shown().empty());

  // This link measures the milestone, so the percentage is dropped, the lag of 3 becomes fixed and
  // one prompt says so.
  EXPECT_TRUE(document->UpdateSuccessorPercentLags(b, true));
  ASSERT_EQ(test.Prompt().Shown().size(), 1U);
  const std::string& text = test.Prompt().Shown()[0].text;
  EXPECT_EQ(text.rfind("Percentage lags are not allowed on ", 0), 0U) << text;
  // The expected duration is built with the plan's own formatting, so the check holds whatever the
  // display settings are.
  EXPECT_NE(text.find("The lag will be set to a fixed lag of " + document->FormatDuration(3, false) + "."),
            std::string::npos)
      << text;
  EXPECT_EQ(Leaving(b).LagType, kLagAsValue);
  EXPECT_EQ(Leaving(b).Lag, 3);
}

// A link added with a percentage holds its share of the measured task's
// remaining duration at once, on both halves, as the link editor leaves
// it: start links measure the predecessor (10), finish links the
// successor (7). A measured milestone keeps the lag given until the next
// recomputation makes it a fixed lag.
TEST_F(DocumentLags, ALinkAddedWithAPercentageTakesItsLagAtOnce) {
  struct NewPercentLinkCase {
    const char* name;
    int kind;
    int lagType;
    double percent;
    int givenLag;
    int successorType;
    int expectedLag;
  };
  // Halves round away from zero: 2.5 gives 3, 3.5 gives 4 and -3.5 gives -4. The FF row starts
  // with a lag of 9 to show that the percentage replaces it. The start-to-start link to a
  // milestone still gets its share, 20% of 10 = 2, because it measures the predecessor. The fixed
  // lag ignores its 50%.
  const NewPercentLinkCase cases[] = {
      {"SS 25% of 10", kLinkStartToStart, kLagAsPercent, 25.0, 0, kTaskNormal, 3},
      {"SF 50% of 10", kLinkStartToFinish, kLagAsPercent, 50.0, 0, kTaskNormal, 5},
      {"FS 50% of 7", kLinkFinishToStart, kLagAsPercent, 50.0, 0, kTaskNormal, 4},
      {"FF -50% of 7", kLinkFinishToFinish, kLagAsPercent, -50.0, 9, kTaskNormal, -4},
      {"FS on a milestone", kLinkFinishToStart, kLagAsPercent, 50.0, 3, kTaskFinishMilestone, 3},
      {"SS from a normal task to a milestone", kLinkStartToStart, kLagAsPercent, 20.0, 0, kTaskFinishMilestone, 2},
      {"a fixed lag", kLinkFinishToStart, kLagAsValue, 50.0, 2, kTaskNormal, 2},
  };
  for (const NewPercentLinkCase& row : cases) {
    SCOPED_TRACE(row.name);
    // Each case adds its own pair of tasks to the same plan, so that a task never has more than
    // one link.
    const int from = Add(std::string("P ") + row.name, 10);
    const int to = Add(std::string("S ") + row.name, row.successorType == kTaskNormal ? 7 : 0, row.successorType);
    ASSERT_TRUE(document->AddLink(from, to, row.givenLag, row.kind, false, row.lagType, row.percent));
    const CLink& successorHalf = Leaving(from);
    // The new task has this single link, so its first link is the half that points back to the
    // predecessor.
    const CLink& predecessorHalf = *document->GetLink(document->GetTask(to)->FirstLink);
    EXPECT_EQ(successorHalf.Lag, row.expectedLag);
    EXPECT_EQ(predecessorHalf.Lag, row.expectedLag);
    EXPECT_EQ(successorHalf.LagType, row.lagType);
    EXPECT_EQ(predecessorHalf.LagType, row.lagType);
    // What a recomputation gives a Normal measured task changes nothing.
    if (row.lagType == kLagAsPercent && row.successorType == kTaskNormal) {
      // The link is read again through Leaving after the update, so the check sees the recomputed
      // lag.
      document->UpdatePercentLags(from, false);
      EXPECT_EQ(Leaving(from).Lag, row.expectedLag);
    }
  }
  EXPECT_TRUE(test.Prompt().Shown().empty());
}

TEST_F(DocumentLags, SetLinkLagPercentagesAndLinkEnds) {
  const int a = Add("A", 10);
  const int b = Add("B", 5);
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false));
  // The 1 selects the links to successors: 30% of B's 5 is 1.5, rounded to 2, and the fixed lag
  // becomes a percentage.
  EXPECT_TRUE(document->SetLinkLagPercentages(a, 1, 30.0));
  EXPECT_EQ(Leaving(a).Lag, 2);
  EXPECT_EQ(Leaving(a).LagType, kLagAsPercent);
  // The 2 selects the links from predecessors, so the same link is reached from its other end. A
  // percentage of 0 makes the lag fixed again.
  EXPECT_TRUE(document->SetLinkLagPercentages(b, 2, 0.0));
  EXPECT_EQ(Leaving(a).LagType, kLagAsValue);
  EXPECT_FALSE(document->SetLinkLagPercentages(7, 2, 0.0));
  // The value adds up the ends without a link: 1 when there is no predecessor, 2 when there is no
  // successor. A task without links gives 1 + 2 = 3.
  EXPECT_EQ(document->GetTaskLinkEnds(*document->GetTask(a)), 1);
  EXPECT_EQ(document->GetTaskLinkEnds(*document->GetTask(b)), 2);
  EXPECT_EQ(document->GetTaskLinkEnds(document->GetRecords().GetDefaultTask()), 3);
}

TEST_F(DocumentLags, LagCalendarsUseThePlansDefaultsAndCalendars) {
  const std::vector<std::string> names = document->GetCalendarNames();
  ASSERT_GE(names.size(), 2U);
  CTask predecessor;
  // The two tasks have different calendars, so the result shows which of them was used.
  predecessor.Calendar = 1;
  CTask successor;
  successor.Calendar = 0;
  PlanScheduleOptions& options = document->Settings().options;
  // A lag calendar of 0 means the plan's default for the kind of link: here the predecessor's
  // calendar for start-to-start and the successor's for finish-to-start.
  EXPECT_EQ(document->ResolveLagCalendar(0, kLinkStartToStart, predecessor, successor), 1);
  EXPECT_EQ(document->ResolveLagCalendar(0, kLinkFinishToStart, predecessor, successor), 0);
  // With the default set to -1 the lag has no calendar, and -1 is passed through as the result.
  options.FSLinkCalType = -1;
  EXPECT_EQ(document->ResolveLagCalendar(0, kLinkFinishToStart, predecessor, successor), -1);
  // A default naming a specific calendar counts the lag on that calendar.
  options.FFLinkCalType = 2;
  EXPECT_EQ(document->ResolveLagCalendar(0, kLinkFinishToFinish, predecessor, successor), 1);
  // A value on the link itself goes before the default: -2 takes the successor's calendar, 0.
  EXPECT_EQ(document->ResolveLagCalendar(-2, kLinkFinishToFinish, predecessor, successor), 0);

  // A number that stands for no choice is shown as the default.
  EXPECT_EQ(document->LagCalendarToText(-7), "<Default>");
  EXPECT_EQ(document->LagCalendarToText(-3), "<Preceding Task>");
  // The same shift by one applies to names: 2 is the second calendar, names[1].
  EXPECT_EQ(document->LagCalendarToText(2), names[1]);
  EXPECT_EQ(document->LagCalendarFromText(names[1]), 2);
  EXPECT_EQ(document->LagCalendarFromText("<Succeeding Task>"), -2);
  // The fixed entries are matched without regard to case.
  EXPECT_EQ(document->LagCalendarFromText("<default>"), 0);
  // Even with a calendar of this very name in the plan, the text is read as the fixed entry -1 and
  // not as that calendar's number.
  ASSERT_TRUE(document->AddCalendar("<No Calendar>"));
  EXPECT_EQ(document->LagCalendarFromText("<No Calendar>"), -1);
}

}  // namespace

}  // namespace quel
