// The Gantt painter's questions answered from a real plan: links both
// ways, the calendars a task works on, and its risks.
#include "views/barchart/painting/document_paint_plan.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/risk/document_risk_plan.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/drawing/recording_canvas.h"
#include "platform/drawing/text_measurer.h"
#include "risk/risk.h"
#include "scheduling/calendars/calendar_bitmap.h"
#include "tests/document/document_test_context.h"
#include "tests/views/barchart/painting/barchart_painter_fixture.h"
#include "views/barchart/geometry/barchart_geometry.h"
#include "views/barchart/painting/barchart_painter.h"
#include "views/barchart/geometry/barchart_rows.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/styles/custom_bars.h"
#include "model/fields/task_field_ids.h"

namespace quel {
namespace {

// Puts a DocumentPaintPlan over a new plan of three tasks, A, B and C, one to a row, and checks
// what it would tell the painter. A test first changes the document through the fixture (links,
// resources, assignments, risks), then makes the paint plan from the document and the rows and
// questions it. Three tests change the document once more after that and expect the new answer, so
// the paint plan has to read risks and the ignore flag when asked rather than keep copies. The
// last two tests go further: one paints the whole chart on a recording canvas, the other evaluates
// custom bar conditions.
class DocumentPaintPlanTest : public ::testing::Test {
 protected:
  DocumentPaintPlanTest() : document(test.MakeNewPlan()) {
    for (const char* id : {"A", "B", "C"}) {
      CTask task = document->GetRecords().GetDefaultTask();
      task.ID = id;
      task.Calendar = 0;
      task.Start = 2;
      task.Finish = 4;
      EXPECT_TRUE(document->AppendTask(task, false));
    }
    // Row n shows task n, so the tests can use one number for both.
    const std::vector<int> visible{0, 1, 2};
    rows.Rebuild(visible, 3);
  }
  // A failed ASSERT leaves this helper but not the calling test, which runs on without the
  // assignment. The resource is written again after the defaults are taken, so the assignment
  // names it whatever they filled in.
  void Assign(int task, int resource) {
    CAssignment assignment;
    document->NewAssignmentFromDefaults(assignment, resource);
    assignment.Resource = resource;
    ASSERT_TRUE(document->InsertAssignment(task, assignment, 0));
  }
  // A new risk of the plan for task `task`, switched on.
  CRisk& AddRisk(int kind, std::int32_t CTask::*slot, int task) {
    // The document takes over the risk and hands back its index; the task stores that index in the
    // field slot points to, which lets existence, branch and duration risks share this helper. The
    // reference is fetched from the document because the local pointer is empty after the move.
    const int index = document->AddRisk(std::make_unique<CRisk>(&document->GetRiskPlan(), kind, kRiskTypeTriangle));
    document->GetTask(task)->*slot = index;
    return *document->GetRisk(index);
  }

  // Must stay declared before document: members are built in this order, and document is made by
  // calling test. It is also destroyed after the plan it made.
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> document;
  BarchartRows rows;
};

TEST_F(DocumentPaintPlanTest, LinksAreReadFromBothEnds) {
  ASSERT_TRUE(document->AddLink(0, 1, 0, kLinkFinishToStart, false));
  ASSERT_TRUE(document->AddLink(0, 2, 0, kLinkStartToStart, false));
  const DocumentPaintPlan plan(*document, rows, nullptr);
  ASSERT_EQ(plan.SuccessorLinkCount(0), 2);
  // In the plan's link order.
  const CLink& first = plan.SuccessorLink(0, 0);
  const CLink& second = plan.SuccessorLink(0, 1);
  // Task in a returned link is the far end, so the successors of task 0 are 1 and 2, which add up
  // to 3 in either order. The expected kind is chosen by the far end for the same reason.
  EXPECT_EQ(first.Task + second.Task, 3);
  EXPECT_EQ(first.Kind, first.Task == 1 ? kLinkFinishToStart : kLinkStartToStart);
  // The start-to-start link again, now seen from task 2: the far end has become task 0.
  ASSERT_EQ(plan.PredecessorLinkCount(2), 1);
  EXPECT_EQ(plan.PredecessorLink(2, 0).Task, 0);
  EXPECT_EQ(plan.SuccessorLinkCount(2), 0);
  EXPECT_EQ(plan.RowOfTask(2), 2);
  // No row shows a task 7, and -1 says so.
  EXPECT_EQ(plan.RowOfTask(7), -1);
}

TEST_F(DocumentPaintPlanTest, ACalendarReachedThroughTheTaskAndItsResourceIsCountedOnce) {
  ASSERT_TRUE(document->AddResource("CREW", "", kLoadingNormal, 1.0, 0, false, true, false));
  ASSERT_TRUE(document->AddResource("RIG", "", kLoadingNormal, 1.0, 2, false, true, false));
  ASSERT_TRUE(document->AddResource("NONE", "", kLoadingNormal, 1.0, -1, false, true, false));
  // CREW brings calendar 0, which the task already has, RIG brings 2, and NONE has -1 for no
  // calendar. The list must come out as 0 and 2, with the shared calendar once and -1 dropped.
  for (const char* id : {"CREW", "RIG", "NONE"}) Assign(0, document->FindResourceById(id));
  const DocumentPaintPlan plan(*document, rows, nullptr);
  // Without the assignment of NONE the list would be the same, so the count makes sure that all
  // three were really there.
  ASSERT_EQ(document->GetTask(0)->AssignmentCount, 3);
  std::vector<int> calendars;
  plan.TaskCalendars(*document->GetTask(0), calendars);
  EXPECT_EQ(calendars, (std::vector<int>{0, 2}));
  ASSERT_NE(plan.CalendarBits(0), nullptr);
  // An unset calendar and an index past the end both give null, so callers have to test the
  // pointer before reading bits.
  EXPECT_EQ(plan.CalendarBits(-1), nullptr);
  EXPECT_EQ(plan.CalendarBits(99), nullptr);
  EXPECT_GT(plan.CalendarLength(), 0);
}

TEST_F(DocumentPaintPlanTest, RisksThatAreSwitchedOffGiveNoLabel) {
  CRisk& existence = AddRisk(kRiskKindExistence, &CTask::ExistenceRisk, 1);
  // Both kinds of risk list a task index with a percentage. The existence risk hangs on the task
  // it concerns, 1, while the branch risk hangs on task 0, where the branch starts, and lists the
  // task it leads to.
  existence.m_lstTaskExist.emplace_back(1, 37.5);
  CRisk& branch = AddRisk(kRiskKindBranch, &CTask::BranchRisk, 0);
  branch.m_lstTaskExist.emplace_back(1, 40.0);
  const DocumentPaintPlan plan(*document, rows, nullptr);
  double percent = 0.0;
  ASSERT_TRUE(plan.ExistencePercent(*document->GetTask(1), percent));
  EXPECT_DOUBLE_EQ(percent, 37.5);
  EXPECT_FALSE(plan.ExistencePercent(*document->GetTask(0), percent));
  EXPECT_DOUBLE_EQ(plan.BranchProbability(0, 1), 40.0);
  // Task 2 is not in the branch's list. A negative number means that there is nothing to show,
  // which keeps a probability of 0 usable as a real value.
  EXPECT_LT(plan.BranchProbability(0, 2), 0.0);
  // The lists still hold 37.5 and 40 after this, so the switch alone takes both labels away.
  existence.m_bRiskOn = 0;
  branch.m_bRiskOn = 0;
  EXPECT_FALSE(plan.ExistencePercent(*document->GetTask(1), percent));
  EXPECT_LT(plan.BranchProbability(0, 1), 0.0);
}

TEST_F(DocumentPaintPlanTest, ADurationRiskGivesItsRangeAndWhetherItHasAMostLikelyValue) {
  CRisk& risk = AddRisk(kRiskKindDuration, &CTask::DurationRisk, 0);
  risk.SetParam(kRiskParamMin, 2);
  risk.SetParam(kRiskParamMostLikely, 3);
  risk.SetParam(kRiskParamMax, 7);
  const DocumentPaintPlan plan(*document, rows, nullptr);
  DurationRiskShape shape;
  // Unlike the other two kinds, a duration risk that is switched off is still reported, with
  // active false. The call itself returns false for task 1, which has no such risk.
  ASSERT_TRUE(plan.DurationRisk(*document->GetTask(0), shape));
  EXPECT_DOUBLE_EQ(shape.minimum, 2.0);
  EXPECT_DOUBLE_EQ(shape.mostLikely, 3.0);
  EXPECT_DOUBLE_EQ(shape.maximum, 7.0);
  EXPECT_TRUE(shape.hasMostLikely);
  EXPECT_TRUE(shape.active);
  // The 3 set as most likely value stays in the parameters, so hasMostLikely has to follow the
  // risk's type and not the stored number.
  risk.m_nType = kRiskTypeUniform;
  risk.m_bRiskOn = 0;
  ASSERT_TRUE(plan.DurationRisk(*document->GetTask(0), shape));
  EXPECT_FALSE(shape.hasMostLikely);
  EXPECT_FALSE(shape.active);
  EXPECT_FALSE(plan.DurationRisk(*document->GetTask(1), shape));
}

TEST_F(DocumentPaintPlanTest, AnIgnoredSummaryMarksItsChildren) {
  const DocumentPaintPlan plan(*document, rows, nullptr);
  document->GetTask(2)->IgnoreTask = true;
  EXPECT_TRUE(plan.IsIgnored(2));
  EXPECT_FALSE(plan.IsIgnored(1));
}

TEST_F(DocumentPaintPlanTest, APlansLinkIsDrawnBetweenItsBars) {
  document->GetTask(1)->Start = 10;
  document->GetTask(1)->Finish = 12;
  ASSERT_TRUE(document->AddLink(0, 1, 0, kLinkFinishToStart, false));
  const DocumentPaintPlan plan(*document, rows, nullptr);
  BarchartSettings settings;
  // The search at the end knows the arrow by this pen colour, so the link must be painted as a
  // driving one to be found.
  settings.m_drivingLinkColour = MakeRgb(0, 160, 0);
  settings.m_downtimeMode = u'F';
  BarchartGeometry geometry;
  SetWorkedGeometry(geometry, settings);
  FixedTextMeasurer measurer;
  RecordingCanvas canvas(measurer);
  BarchartUsedStyles used;
  BarchartPainter(settings, geometry, plan, used, false).DrawChart(canvas);
  // Into B's start (x 264 + 21 * 10, y 77) with a right arrow.
  bool arrow = false;
  // B's bar starts at 264 + 210 = 474, and the arrow's first point is expected one pixel to the
  // left of it, at 473.
  for (const CanvasCommand& command : canvas.Commands())
    arrow |= command.kind == CanvasCommandKind::polygon && canvas.PenOf(command).colour == MakeRgb(0, 160, 0) &&
             command.points.front() == CanvasPoint{473, 77};
  EXPECT_TRUE(arrow);
}

TEST_F(DocumentPaintPlanTest, CustomBarConditionsReadThePlansFields) {
  document->GetTask(0)->Description = "Concrete POUR";
  document->GetTask(1)->Description = "Rebar";
  document->GetTask(0)->PercentComplete = 50;
  document->GetTask(1)->PercentComplete = 20;
  const DocumentPaintPlan plan(*document, rows, nullptr);
  // Builds a bar that has nothing but a condition and asks whether it holds for the task. The
  // value is given as text for number fields too.
  const auto applies = [&](int field, int op, const char* value, int task) {
    CCustomBars bar;
    bar.conditionField = field;
    bar.conditionOperator = op;
    bar.conditionValue = value;
    return plan.CustomBarApplies(bar, *document->GetTask(task));
  };
  // Under operator 6 the value is found inside the description whatever its case: "pour" in
  // "Concrete POUR", but not in "Rebar".
  EXPECT_TRUE(applies(task_field::kDescription, 6, "pour", 0));
  EXPECT_FALSE(applies(task_field::kDescription, 6, "pour", 1));
  EXPECT_TRUE(applies(task_field::kPercentComplete, 1, "30", 0));
  EXPECT_FALSE(applies(task_field::kPercentComplete, 1, "30", 1));
  // Three days of remaining work on both, however the value is typed.
  const std::string remaining = document->GetTaskFieldText(task_field::kRemainingDuration, *document->GetTask(0));
  // The document's own text for the field goes back in as the value, so the condition must
  // understand that format, unit and all. For equal values operator 0 holds and operator 1 does
  // not.
  EXPECT_TRUE(applies(task_field::kRemainingDuration, 0, remaining.c_str(), 0));
  EXPECT_FALSE(applies(task_field::kRemainingDuration, 1, remaining.c_str(), 0));
}

}  // namespace
}  // namespace quel
