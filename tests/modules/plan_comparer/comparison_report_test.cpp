// The comparison report read back from its grid cell by cell: the title
// block and its looks, the task sections, plan dates, calendars, resources
// and escalation values, and the grid restored when a build fails.
#include <gmock/gmock.h>

#include "modules/common/report_texts.h"
#include "modules/plan_comparer/report_writer.h"
#include "tests/modules/grid_export/report_export_support.h"
#include "tests/modules/plan_comparer/comparer_fixture.h"

namespace quel::comparer {
namespace {

// Builds two small plans, compares them through Launch and reads the finished report back from the
// grid as text rows. MakePlans saves a.plan and b.plan, the dialog script makes a the base and
// ticks categories, and Section then cuts one block out of the rows by its title. As the base,
// plan a fills the first value column, and "added" or "deleted" is told from the side of plan b.
// The last tests use the report writer and the window layout directly, without a program or plans.
class ComparisonReportTest : public ComparerTest {
 protected:
  // Plans a (opened first) and b (active), compared with b as the base
  // unless the test chooses a.
  void MakePlans(const std::vector<PlanTask>& tasksA, const std::vector<PlanTask>& tasksB,
                 const std::string& titleA = "Alpha", const std::string& titleB = "Beta") {
    // The order matters: the plan saved last is the active one, so b is the base until a test
    // chooses a.
    planA_ = MakeSavedPlan("a.plan", titleA, tasksA);
    planB_ = MakeSavedPlan("b.plan", titleB, tasksB);
  }
  // Compares a (base) with b, these categories ticked.
  void CompareAWithB(std::vector<CompareCategory> categories) {
    // Copied into the script by value, because the script stays in windows_ after this helper
    // returns.
    const std::string a = Path("a.plan").string();
    windows_.onDialog = [categories, a](ComparePlansDialog& dialog) {
      dialog.ChooseBasePlan(a);
      for (CompareCategory category : categories) dialog.SetChecked(IndexOf(category), true);
      EXPECT_TRUE(dialog.Compare());
    };
    // A fatal check in a helper leaves only the helper. The calling test goes on and reads
    // whatever report there is.
    ASSERT_EQ(Launch().hr, S_OK);
    ASSERT_EQ(windows_.reports, 1);
  }
  // The rows after the section title `title` up to the next empty row.
  std::vector<std::string> Section(const std::string& title) const {
    const std::vector<std::string> rows = ReportRows();
    std::vector<std::string> section;
    const int at = RowOf(title);
    // A title that is not in the report gives an empty list, the same as a title with no rows
    // under it. Tests that expect a section to be absent therefore use RowOf and look for -1.
    if (at < 0) return section;
    for (std::size_t i = static_cast<std::size_t>(at) + 1; i < rows.size() && !rows[i].empty(); ++i)
      section.push_back(rows[i]);
    return section;
  }
  // Valid only after a report was shown, since the window port creates the grid at that moment.
  const QuelGrid& Grid() const { return *windows_.grid; }

  // Null until MakePlans runs. The references are kept after a plan is closed, so a test can still
  // tell the two plans apart by pointer.
  Ref<Dispatch> planA_;
  Ref<Dispatch> planB_;
};

TEST_F(ComparisonReportTest, TheTitleBlockNamesBothPlansWithTheSectionTitleLook) {
  MakePlans({}, {});
  // With no category ticked the title block is still written, so these checks depend on no
  // comparison result.
  CompareAWithB({});
  const std::vector<std::string> rows = ReportRows();
  // Fatal, because the four rows are indexed directly below.
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows[0], "Compared Plans");
  EXPECT_EQ(rows[1], "Title|Path");
  EXPECT_EQ(rows[2], "Alpha|" + Path("a.plan").string());
  EXPECT_EQ(rows[3], "Beta|" + Path("b.plan").string());
  EXPECT_TRUE(Grid().CellFontBold(0, 0));
  EXPECT_EQ(Grid().CellFontSize(0, 0), 12);
  EXPECT_EQ(Grid().ColSpan(0, 0), 4);
  EXPECT_EQ(Grid().RowHeight(0), 30);
  EXPECT_EQ(Grid().CellBackColor(0, 1), 16571335);
  EXPECT_EQ(Grid().CellGradientEnd(0, 1), 16229747);
  EXPECT_EQ(Grid().CellGradientMode(0, 1), 3);
  EXPECT_EQ(Grid().RowLineColor(0), 0);
  EXPECT_TRUE(Grid().CellFontBold(1, 1));
  EXPECT_EQ(Grid().CellFontSize(1, 1), 10);
  // Plan rows carry neither the bold font of the two rows above them nor the title's background.
  EXPECT_FALSE(Grid().CellFontBold(2, 0));
  EXPECT_EQ(Grid().CellBackColor(2, 0), 16777215);
  // Hidden while written, shown again after.
  EXPECT_EQ(windows_.visibleDuringBuild, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Grid().Redraw());
  EXPECT_FALSE(host_.WaitPointer());
}

TEST_F(ComparisonReportTest, EqualTitlesAreMarkedAAndB) {
  MakePlans({}, {}, "X", "X");
  CompareAWithB({});
  EXPECT_EQ(Section("Compared Plans"),
            (std::vector<std::string>{"Title|Path", "X(A)|" + Path("a.plan").string(), "X(B)|" + Path("b.plan").string()}));
}

TEST_F(ComparisonReportTest, PlansWithoutTitlesArePlanAAndPlanB) {
  MakePlans({}, {}, "", "");
  CompareAWithB({});
  EXPECT_EQ(Section("Compared Plans"), (std::vector<std::string>{"Title|Path", "Plan A|" + Path("a.plan").string(),
                                                                 "Plan B|" + Path("b.plan").string()}));
}

TEST_F(ComparisonReportTest, ARenumberedTaskIsDeletedUnderItsOldIdAndAddedUnderItsNew) {
  // Tasks are paired by ID alone. A1 is in both plans and gives no row, while A2 and A3 stay
  // unpaired although both read "Pour".
  MakePlans({{"A1", "Dig"}, {"A2", "Pour"}}, {{"A1", "Dig"}, {"A3", "Pour"}});
  CompareAWithB({});
  EXPECT_EQ(Section("Tasks Added to Beta"), (std::vector<std::string>{"Name|Description|Duration", "A3|Pour|1"}));
  EXPECT_EQ(Section("Tasks Deleted from Beta"), (std::vector<std::string>{"Name|Description|Duration", "A2|Pour|1"}));
  // No category ticked: escalation values report none.
  EXPECT_EQ(Section("Escalation Value changes in Plan - Beta"),
            (std::vector<std::string>{"Name|Difference|Alpha|Beta", "No Changes Found"}));
  // With no date category ticked the whole section is left out, title included. The escalation
  // values above keep their section and report no changes instead.
  EXPECT_EQ(RowOf("Plan Dates"), -1);
}

TEST_F(ComparisonReportTest, NothingMissingReadsNoneFoundAndOnePlanTwiceShowsNoDifference) {
  MakePlans({{"A1", "Dig"}}, {{"A1", "Dig"}});
  const std::string a = Path("a.plan").string();
  windows_.onDialog = [a](ComparePlansDialog& dialog) {
    dialog.ChooseBasePlan(a);
    // Choosing a as the base moves b to the other side, and this call then puts a there as well.
    // Both titles are now "Alpha", so the compared side is shown as "Alpha(B)".
    dialog.SetComparePlanText(a);
    // Sets all the boxes, not just the first six, so the outcome does not depend on stored
    // choices.
    for (std::size_t i = 0; i < kCategoryCount; ++i) dialog.SetChecked(i, i < 6);
    EXPECT_TRUE(dialog.Compare());
  };
  ASSERT_EQ(Launch().hr, S_OK);
  EXPECT_EQ(Section("Tasks Added to Alpha(B)"), (std::vector<std::string>{"Name|Description|Duration", "None Found"}));
  EXPECT_EQ(Section("Tasks Deleted from Alpha(B)"),
            (std::vector<std::string>{"Name|Description|Duration", "None Found"}));
  for (const char* title : {"Calendars Deleted from Alpha(B)", "Calendars Added to Alpha(B)",
                            "Resources Deleted from Alpha(B)", "Resources Added to Alpha(B)",
                            "Escalation Date Deleted from Alpha(B)", "Escalation Date Added to Alpha(B)"})
    EXPECT_EQ(Section(title), (std::vector<std::string>{"Name|Difference", "No Difference"})) << title;
  const std::vector<std::string> dates = Section("Plan Dates");
  // The header and two date rows. The count is fatal because both rows are indexed below.
  ASSERT_EQ(dates.size(), 3u);
  EXPECT_NE(dates[1].find("|No Difference"), std::string::npos);
  EXPECT_NE(dates[2].find("|No Difference"), std::string::npos);
}

TEST_F(ComparisonReportTest, PlanDatesShowTheDifferenceInDaysWithTheUsersSymbol) {
  MakePlans({}, {});
  const Ref<Dispatch> infoA = GetObjectValue(*planA_, "Information");
  const Ref<Dispatch> infoB = GetObjectValue(*planB_, "Information");
  // Plans in hours hold a start at half a day.
  PutValue(*infoA, "PlanningUnit", {Variant::I4(24)});
  PutValue(*infoB, "PlanningUnit", {Variant::I4(24)});
  const double start = GetReal(*infoA, "StartDate");
  // The difference is plan b minus plan a. A start 1.5 days earlier in b gives -1.5, written as
  // "-1,5 Days" with the decimal symbol set below.
  PutValue(*infoB, "StartDate", {Variant::Date(start - 1.5)});
  // Must be set before the run, because the report's text is made during it.
  SetLocaleValue(kLocaleDecimalSymbol, ",");
  CompareAWithB({CompareCategory::StartDate});
  const std::vector<std::string> dates = Section("Plan Dates");
  ASSERT_EQ(dates.size(), 2u) << "the header and the Start Date row";
  EXPECT_EQ(dates[0], "|Alpha|Beta|Difference");
  EXPECT_EQ(dates[1].rfind("Start Date|", 0), 0u);
  // Takes only the last cell, so the test does not depend on how the two dates before it are
  // formatted.
  EXPECT_EQ(dates[1].substr(dates[1].rfind('|') + 1), "-1,5 Days");
}

TEST_F(ComparisonReportTest, TheDataDateAloneGivesItsRowOnly) {
  MakePlans({}, {});
  CompareAWithB({CompareCategory::TimeNow});
  const std::vector<std::string> dates = Section("Plan Dates");
  ASSERT_EQ(dates.size(), 2u);
  EXPECT_EQ(dates[1].rfind("Data Date|", 0), 0u);
}

TEST_F(ComparisonReportTest, ARenamedCalendarOrResourceIsDeletedAndAdded) {
  MakePlans({}, {});
  // The calendar names differ in one letter's case only, which is enough to make them two
  // calendars.
  GetObjectValue(*GetObjectValue(*planA_, "Calendars"), "Add", {Variant::Text("Night shift")});
  GetObjectValue(*GetObjectValue(*planB_, "Calendars"), "Add", {Variant::Text("Night Shift")});
  // Resource names read back in upper case, so "Crane" is reported as "CRANE".
  GetObjectValue(*GetObjectValue(*planA_, "Resources"), "Add", {Variant::Text("Crane")});
  GetObjectValue(*GetObjectValue(*planB_, "Resources"), "Add", {Variant::Text("Tower crane")});
  CompareAWithB({CompareCategory::PlanCalendar, CompareCategory::PlanResources});
  EXPECT_EQ(Section("Calendars Deleted from Beta"), (std::vector<std::string>{"Name|Difference", "Night shift|Deleted"}));
  EXPECT_EQ(Section("Calendars Added to Beta"), (std::vector<std::string>{"Name|Difference", "Night Shift|Added"}));
  EXPECT_EQ(Section("Resources Deleted from Beta"), (std::vector<std::string>{"Name|Difference", "CRANE|Deleted"}));
  EXPECT_EQ(Section("Resources Added to Beta"), (std::vector<std::string>{"Name|Difference", "TOWER CRANE|Added"}));
}

TEST_F(ComparisonReportTest, AnEscalationValueThatDiffersIsListedWithItsDate) {
  MakePlans({}, {});
  for (Dispatch* plan : {planA_.Get(), planB_.Get()}) {
    const Ref<Dispatch> resources = GetObjectValue(*plan, "Resources");
    GetObjectValue(*resources, "Add", {Variant::Text("Crane")});
    const Ref<Dispatch> hire = GetObjectValue(*resources, "Add", {Variant::Text("Hire")});
    // The number of dates is set first, and the date is then put at position 1.
    PutValue(*resources, "EscalationDateCount", {Variant::I4(1)});
    PutValue(*resources, "EscalationDate", {Variant::I4(1), Variant::Date(40179.0)});
    const Ref<Dispatch> sub = GetObjectValue(*GetObjectValue(*hire, "SubResources"), "Add", {Variant::Text("Crane")});
    // Index 1 is the initial value and index 2 the value for the first date. The initial value is
    // 100 in both plans and gives no row, while 110 against 120.5 gives one.
    PutValue(*sub, "EscalationData", {Variant::I4(1), Variant::R8(100)});
    PutValue(*sub, "EscalationData", {Variant::I4(2), Variant::R8(plan == planA_.Get() ? 110 : 120.5)});
  }
  CompareAWithB({CompareCategory::PlanEscalutionVal});
  const std::vector<std::string> rows = Section("Escalation Value changes in Plan - Beta");
  // The row carries the name of the owning resource, HIRE, not that of its sub-resource.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], "Name|Difference|Alpha|Beta");
  // The date in the brackets is locale text, so the row is checked up to "(" and again from after
  // ")".
  EXPECT_EQ(rows[1].substr(0, rows[1].find('(')), "HIRE|Value Changed for Date ");
  EXPECT_EQ(rows[1].substr(rows[1].find(')') + 1), "|110|120.5");
}

// Escalation dates by position: a changed date is deleted under its old
// value and added under its new; a position past the other plan's dates is
// passed over.
TEST_F(ComparisonReportTest, EscalationDatesAreComparedByPosition) {
  MakePlans({}, {});
  // Position 1 is equal and gives no row. Position 2 has 40210 against 40220, so the first is
  // listed as deleted and the second as added. Position 3 exists only in plan a, and 40238 appears
  // nowhere.
  const std::vector<double> datesA = {40179.0, 40210.0, 40238.0};
  const std::vector<double> datesB = {40179.0, 40220.0};
  for (auto [plan, dates] : {std::pair{planA_.Get(), datesA}, std::pair{planB_.Get(), datesB}}) {
    const Ref<Dispatch> resources = GetObjectValue(*plan, "Resources");
    PutValue(*resources, "EscalationDateCount", {Variant::I4(static_cast<std::int32_t>(dates.size()))});
    for (std::size_t i = 0; i < dates.size(); ++i)
      PutValue(*resources, "EscalationDate", {Variant::I4(static_cast<std::int32_t>(i + 1)), Variant::Date(dates[i])});
  }
  CompareAWithB({CompareCategory::PlanEscalution});
  EXPECT_EQ(Section("Escalation Date Deleted from Beta"),
            (std::vector<std::string>{"Name|Difference", LocaleDateText(40210.0) + "|Deleted"}));
  EXPECT_EQ(Section("Escalation Date Added to Beta"),
            (std::vector<std::string>{"Name|Difference", LocaleDateText(40220.0) + "|Added"}));
}

// Escalated sub-resources of both plans: the initial value, a value one plan
// cannot give ("No Value", still a row), and a sub-resource escalated on one
// side only (no row).
TEST_F(ComparisonReportTest, EscalationValuesListInitialValuesAndValuesOnePlanCannotGive) {
  MakePlans({}, {});
  for (Dispatch* plan : {planA_.Get(), planB_.Get()}) {
    const bool isA = plan == planA_.Get();
    const Ref<Dispatch> resources = GetObjectValue(*plan, "Resources");
    GetObjectValue(*resources, "Add", {Variant::Text("Crane")});
    GetObjectValue(*resources, "Add", {Variant::Text("Fuel")});
    const Ref<Dispatch> hire = GetObjectValue(*resources, "Add", {Variant::Text("Hire")});
    // Plan a has two dates and plan b one, so the value for the second date has no counterpart in
    // b.
    PutValue(*resources, "EscalationDateCount", {Variant::I4(isA ? 2 : 1)});
    PutValue(*resources, "EscalationDate", {Variant::I4(1), Variant::Date(40179.0)});
    if (isA) PutValue(*resources, "EscalationDate", {Variant::I4(2), Variant::Date(40210.0)});
    const Ref<Dispatch> subs = GetObjectValue(*hire, "SubResources");
    const Ref<Dispatch> crane = GetObjectValue(*subs, "Add", {Variant::Text("Crane")});
    // 100 against 90 gives the "Initial Value" row. The 110 for the first date is the same in both
    // plans and gives none.
    PutValue(*crane, "EscalationData", {Variant::I4(1), Variant::R8(isA ? 100 : 90)});
    PutValue(*crane, "EscalationData", {Variant::I4(2), Variant::R8(110)});
    // Index 3 belongs to the second date, so 130 is listed beside "No Value".
    if (isA) PutValue(*crane, "EscalationData", {Variant::I4(3), Variant::R8(130)});
    // Fuel is escalated in plan A only.
    const Ref<Dispatch> fuel = GetObjectValue(*subs, "Add", {Variant::Text("Fuel")});
    if (isA) PutValue(*fuel, "EscalationData", {Variant::I4(1), Variant::R8(7)});
  }
  CompareAWithB({CompareCategory::PlanEscalutionVal});
  EXPECT_EQ(Section("Escalation Value changes in Plan - Beta"),
            (std::vector<std::string>{"Name|Difference|Alpha|Beta", "HIRE|Value Changed for Initial Value|100|90",
                                      "HIRE|Value Changed for Date (" + LocaleDateText(40210.0) + ")|130|No Value"}));
}

TEST_F(ComparisonReportTest, EscalationValuesNeedPlanAsDatesAndTheirBox) {
  struct Case {
    bool datesInA;
    bool ticked;
  };
  // The first case ticks the box but leaves plan a without dates, although plan b has one. The
  // second has dates in both plans but no tick. Either condition missing must give "No Changes
  // Found".
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    // Closes the plans of the case before, since a third open plan would stop the run at its first
    // check. Both references are null on the first pass.
    for (Dispatch* plan : {planA_.Get(), planB_.Get()})
      if (plan) CallMethod(*plan, "Close", {Variant::Bool(false)});
    MakePlans({}, {});
    for (Dispatch* plan : {planA_.Get(), planB_.Get()}) {
      if (plan == planA_.Get() && !c.datesInA) continue;
      const Ref<Dispatch> resources = GetObjectValue(*plan, "Resources");
      GetObjectValue(*resources, "Add", {Variant::Text("Crane")});
      const Ref<Dispatch> hire = GetObjectValue(*resources, "Add", {Variant::Text("Hire")});
      PutValue(*resources, "EscalationDateCount", {Variant::I4(1)});
      PutValue(*resources, "EscalationDate", {Variant::I4(1), Variant::Date(40179.0)});
      const Ref<Dispatch> sub = GetObjectValue(*GetObjectValue(*hire, "SubResources"), "Add", {Variant::Text("Crane")});
      // The values differ on purpose: with dates in both plans and the box ticked, 1 against 2
      // would give a row.
      PutValue(*sub, "EscalationData", {Variant::I4(1), Variant::R8(plan == planA_.Get() ? 1 : 2)});
    }
    // Every box set as the case says: the first run's choices are remembered.
    const std::string a = Path("a.plan").string();
    // CompareAWithB does not fit here: it never clears a box, and it expects exactly one report in
    // the whole test.
    windows_.onDialog = [c, a](ComparePlansDialog& dialog) {
      dialog.ChooseBasePlan(a);
      for (std::size_t i = 0; i < kCategoryCount; ++i)
        dialog.SetChecked(i, c.ticked && i == IndexOf(CompareCategory::PlanEscalutionVal));
      EXPECT_TRUE(dialog.Compare());
    };
    ASSERT_EQ(Launch().hr, S_OK);
    EXPECT_EQ(Section("Escalation Value changes in Plan - Beta"),
              (std::vector<std::string>{"Name|Difference|Alpha|Beta", "No Changes Found"}))
        << "dates in A " << c.datesInA << ", ticked " << c.ticked;
  }
}

TEST_F(ComparisonReportTest, AFailingBuildLeavesTheGridShownAndRedrawnAndThePointerOff) {
  MakePlans({{"A1", "Dig"}}, {{"A1", "Dig"}});
  const std::string a = Path("a.plan").string();
  windows_.onDialog = [this, a](ComparePlansDialog& dialog) {
    dialog.ChooseBasePlan(a);
    // Compare accepts while both plans are open. Closing b afterwards, still inside the dialog
    // script, makes the failure fall in the report build.
    EXPECT_TRUE(dialog.Compare());
    // The plan to compare goes before the report finds it.
    CallMethod(*planB_, "Close", {Variant::Bool(false)});
  };
  const InvokeResult result = Launch();
  EXPECT_TRUE(Failed(result.hr));
  // The window port creates the grid before it starts the build, so the grid is there to inspect
  // even though the run failed.
  ASSERT_TRUE(windows_.grid);
  // The grid was hidden when the build began and shown again on the way out of the failure, in the
  // same order as in a build that succeeds.
  EXPECT_EQ(windows_.visibleDuringBuild, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Grid().Redraw());
  EXPECT_FALSE(host_.WaitPointer());
}

TEST_F(ComparisonReportTest, TheReportGoesToAWorkbookUnderItsHeading) {
  RuntimeFolderScope runtime(folder_);
  RecordingShell shell;
  WorkbookExcelFactory excel(shell, UserLocale{});
  moduleHost_.excel = &excel;
  // Both IDs could be taken for a date or a number by a spreadsheet, and neither is in the other
  // plan, so each gets a row in the report.
  MakePlans({{"1-2", "Dig"}}, {{"3.4", "Pour"}});
  const std::string a = Path("a.plan").string();
  bool closed = false;
  windows_.onDialog = [a](ComparePlansDialog& dialog) {
    dialog.ChooseBasePlan(a);
    EXPECT_TRUE(dialog.Compare());
  };
  // Runs inside Launch while the filled grid is open, and the result is kept for the check after
  // it.
  windows_.afterReport = [&](ComparePlansReportForm& form, QuelGrid& grid) { closed = form.ExportToExcel(grid); };
  ASSERT_EQ(Launch().hr, S_OK);
  EXPECT_TRUE(closed);
  ASSERT_EQ(shell.OpenedFiles().size(), 1u);
  const std::vector<std::string> facts = ReportSheetFacts(shell.OpenedFiles().front());
  using ::testing::Contains;
  using ::testing::StartsWith;
  EXPECT_THAT(facts, Contains("sheet\tCritical Path\tvisible"));
  EXPECT_THAT(CellFact(facts, "A1"), StartsWith("s\tComparison Report\t1\t14.25\tArial\t"));
  // The heading is in row 1 and row 2 is blank, so grid row 0 lands in sheet row 3.
  EXPECT_EQ(CellFact(facts, "A2"), "");
  EXPECT_THAT(CellFact(facts, "A3"), StartsWith("s\tCompared Plans\t1\t12\t"));
  EXPECT_THAT(facts, Contains("merge\tA3:D3"));
  // Task IDs that look like dates stay text.
  const int added = RowOf("Tasks Added to Beta");
  ASSERT_GE(added, 0);
  // The section title at grid row `added` is in sheet row added + 3. Its column header follows at
  // added + 4 and the first task at added + 5.
  EXPECT_THAT(CellFact(facts, "A" + std::to_string(added + 5)), StartsWith("s\t3.4\t"));
  EXPECT_FALSE(host_.WaitPointer());
}

TEST(ReportWriterTest, AtTheGridsRowLimitTheReportEndsWithANote) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.SetCols(4);
  // The count below depends on this one starting row.
  grid.SetRows(1);
  grid.SetRedraw(false);
  ReportWriter writer(grid);
  int added = 0;
  try {
    // Only the ReportCut exception ends this loop. The counter goes up after the call, so the
    // refused row is not counted.
    for (;;) {
      writer.AddReportRow();
      ++added;
    }
  } catch (const ReportCut&) {
  }
  // From one row, limit - 2 additions leave the grid at limit - 1 rows. The last row is held back
  // for the note, which brings the grid to exactly the limit.
  EXPECT_EQ(added, kReportRowLimit - 2);
  writer.WriteCutNote();
  EXPECT_EQ(grid.Rows(), kReportRowLimit);
  EXPECT_EQ(grid.Text(kReportRowLimit - 1, 0), "The report was cut short here: a report holds at most 32,767 rows.");
}

TEST(ReportWriterTest, AChangeRowBlanksZeroDatesOnlyWhenAsked) {
  RecordingGridHost host;
  QuelGrid grid(host);
  grid.SetCols(4);
  grid.SetRows(1);
  ReportWriter writer(grid);
  // The last argument asks for zero dates to be left blank. It affects the date in column 2 here,
  // while the Boolean beside it is still written as "True".
  writer.WriteChangeRow("A1", "Constraint Date Changed", Variant::Date(0), Variant::Bool(true), true);
  EXPECT_EQ(grid.Text(0, 2), "");
  EXPECT_EQ(grid.Text(0, 3), "True");
  // Writing a row moves the writer on, so the next call fills row 1 without being told where.
  EXPECT_EQ(writer.CurrentRow(), 1);
  // Without the request a zero date is written as a time, "00:00:00". An integer zero is written
  // as "0".
  writer.WriteChangeRow("A1", "Changed", Variant::Date(0), Variant::I4(0), false);
  EXPECT_EQ(grid.Text(1, 2), "00:00:00");
  EXPECT_EQ(grid.Text(1, 3), "0");
}

TEST(ReportWindowTest, TheGridAndItsColumnsFollowTheWindow) {
  ReportWindowGeometry geometry;
  ASSERT_TRUE(ResizeReportWindow(800, 600, geometry));
  // The grid is 15 narrower and 70 lower than the window: 800 by 600 gives 785 by 530. The
  // button's right edge stays 8 inside the window, at 792.
  EXPECT_EQ(geometry.gridWidth, 785);
  EXPECT_EQ(geometry.gridHeight, 530);
  EXPECT_EQ(geometry.columnWidth, 194);
  EXPECT_EQ(geometry.buttonLeft + geometry.buttonWidth, 792);
  // A very narrow window is still accepted: 35 - 15 leaves a grid of 20 with columns of 2.
  ASSERT_TRUE(ResizeReportWindow(35, 200, geometry));
  EXPECT_EQ(geometry.gridWidth, 20);
  EXPECT_EQ(geometry.columnWidth, 2);
  // Copied first, because the function writes its results into the same object.
  const ReportWindowGeometry before = geometry;
  // A width of 15 would leave the grid none at all, so the call is refused. A refusal returns
  // false and keeps the last accepted grid and column widths, as the checks below show.
  EXPECT_FALSE(ResizeReportWindow(15, 600, geometry));
  EXPECT_FALSE(ResizeReportWindow(800, 125, geometry));
  EXPECT_EQ(geometry.gridWidth, before.gridWidth);
  EXPECT_EQ(geometry.columnWidth, before.columnWidth);
}

}  // namespace
}  // namespace quel::comparer
