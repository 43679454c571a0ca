// The task field reader on a real plan document: the plan-mode text of every
// built-in field of a small plan (a summary with two children, a link, one
// resource, a duration risk) against a table of expected texts.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/fields/task_field_reader.h"
#include "model/fields/task_field_ids.h"
#include "model/fields/task_fields.h"
#include "tests/document/document_test_context.h"
#include "tests/support/task_field_reader_fixture.h"

namespace quel {

namespace {

// Builds a plan whose dates, costs and progress are written straight into the records, so the
// expected texts depend on the reader and not on a scheduling run. The reader belongs to the
// fixture and takes the document's own parts, apart from the working time and the risk list, which
// are test objects.
class PlanFieldTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    PlanDisplaySettings& display = document->Settings().display;
    // Fixes the duration form for the whole table: with the label shown and no decimals, five days
    // read as 5d. A change here alters each duration row.
    display.m_bDurShowLabel = true;
    display.m_eDurFormat = 2;
    display.m_nDurDecimals = 0;
    s = Add("S100", "Foundations", 0);
    a = Add("A100", "Dig", 5);
    b = Add("B100", "Pour", 3);
    ASSERT_TRUE(document->AddParentChildLinks(s, a));
    ASSERT_TRUE(document->AddParentChildLinks(s, b));
    // A start-to-start link with a lag of 2 that is read from both ends: B100 lists it as
    // A100[ss;2d] among its predecessors, and A100 lists it as B100[ss;2d] among its successors.
    ASSERT_TRUE(document->AddLink(a, b, 2, kLinkStartToStart, false));
    ASSERT_TRUE(document->AddResource("R1", "Crane", kLoadingNormal, 10.0, -1, false, false, false));
    const int crane = document->FindResourceById("R1");
    ASSERT_GE(crane, 0);
    CAssignment assignment;
    // The defaults are filled in first and then overwritten, so the order matters. The amounts for
    // budget, remaining and assigned units differ (10, 4 and 2), so a mix-up of those fields shows
    // in the table. Earned and actual are both 6 and cannot be told apart here.
    document->NewAssignmentFromDefaults(assignment, crane);
    assignment.Amount = 2.0;
    assignment.Budget = 10.0;
    assignment.Remaining = 4.0;
    assignment.Earned = 6.0;
    assignment.Actual = 6.0;
    assignment.Loading = kLoadingSpread;
    document->AddOrAccumulateAssignment(a, assignment, 0);

    // Dates as a time analysis on a 7-day week would leave them, with A
    // started and a baseline.
    CTask& summary = *document->GetTask(s);
    summary.TaskType = kTaskSummary;
    // The summary was added with a remaining duration of 0, yet its row shows 5d. Summaries take
    // that text from the calculated duration, and this value proves it.
    summary.CalculatedDuration = 5;
    summary.Start = summary.EarlyStart = summary.LateStart = Day("04/03/2024");
    summary.Finish = summary.EarlyFinish = summary.LateFinish = Day("08/03/2024");
    CTask& dig = *document->GetTask(a);
    dig.SummaryLevel = 1;
    dig.OriginalDuration = 5;
    dig.RemainingDuration = 3;
    dig.CalculatedDuration = 5;
    dig.PercentComplete = 40.0;
    dig.ActualStart = Day("04/03/2024");
    dig.Start = dig.EarlyStart = dig.LateStart = Day("04/03/2024");
    dig.Finish = dig.EarlyFinish = dig.LateFinish = Day("08/03/2024", true);
    dig.TargetStart = Day("04/03/2024");
    // The baseline ends on 7 March and the task on 8 March, which gives the slippage of 1d. The
    // baseline also covers four days, of which two lie before the time now of 6 March. That makes
    // the expected progress 50 percent.
    dig.TargetFinish = Day("07/03/2024", true);
    // These four feed the derived cost rows. Actual plus remaining is 30 + 50 = 80, which leaves
    // 20 of the budget, or 20 percent. Earned less actual is 40 - 30 = 10. Half of the budget was
    // planned by the time now, 50, and earned less planned is 40 - 50 = -10.
    dig.BudgetCost = 100.0;
    dig.ActualCost = 30.0;
    dig.RemainingCost = 50.0;
    dig.EarnedCost = 40.0;
    dig.Priority = 60;
    dig.WBS = "1.1";
    dig.Critical = 1;
    // The risk goes into the fixture's own list, the one handed to the reader, and the task keeps
    // only its index. A risk added to the document's list would not be seen by this reader.
    dig.DurationRisk = risks.Add(kRiskKindDuration, kRiskTypeTriangle);
    CRisk& risk = risks.At(dig.DurationRisk);
    // The three values show together as Triangle(4;5;8), and the first and last again as the
    // minimum 4d and the maximum 8d.
    risk.SetParam(kRiskParamMin, 4.0);
    risk.SetParam(kRiskParamMostLikely, 5.0);
    risk.SetParam(kRiskParamMax, 8.0);
    CTask& pour = *document->GetTask(b);
    pour.SummaryLevel = 1;
    pour.OriginalDuration = 3;
    pour.RemainingDuration = 3;
    pour.CalculatedDuration = 3;
    pour.Start = pour.EarlyStart = Day("06/03/2024");
    pour.Finish = pour.EarlyFinish = Day("08/03/2024", true);
    pour.LateStart = Day("06/03/2024");
    pour.LateFinish = Day("08/03/2024", true);
    pour.TotalFloat = 0;
    // The constraint is on the start, and it has a date, so the start text gets an asterisk:
    // *06/03/2024. The early start has the same date and stays unmarked.
    pour.ConstraintType = kConstraintStartOnOrAfter;
    pour.ConstraintDate = Day("06/03/2024");
    document->PlanInfo().TimeNow = Day("06/03/2024");
  }

  // Starts from the plan's default task, so fields not named here keep the plan's defaults. The
  // new task is appended last, which is why its index is the count less 1. The check is an EXPECT
  // because a gtest ASSERT cannot be used in a function that returns a value.
  int Add(const std::string& id, const std::string& description, int remaining) {
    CTask task = document->GetRecords().GetDefaultTask();
    task.ID = id;
    task.Description = description;
    task.RemainingDuration = remaining;
    EXPECT_TRUE(document->AppendTask(task, false));
    return document->GetTaskCount() - 1;
  }
  // The finish argument asks for the date in its finish sense, the end of a working span rather
  // than its start. Task finishes must be made with it to compare well with what the reader
  // formats as a finish.
  int Day(const std::string& text, bool finish = false) const {
    int date = 0;
    EXPECT_TRUE(document->ParseDate(text, date, finish)) << text;
    return date;
  }
  // Both format arguments at -1 select plan mode, where the plan's settings decide the form. Zeros
  // are not blanked.
  std::string Text(int field, int task) const {
    return reader.GetTaskFieldText(field, *document->GetTask(task), -1, -1, false, 0);
  }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> document = test.MakeNewPlan();
  TaskWorkingTime workingTime;
  TestTaskRisks risks;
  // Must stay below the document, the working time and the risks: members are built in the order
  // of their declaration, and the reader is built from all three.
  TaskFieldReader reader{TaskFieldReaderSources{document->GetRecords(), document->GetCalendars(),
                                                document->GetSplitTable(), document->GetDates(),
                                                document->GetNumberFormat(), document->GetTaskFields(),
                                                document->Settings(), document->PlanInfo(), workingTime, &risks}};
  int s = -1;
  int a = -1;
  int b = -1;
};

constexpr const char* kMethod1 = "Calculated1 (remaining duration/original duration)";

// One row of the table, with the text for each of the three tasks. The row repeats its field id so
// that the test can check the row against its place in the table.
struct FieldRow {
  int field;
  const char* summary;
  const char* dig;
  const char* pour;
};

// Plan mode, in field order: summary S100, its started child A100 (the
// link's predecessor, with the resource and the duration risk) and its child
// B100 (constrained to start on or after its early start).
constexpr std::array<FieldRow, kBuiltInFieldCount> kExpected{{
      {0, "S100", "A100", "B100"},
      {1, "", "", ""},
      {2, "Foundations", "Dig", "Pour"},
      {3, "", "1.1", ""},
      {4, "Summary", "Normal", "Normal"},
      {5, "<No Calendar>", "<No Calendar>", "<No Calendar>"},
      {6, "", "S100", "S100"},
      {7, "0d", "5d", "3d"},
      {8, "5d", "3d", "3d"},
      {9, "0.00%", "40.00%", "0.00%"},
      {10, "", "", ""},
      {11, "", "", ""},
      {12, "", "04/03/2024", ""},
      {13, "", "", ""},
      {14, "04/03/2024", "A04/03/2024", "*06/03/2024"},
      {15, "08/03/2024", "08/03/2024", "08/03/2024"},
      {16, "04/03/2024", "04/03/2024", "06/03/2024"},
      {17, "08/03/2024", "08/03/2024", "08/03/2024"},
      {18, "04/03/2024", "04/03/2024", "06/03/2024"},
      {19, "08/03/2024", "08/03/2024", "08/03/2024"},
      {20, "", "04/03/2024", ""},
      {21, "", "07/03/2024", ""},
      {22, "0d", "0d", "0d"},
      {23, "0d", "0d", "0d"},
      {24, "0d", "0d", "0d"},
      {25, "0d", "0d", "0d"},
      {26, "Y", "Y", ""},
      {27, "Y", "", "Y"},
      {28, "", "", ""},
      {29, "", "", ""},
      {30, "50", "60", "50"},
      {31, "", "", ""},
      {32, "", "R1[2]", ""},
      {33, "0d", "1d", "0d"},
      {34, "0.00", "100.00", "0.00"},
      {35, "0.00", "30.00", "0.00"},
      {36, "0.00", "50.00", "0.00"},
      {37, "0.00", "80.00", "0.00"},
      {38, "0.00", "20.00", "0.00"},
      {39, "0.00", "20.00", "0.00"},
      {40, "", "", ""},
      {41, "", "", ""},
      {42, "0.00", "40.00", "0.00"},
      {43, "0.00", "50.00", "0.00"},
      {44, "0.00", "30.00", "0.00"},
      {45, "0.00", "-10.00", "0.00"},
      {46, "0.00", "10.00", "0.00"},
      {47, "0.00", "100.00", "0.00"},
      {48, "0.00", "80.00", "0.00"},
      {49, "0.00", "20.00", "0.00"},
      {50, "", "", ""},
      {51, "", "", "A100[ss;2d]"},
      {52, "", "B100[ss;2d]", ""},
      {53, "", "R1[10]", ""},
      {54, "", "R1[4]", ""},
      {55, "", "R1[6]", ""},
      {56, "", "R1[6]", ""},
      {57, "", "", ""},
      {58, "", "", ""},
      {59, "", "", ""},
      {60, "", "", ""},
      {61, "", "", ""},
      {62, "", "", ""},
      {63, "", "", ""},
      {64, "", "", ""},
      {65, "0.00", "40.00", "0.00"},
      {66, "", "", ""},
      {67, "", "", ""},
      {68, "", "", ""},
      {69, "", "", ""},
      {70, "", "", ""},
      {71, "", "", ""},
      {72, "", "", ""},
      {73, "", "", ""},
      {74, "", "", ""},
      {75, "", "", ""},
      {76, "", "", ""},
      {77, "", "", ""},
      {78, "", "", ""},
      {79, "", "", ""},
      {80, "", "", ""},
      {81, "", "", ""},
      {82, "", "", ""},
      {83, "", "", ""},
      {84, "", "", ""},
      {85, "", "", ""},
      {86, "", "", ""},
      {87, "", "", ""},
      {88, "", "", ""},
      {89, "", "", ""},
      {90, "", "", ""},
      {91, "", "", ""},
      {92, "", "", ""},
      {93, "", "", ""},
      {94, "", "", ""},
      {95, "", "", ""},
      {96, "", "", ""},
      {97, "", "", ""},
      {98, "", "", ""},
      {99, "", "", ""},
      {100, "", "Triangle(4;5;8)", ""},
      {101, "", "Y", ""},
      {102, "", "Triangle", ""},
      {103, "", "4d", ""},
      {104, "", "8d", ""},
      {105, "", "", ""},
      {106, "0.00", "0.00", "0.00"},
      {107, "", "0.00", ""},
      {108, kMethod1, kMethod1, kMethod1},
      {109, "", "", ""},
      {110, "", "", ""},
      {111, "", "", ""},
      {112, "", "", ""},
      {113, "0", "0", "0"},
      {114, "", "", ""},
      {115, "", "", ""},
      {116, "", "", ""},
      {117, "0d", "0d", "0d"},
      {118, "", "", ""},
      {119, "", "", ""},
      {120, "", "", ""},
      {121, "", "", ""},
      {122, "", "", ""},
      {123, "", "", ""},
      {124, "", "", ""},
      {125, "", "", ""},
      {126, "", "", ""},
      {127, "", "", ""},
      {128, "", "", ""},
      {129, "", "", ""},
      {130, "", "", ""},
      {131, "", "", ""},
      {132, "", "", ""},
      {133, "", "", ""},
      {134, "", "", ""},
      {135, "", "", ""},
      {136, "", "", ""},
      {137, "", "", ""},
      {138, "", "", ""},
      {139, "", "", ""},
      {140, "", "", ""},
      {141, "0.00", "0.00", "0.00"},
      {142, "0.00", "0.00", "0.00"},
      {143, "0.00", "0.00", "0.00"},
      {144, "0.00", "0.00", "0.00"},
      {145, "0.00", "0.00", "0.00"},
      {146, "0.00", "0.00", "0.00"},
      {147, "", "5d", ""},
      {148, "0.00", "0.00", "0.00"},
      {149, "0.00", "0.00", "0.00"},
      {150, "", "", ""},
      {151, "", "", ""},
      {152, "", "", ""},
      {153, "", "", ""},
      {154, "0.00", "50.00", "0.00"},
      {155, "", "", ""},
      {156, "", "", ""},
      {157, "", "", ""},
      {158, "", "", ""},
      {159, "", "", ""},
      {160, "Default", "Default", "Default"},
      {161, "", "", ""},
      {162, "", "", ""},
      {163, "", "", ""},
      {164, "0.00", "0.00", "0.00"},
      {165, "S100 - Foundations", "A100 - Dig", "B100 - Pour"},
      {166, "", "", ""},
      {167, "", "", ""},
      {168, "", "", "A100;ss;0"},
      {169, "", "", ""},
      {170, "", "", ""},
      {171, "", "", ""},
      {172, "", "", ""},
      {173, "", "", ""},
      {174, "", "", ""},
      {175, "", "", ""},
      {176, "", "", ""},
      {177, "", "", ""},
      {178, "", "Critical", ""},
      {179, "0.00", "0.00", "0.00"},
      {180, "0.00", "0.00", "0.00"},
      {181, "0.00", "0.00", "0.00"},
      {182, "", "", ""},
      {183, "None (ASAP)", "None (ASAP)", "Start on or after (SNET)"},
      {184, "", "", "06/03/2024"},
      {185, "", "R1[Spread]", ""},
      {186, "0.00", "0.00", "0.00"},
      {187, "", "", ""},
      {188, "", "", ""},
      {189, "", "", ""},
      {190, "", "", ""},
      {191, "", "", ""},
      {192, "", "", ""},
      {193, "", "", ""},
      {194, "", "", ""},
      {195, "", "", ""},
      {196, "0", "1", "1"},
      {197, "", "", ""},
      {198, "", "", ""},
      {199, "Default", "Default", "Default"},
      {200, "", "", ""},
      {201, "", "", ""},
      {202, "", "", ""},
}};

TEST_F(PlanFieldTexts, EveryBuiltInFieldInPlanMode) {
  for (int field = 0; field < kBuiltInFieldCount; ++field) {
    const FieldRow& row = kExpected[static_cast<std::size_t>(field)];
    // Guards the table itself. A row left out at the end would be zero-filled by the language,
    // with field 0 and null texts, and a row out of place would blame the wrong field. Stopping
    // here avoids comparing with either.
    ASSERT_EQ(row.field, field);
    EXPECT_EQ(Text(field, s), row.summary) << "field " << field;
    EXPECT_EQ(Text(field, a), row.dig) << "field " << field;
    EXPECT_EQ(Text(field, b), row.pour) << "field " << field;
  }
}

TEST_F(PlanFieldTexts, ValuesThroughTheDocumentsParts) {
  const CTask& dig = *document->GetTask(a);
  const CTask& pour = *document->GetTask(b);
  EXPECT_EQ(reader.GetTaskDateField(task_field::kStart, dig, true, 0), Day("04/03/2024"));
  EXPECT_DOUBLE_EQ(reader.GetTaskNumericField(task_field::kExpectedPercentComplete, dig), 50.0);
  // Numeric reads give the bare values behind the table's texts: 1.0 for the 1d of slippage, 20.0
  // for the cost variance in percent and 4.0 for the minimum of 4d.
  EXPECT_DOUBLE_EQ(reader.GetTaskNumericField(task_field::kSlippage, dig), 1.0);
  EXPECT_DOUBLE_EQ(reader.GetTaskNumericField(task_field::kPercentCostVariance, dig), 20.0);
  EXPECT_DOUBLE_EQ(reader.GetTaskNumericField(task_field::kDurationMinimum, dig), 4.0);
  // A100 has a parent but no predecessor, so the link to the summary does not stop it from being a
  // start task. B100 follows A100 and is none.
  EXPECT_TRUE(reader.GetTaskFlagField(task_field::kStartTaskIndicator, dig));
  EXPECT_FALSE(reader.GetTaskFlagField(task_field::kStartTaskIndicator, pour));
  // A plan option read as it stands at each call.
  document->GetTask(a)->EarlyStart = Day("05/03/2024");
  // The record now says 5 March, but the started task still answers 4 March, which is also its
  // actual start. Only when retained logic is on does the stored early start come through. The
  // same reader gives both answers, so the option is not copied when the reader is built.
  EXPECT_EQ(reader.GetTaskDateField(task_field::kEarlyStart, dig, false, 0), Day("04/03/2024"));
  document->Settings().options.RetainedLogic = true;
  EXPECT_EQ(reader.GetTaskDateField(task_field::kEarlyStart, dig, false, 0), Day("05/03/2024"));
  document->Settings().display.m_bAddAToDates = false;
  // The table shows this start as A04/03/2024. With the switch off, the date stays and only the
  // letter goes.
  EXPECT_EQ(Text(14, a), "04/03/2024");
  // The model sees the reader through its interface.
  const ITaskFieldValues& values = reader;
  EXPECT_EQ(values.GetTaskFieldText(task_field::kPrecedingTasks, pour, -1, -1, false, 0), "A100[ss;2d]");
}

}  // namespace

}  // namespace quel
