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
    return *document->GetLink(task.FirstLink + task.PredecessorCount);
  }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> document = test.MakeNewPlan();
};

TEST_F(DocumentLags, PercentLagsFollowDurationsAndReportWithThePlansDurationText) {
  const int a = Add("A", 10);
  const int b = Add("B", 7);
  const int m = Add("M", 0, kTaskFinishMilestone);
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false, kLagAsPercent, 50.0));
  ASSERT_TRUE(document->AddLink(b, m, 3, kLinkFinishToStart, false, kLagAsPercent, 50.0));
  EXPECT_FALSE(document->UpdatePercentLags(-1, true));
  EXPECT_FALSE(document->UpdatePercentLags(a, true));
  EXPECT_EQ(Leaving(a).Lag, 4);
  document->GetTask(b)->RemainingDuration = 12;
  EXPECT_FALSE(document->UpdatePredecessorPercentLags(b, true));
  EXPECT_EQ(Leaving(a).Lag, 6);
  EXPECT_TRUE(test.Prompt().Shown().empty());

  EXPECT_TRUE(document->UpdateSuccessorPercentLags(b, true));
  ASSERT_EQ(test.Prompt().Shown().size(), 1U);
  const std::string& text = test.Prompt().Shown()[0].text;
  EXPECT_EQ(text.rfind("Percentage lags are not allowed on ", 0), 0U) << text;
  EXPECT_NE(text.find("The lag will be set to a fixed lag of " + document->FormatDuration(3, false) + "."),
            std::string::npos)
      << text;
  EXPECT_EQ(Leaving(b).LagType, kLagAsValue);
  EXPECT_EQ(Leaving(b).Lag, 3);
}

TEST_F(DocumentLags, SetLinkLagPercentagesAndLinkEnds) {
  const int a = Add("A", 10);
  const int b = Add("B", 5);
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false));
  EXPECT_TRUE(document->SetLinkLagPercentages(a, 1, 30.0));
  EXPECT_EQ(Leaving(a).Lag, 2);
  EXPECT_EQ(Leaving(a).LagType, kLagAsPercent);
  EXPECT_TRUE(document->SetLinkLagPercentages(b, 2, 0.0));
  EXPECT_EQ(Leaving(a).LagType, kLagAsValue);
  EXPECT_FALSE(document->SetLinkLagPercentages(7, 2, 0.0));
  EXPECT_EQ(document->GetTaskLinkEnds(*document->GetTask(a)), 1);
  EXPECT_EQ(document->GetTaskLinkEnds(*document->GetTask(b)), 2);
  EXPECT_EQ(document->GetTaskLinkEnds(document->GetRecords().GetDefaultTask()), 3);
}

TEST_F(DocumentLags, LagCalendarsUseThePlansDefaultsAndCalendars) {
  const std::vector<std::string> names = document->GetCalendarNames();
  ASSERT_GE(names.size(), 2U);
  CTask predecessor;
  predecessor.Calendar = 1;
  CTask successor;
  successor.Calendar = 0;
  PlanScheduleOptions& options = document->Settings().options;
  EXPECT_EQ(document->ResolveLagCalendar(0, kLinkStartToStart, predecessor, successor), 1);
  EXPECT_EQ(document->ResolveLagCalendar(0, kLinkFinishToStart, predecessor, successor), 0);
  options.FSLinkCalType = -1;
  EXPECT_EQ(document->ResolveLagCalendar(0, kLinkFinishToStart, predecessor, successor), -1);
  // A default naming a specific calendar counts the lag on that calendar.
  options.FFLinkCalType = 2;
  EXPECT_EQ(document->ResolveLagCalendar(0, kLinkFinishToFinish, predecessor, successor), 1);
  EXPECT_EQ(document->ResolveLagCalendar(-2, kLinkFinishToFinish, predecessor, successor), 0);

  EXPECT_EQ(document->LagCalendarToText(-7), "<Default>");
  EXPECT_EQ(document->LagCalendarToText(-3), "<Preceding Task>");
  EXPECT_EQ(document->LagCalendarToText(2), names[1]);
  EXPECT_EQ(document->LagCalendarFromText(names[1]), 2);
  EXPECT_EQ(document->LagCalendarFromText("<Succeeding Task>"), -2);
  EXPECT_EQ(document->LagCalendarFromText("<default>"), 0);
  ASSERT_TRUE(document->AddCalendar("<No Calendar>"));
  EXPECT_EQ(document->LagCalendarFromText("<No Calendar>"), -1);
}

}  // namespace

}  // namespace quel
