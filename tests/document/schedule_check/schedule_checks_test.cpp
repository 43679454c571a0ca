// The schedule check's ten checks on small plans of real shape: summaries,
// the four link kinds with lags, constraints, progress and duration risks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/schedule_check/schedule_check.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "model/dates/plan_dates.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// Builds a small plan in memory, runs the schedule check on chosen tasks and compares what it
// leaves behind: items in the XML report, texts in the tasks' user fields, bookmarks and the
// warning count. Tests first add tasks and links to the shared document, then change dates,
// calendars or options, and only then check a task. The checker is created on first use and works
// on the document that exists at that moment. A test that swaps the document therefore has to drop
// the checker as well, or the next check would run against the old plan.
class ScheduleChecks : public ::testing::Test {
 protected:
  // Relies on the task being appended at the end, so its index is the new count less one. Tasks
  // share Start 1000, Finish 1100 and a remaining duration of 5, so a test sets only what its
  // check looks at. EXPECT is used because ASSERT cannot appear in a function that returns a
  // value.
  int Add(const std::string& id, int type = kTaskNormal) {
    CTask task = document->GetRecords().GetDefaultTask();
    task.ID = id;
    task.TaskType = type;
    task.RemainingDuration = 5;
    task.Start = 1000;
    task.Finish = 1100;
    EXPECT_TRUE(document->AppendTask(task, false));
    return document->GetTaskCount() - 1;
  }
  // Takes the kind before the lag, while AddLink takes the lag before the kind. The ASSERT leaves
  // only this helper: a failed link fails the test, but the test body runs on.
  void Link(int from, int to, int kind, int lag = 0) {
    ASSERT_TRUE(document->AddLink(from, to, lag, kind, false));
  }
  // Looks the task up again on each call. Where a test keeps the reference, it takes it after the
  // last Add and Link.
  CTask& Task(int index) { return *document->GetTask(index); }
  // A checker with its report frame, every check on.
  CScheduleCheck& Checker() {
    // The frame is written once, when the checker is made. Later calls return the same checker, so
    // options set through it before Check hold for that check.
    if (!checker) {
      checker = std::make_unique<CScheduleCheck>(document.get());
      checker->WriteReportFrame();
    }
    return *checker;
  }
  // Successive calls share one checker, so findings of several tasks gather in the same report.
  void Check(int task) { Checker().CheckTask(Task(task)); }
  std::string Xml() { return Checker().Report().GetXml(); }
  CXmlNodeWrapper Root() { return Checker().Report().GetRoot(); }
  int Items(const std::string& section, const std::string& item) {
    return Root().SelectNodes(section + "/" + item).GetCount();
  }
  // The field number is an index into CheckFieldNames: 0 constraints, 1 broken logic, 2 negative
  // lags, 3 positive FS lags, 4 SF links, 5 summary links, 6 open ends, 8 calendar lags, 9
  // duration shapes.
  std::string Field(int task, int field) {
    return document->GetTaskUserFieldTextByName(Task(task), CScheduleCheck::CheckFieldNames()[static_cast<std::size_t>(field)]);
  }
  // Sets the three parameters before the risk is moved into the document, then stores the number
  // the document returns in the task, which ties the two together.
  int AddRisk(int task, int type, double minimum, double mostLikely, double maximum) {
    auto risk = document->GetRiskList().MakeRisk(kRiskKindDuration, type);
    risk->SetParam(kRiskParamMin, minimum);
    risk->SetParam(kRiskParamMostLikely, mostLikely);
    risk->SetParam(kRiskParamMax, maximum);
    Task(task).DurationRisk = document->AddRisk(std::move(risk));
    return Task(task).DurationRisk;
  }

  // The declaration order matters: the context must exist before it makes the plan, and
  // destruction runs backwards, so the checker goes before the plan whose raw pointer it was
  // given.
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> document = test.MakeNewPlan();
  std::unique_ptr<CScheduleCheck> checker;
};

TEST_F(ScheduleChecks, DurationShapesAreReportedWhenSkewedOrInvalid) {
  struct ShapeCase {
    int type;
    double minimum, mostLikely, maximum;
    bool reported;
    const char* difference;
    const char* invalid;
    bool fieldText;
  };
  // The expected difference fits the right side of the shape over its left side: 4/8/17 gives
  // (17-8)/(8-4) = 2.25. For 5/10/12 it is 2/5 = 0.4, so a longer left side is no finding. With an
  // empty left side, 5/5/8, the right side alone, 3.00, is expected. A most likely value below the
  // minimum, 10/5/20, is reported as invalid without a number, and a uniform shape is not
  // reported.
  const ShapeCase cases[] = {
      {kRiskTypeTriangle, 5, 6, 20, true, "14.00", "false", true},
      {kRiskTypeTriangle, 5, 5, 8, true, "3.00", "false", true},
      {kRiskTypeTriangle, 5, 10, 12, false, "", "", false},
      {kRiskTypeTriangle, 4, 8, 17, true, "2.25", "false", true},
      {kRiskTypeTriangle, 10, 5, 20, true, "N/A", "true", false},
      {kRiskTypeBetaPert, 1, 2, 30, true, "28.00", "false", true},
      {kRiskTypeTrigen, 1, 2, 30, true, "28.00", "false", true},
      {kRiskTypeUniform, 1, 1, 30, false, "", "", false},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.minimum << "/" << c.mostLikely << "/" << c.maximum << " type " << c.type);
    // The old checker was made for the plan just replaced, so it is dropped too, and the next
    // Checker() call makes one for the new plan.
    document = test.MakeNewPlan();
    checker.reset();
    const int a = Add("A");
    AddRisk(a, c.type, c.minimum, c.mostLikely, c.maximum);
    // The lone task has no links and would count as open ended, which would spoil the warning
    // count of 1 expected below.
    Checker().Options().ChkOpenEnded = 0;
    Check(a);
    ASSERT_EQ(Items("SkewedShapes", "SkewShape"), c.reported ? 1 : 0) << Xml();
    if (!c.reported) {
      EXPECT_EQ(Field(a, 9), "");
      continue;
    }
    const CXmlNodeWrapper item = Root().FindNode("SkewedShapes/SkewShape");
    EXPECT_EQ(item.GetChildText("Difference"), c.difference);
    EXPECT_EQ(item.GetChildText("InvalidShape"), c.invalid);
    EXPECT_EQ(item.GetChildText("DistributionType"), "Duration");
    EXPECT_EQ(item.FindNode("Task/Name").GetText(), "A");
    // An invalid shape appears in the report only, and the task's field stays empty.
    if (c.fieldText) {
      // The numbers are formatted by the plan itself, so the expected text follows its number
      // format.
      const std::string values = document->FormatNumber(c.minimum, 3, 2) + ";" +
                                 document->FormatNumber(c.mostLikely, 3, 2) + ";" +
                                 document->FormatNumber(c.maximum, 3, 2);
      EXPECT_EQ(Field(a, 9), "(ID)A (Distribution)" + CScheduleCheck::GetDistributionTypeName(c.type) + "(" + values + ")");
    } else {
      EXPECT_EQ(Field(a, 9), "");
    }
    // An invalid shape counts as one warning, like a skewed one.
    EXPECT_EQ(checker->Progress().Warnings(), 1);
  }
}

// S starts at 900 while T, its FS predecessor with finish 1100, has no actual finish. Only T is
// checked, so the finding, its field text and the bookmark land on the predecessor although the
// text names the successor.
TEST_F(ScheduleChecks, ASuccessorStartedBeforeItsUnfinishedPredecessorIsBrokenLogic) {
  const int t = Add("T");
  const int s = Add("S");
  Link(t, s, kLinkFinishToStart);
  Task(s).ActualStart = 900;
  Check(t);
  ASSERT_EQ(Items("BrokenLogics", "BrokenLogic"), 1) << Xml();
  EXPECT_EQ(Root().FindNode("BrokenLogics/BrokenLogic/Details").GetText(), "Task S has already started");
  EXPECT_EQ(Root().FindNode("BrokenLogics/BrokenLogic/Link").GetText(), "FS");
  EXPECT_EQ(Field(t, 1), "Task S has already started");
  EXPECT_TRUE(Task(t).Bookmark);
  EXPECT_EQ(checker->BookmarkList(), "T;");
}

// The lag is -5, so a successor may start up to that much working time ahead of the predecessor's
// finish. A start at 1099 is early but still within the lead, while 300 lies well beyond it.
TEST_F(ScheduleChecks, ALeadIsBrokenLogicOnlyWhenTheSuccessorStartedEarlierStill) {
  struct LeadCase {
    int successorStart;
    bool reported;
  };
  // The predecessor's scheduled finish is at 1100.
  for (const LeadCase c : {LeadCase{1100, false}, LeadCase{1099, false}, LeadCase{300, true}}) {
    SCOPED_TRACE(c.successorStart);
    document = test.MakeNewPlan();
    checker.reset();
    const int t = Add("T");
    const int s = Add("S");
    Link(t, s, kLinkFinishToStart, -5);
    Task(s).ActualStart = c.successorStart;
    // Confirms by the plan's own calendar arithmetic that the case is what the table says, so a
    // change of calendar or units shows up here and not as a failure of the check.
    ASSERT_EQ(c.reported, -5 > document->GetTaskWorkingDuration(Task(t), 1100, c.successorStart, kLinkFinishToStart));
    Check(t);
    EXPECT_EQ(Items("BrokenLogics", "BrokenLogic"), c.reported ? 1 : 0);
  }
}

// A summary end, a lead and an SF link are findings in other tests, where the tasks carry no
// actual dates. Here both ends have started and finished, and that alone has to keep the sections
// empty.
TEST_F(ScheduleChecks, ProgressedLinksAreNeverReportedByTheLinkChecks) {
  const int t = Add("T", kTaskSummary);
  const int s = Add("S");
  Link(t, s, kLinkFinishToStart, -3);
  Link(t, s, kLinkStartToFinish, 4);
  Link(t, s, kLinkFinishToFinish, 7);
  Task(s).Calendar = 0;
  Task(t).ActualStart = Task(s).ActualStart = 900;
  Task(t).ActualFinish = Task(s).ActualFinish = 950;
  Check(t);
  const std::pair<const char*, const char*> items[] = {
      {"NegativeLags", "NegativeLag"},   {"PositiveFSLags", "PositiveFSLag"}, {"StartToFinishLinks", "StartToFinishLink"},
      {"SummaryLinks", "SummaryLink"},   {"LinksWithLags", "LinkWithLag"},    {"LagsDiffCalendars", "LagsDiffCalendar"}};
  for (const auto& [section, item] : items) EXPECT_EQ(Items(section, item), 0) << section << Xml();
}

// The three links separate the checks: FS -2 is the lead, SF 0 the start to finish link, and FS 3
// the positive lag.
TEST_F(ScheduleChecks, LinkChecksReportEachOffendingEntryWithItsLinkText) {
  const int t = Add("T");
  const int a = Add("A");
  const int b = Add("B");
  Link(t, a, kLinkFinishToStart, -2);
  Link(t, b, kLinkStartToFinish, 0);
  Link(t, b, kLinkFinishToStart, 3);
  // The threshold equals the largest lag of the plan, so the FS lag of 3 counts as a positive lag
  // but not as a long one.
  Checker().Options().ChkLagLength = 3;
  Check(t);
  const std::string minus2 = document->FormatDuration(-2, false);
  EXPECT_EQ(Items("NegativeLags", "NegativeLag"), 1);
  EXPECT_EQ(Root().FindNode("NegativeLags/NegativeLag/Link").GetText(), "FS[" + minus2 + "]");
  EXPECT_EQ(Field(t, 2), "(ID)A (Link)FS[" + minus2 + "]");
  EXPECT_EQ(Items("PositiveFSLags", "PositiveFSLag"), 1);
  EXPECT_EQ(Items("StartToFinishLinks", "StartToFinishLink"), 1);
  // The SF item has no Link element, while the field text still names the kind. A zero lag adds no
  // brackets there.
  EXPECT_FALSE(Root().FindNode("StartToFinishLinks/StartToFinishLink/Link").IsValid());
  EXPECT_EQ(Field(t, 4), "(ID)B (Link)SF");
  // A lag equal to the threshold is no finding.
  EXPECT_EQ(Items("LinksWithLags", "LinkWithLag"), 0);
}

TEST_F(ScheduleChecks, OpenEndsByLinkKindsIgnoreFlagsAndCategories) {
  struct OpenCase {
    const char* name;
    int type;
    int kind;  // -1: no link
    int ignore;
    int category;
    int ignoreNumber;
    const char* text;  // empty: not reported
  };
  // The linked cases differ in T's successor entry only. An SS successor leaves the finish open,
  // and so does an FS successor whose category equals the number to ignore. The milestone passes
  // even though its successor is flagged as ignored.
  const OpenCase cases[] = {
      {"milestone with an ignored successor", kTaskStartMilestone, kLinkFinishToStart, 1, 0, 3, ""},
      {"only an SS successor", kTaskNormal, kLinkStartToStart, 0, 0, 3, "Finish has no successors"},
      {"no links", kTaskNormal, -1, 0, 0, 3, "No successors;No predecessors"},
      {"category 3 ignored", kTaskNormal, kLinkFinishToStart, 0, 3, 3, "Finish has no successors"},
      {"category 2 counts", kTaskNormal, kLinkFinishToStart, 0, 2, 3, ""},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    document = test.MakeNewPlan();
    checker.reset();
    const int p = Add("P");
    const int t = Add("T", c.type);
    const int s = Add("S");
    // P gives T a predecessor through an FS link, so only the successor side can be open. Kind -1
    // leaves T without links, and both sides are reported.
    if (c.kind >= 0) {
      Link(p, t, kLinkFinishToStart);
      Link(t, s, c.kind);
      CTask& task = Task(t);
      // A task's predecessor entries are stored first and its successors follow. With one
      // predecessor, the entry at FirstLink + 1 is T's link to S.
      CLink& entry = *document->GetLink(task.FirstLink + task.PredecessorCount);
      entry.Ignore = static_cast<std::int16_t>(c.ignore);
      entry.Category = static_cast<std::uint8_t>(c.category);
    }
    Checker().Options().ChkIgnoreLinkNumber = c.ignoreNumber;
    Check(t);
    EXPECT_EQ(Field(t, 6), c.text) << Xml();
    EXPECT_EQ(Items("OpenEndedTasks", "OpenEndedTask"), std::string(c.text).empty() ? 0 : 1);
  }
}

TEST_F(ScheduleChecks, CalendarLagsCompareNamesExactly) {
  ASSERT_TRUE(document->AddCalendar("Site"));
  ASSERT_TRUE(document->AddCalendar("site"));
  const int siteUpper = document->FindCalendar("Site");
  const std::vector<std::string> names = document->GetCalendarNames();
  int siteLower = -1;
  // Searches with an exact comparison, so "Site" cannot be taken for "site". The position in the
  // list serves as the calendar index.
  for (int c = 0; c < static_cast<int>(names.size()); ++c)
    if (names[static_cast<std::size_t>(c)] == "site") siteLower = c;
  // A leftover -1 would make A a task without a calendar, and the test would then check something
  // else.
  ASSERT_GE(siteLower, 0);
  const int t = Add("T");
  const int a = Add("A");
  const int b = Add("B");
  const int n = Add("N");
  Task(t).Calendar = siteUpper;
  Task(a).Calendar = siteLower;
  Task(b).Calendar = siteUpper;
  Task(n).Calendar = -1;
  // Only this link meets each condition: a lag other than zero, a kind other than SF, and
  // calendars whose names differ, here just by the case of one letter.
  Link(t, a, kLinkStartToStart, 2);
  Link(t, b, kLinkFinishToStart, 2);  // same calendar
  Link(t, n, kLinkFinishToFinish, 0);  // zero lag
  Link(t, n, kLinkStartToFinish, 2);  // SF never
  Check(t);
  ASSERT_EQ(Items("LagsDiffCalendars", "LagsDiffCalendar"), 1) << Xml();
  const CXmlNodeWrapper item = Root().FindNode("LagsDiffCalendars/LagsDiffCalendar");
  EXPECT_EQ(item.GetChildText("PredecessorCalendar"), "* Site");
  EXPECT_EQ(item.GetChildText("SuccessorCalendar"), "site");
  EXPECT_EQ(Field(t, 8), "(ID)A (Calendar)site (Link)SS[" + document->FormatDuration(2, false) + "]");
}

// A task without a calendar counts as having a different one. The FF link that was passed over
// with zero lag in the test above is a finding once its lag is 2.
TEST_F(ScheduleChecks, CalendarLagsNameATaskWithoutCalendarNone) {
  ASSERT_TRUE(document->AddCalendar("Site"));
  const int t = Add("T");
  const int n = Add("N");
  Task(t).Calendar = document->FindCalendar("Site");
  Task(n).Calendar = -1;
  Link(t, n, kLinkFinishToFinish, 2);
  Check(t);
  EXPECT_EQ(Root().FindNode("LagsDiffCalendars/LagsDiffCalendar/SuccessorCalendar").GetText(), "* none") << Xml();
}

TEST_F(ScheduleChecks, ConstraintsOfUnfinishedTasksAndTheLastTextOfTwoLinks) {
  const int t = Add("T");
  const int done = Add("D");
  const int a = Add("A");
  const int b = Add("B");
  // Both tasks carry a constraint. T has no actual finish and is reported, while the actual finish
  // at 900 keeps D out of the report and its field empty.
  Task(t).ConstraintType = 9;
  Task(t).ConstraintDate = 1200;
  Task(done).ConstraintType = 3;
  Task(done).ActualStart = 800;
  Task(done).ActualFinish = 900;
  // Two offending links give two report items but a single field text, because the later finding
  // replaces the earlier one.
  Link(t, a, kLinkFinishToStart, 4);
  Link(t, b, kLinkFinishToStart, 6);
  Check(t);
  Check(done);
  ASSERT_EQ(Items("Constraints", "Constraint"), 1);
  EXPECT_EQ(Field(t, 0), "(Type)As late as possible (Date)" + document->GetDates().FormatDateAs(1200, 2, 2, true));
  EXPECT_EQ(Field(done, 0), "");
  EXPECT_EQ(Items("PositiveFSLags", "PositiveFSLag"), 2);
  // The field keeps the text of the last entry in stored order.
  const CTask& from = Task(t);
  // With no predecessors and two successors this is the entry at FirstLink + 1. It is read from
  // the plan so that the test does not assume whether A or B is stored last.
  const CLink& last = *document->GetLink(from.FirstLink + from.PredecessorCount + from.SuccessorCount - 1);
  EXPECT_EQ(Field(t, 3), "(ID)" + Task(last.Task).ID + " (Link)FS[" + document->FormatDuration(last.Lag, false) + "]");
  EXPECT_EQ(Root().SelectNodes("PositiveFSLags/PositiveFSLag").GetItem(1).FindNode("ToTask/Name").GetText(),
            Task(last.Task).ID);
}

// The outgoing link to N is reported before the incoming one from P, though predecessors are
// stored first. The field therefore ends up with P's text.
TEST_F(ScheduleChecks, SummaryLinksReportBothDirectionsOnTheSummary) {
  const int p = Add("P");
  const int s = Add("SUM", kTaskSummary);
  const int n = Add("N");
  Link(p, s, kLinkFinishToStart);
  Link(s, n, kLinkFinishToFinish);
  Check(s);
  ASSERT_EQ(Items("SummaryLinks", "SummaryLink"), 2) << Xml();
  const CXmlNodeListWrapper items = Root().SelectNodes("SummaryLinks/SummaryLink");
  EXPECT_EQ(items.GetItem(0).FindNode("ToTask/Name").GetText(), "N");
  EXPECT_EQ(items.GetItem(1).FindNode("FromTask/Name").GetText(), "P");
  EXPECT_EQ(Field(s, 5), "(ID)P;FS");
}

}  // namespace
}  // namespace quel
