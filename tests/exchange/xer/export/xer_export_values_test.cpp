// The XER writer's tables read back column by column: ids, hours, dates,
// codes, task rows, rates and quantities.
#include <clocale>
#include <memory>

#include <gtest/gtest.h>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/xer/export/xer_export.h"
#include "model/dates/plan_dates.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/xer/xer_export_test_support.h"

namespace quel {
namespace {

// The returned number is what SetUserValue and the exported ACTVTYPE rows use for this field. The
// GUID is made from the name, so fields in one plan need different names. Codes keep the order of
// the list, and a description may be empty.
int AddCodeField(CBrenmoDoc& plan, const std::string& name, const std::vector<std::pair<std::string, std::string>>& codes) {
  CTaskField field;
  field.LongName = name;
  field.Type = kFieldTypeCode;
  field.Guid = "{" + name + "}";
  for (const auto& [code, description] : codes) field.AddCodeValue(code, description);
  return plan.GetTaskFields().AddUserField(field);
}

// For a code field the value is the code itself ("X"), not its description. The field number must
// come from this plan's AddUserField, and the task takes ownership of the new value.
void SetUserValue(CBrenmoDoc& plan, int task, int field, const std::string& value) {
  plan.GetTask(task)->SetUserFieldValue(
      std::make_unique<CTaskFieldAssigned>(plan.GetTaskFields().GetField(field), value));
}

TEST(XerExportForms, HoursAlwaysUseAPointAndEightDecimals) {
  // A null locale argument only asks for the current setting. The returned text can be overwritten
  // by the next setlocale call, so it is copied before the locale changes.
  const char* saved = std::setlocale(LC_NUMERIC, nullptr);
  const std::string previous = saved != nullptr ? saved : "C";
  // A comma-decimal locale, where one is installed, changes nothing.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // If the German locale is not installed, setlocale fails and leaves the old one in force, so
  // these checks hold either way.
  EXPECT_EQ(CXERExport::FormatHours(16.0), "16.00000000");
  EXPECT_EQ(CXERExport::FormatHours(-8.0), "-8.00000000");
  EXPECT_EQ(CXERExport::FormatHours(16.0 / 24.0), "0.66666667");
  // Negative zero compares equal to zero but keeps a sign bit that ordinary number formatting
  // prints as "-0.00000000". The sign must be gone here.
  EXPECT_EQ(CXERExport::FormatHours(-0.0), "0.00000000");
  EXPECT_EQ(CXERExport::FormatSixDecimals(37.5), "37.500000");
  // A value of many digits is written whole, not dropped.
  EXPECT_TRUE(CXERExport::FormatHours(1e60).ends_with("904.00000000")) << CXERExport::FormatHours(1e60);
  // The locale belongs to the whole process, so later tests would inherit it. The checks above are
  // EXPECTs, not ASSERTs, so a failed one still reaches this line.
  std::setlocale(LC_NUMERIC, previous.c_str());
}

TEST(XerExportForms, DayNumbersCountFromTheEndOf1899) {
  struct Case {
    int year, month, day, number;
  };
  // Day 0 is 30 December 1899, which makes 1 January 1900 day 2. With 31 days in January and 28 in
  // February 1900, 1 March is 2 + 31 + 28 = 61. The February 2000 case covers a century year that
  // does have a leap day.
  for (const Case& c : {Case{1900, 1, 1, 2}, Case{1900, 3, 1, 61}, Case{2008, 3, 1, 39508}, Case{2000, 2, 29, 36585},
                        Case{2024, 12, 31, 45657}})
    EXPECT_EQ(CXERExport::DateToDayNumber(c.year, c.month, c.day), c.number) << c.year << "-" << c.month;
}

TEST_F(XerExportTest, LagsAndDurationsAreHoursWhateverThePlanSymbols) {
  const int a = AddTask("A", 2);
  const int b = AddTask("B", 3);
  const int c = AddTask("C");
  const int d = AddTask("D");
  // The third argument is the lag in days and the fourth the link type, where 2 comes out as PR_FS
  // and 3 as PR_FF. The three links cover a positive, a negative and a zero lag.
  ASSERT_TRUE(plan_->AddLink(a, b, 2, 2, false));
  ASSERT_TRUE(plan_->AddLink(b, c, -1, 2, false));
  ASSERT_TRUE(plan_->AddLink(c, d, 0, 3, false));
  // A comma as the plan's own decimal symbol must not reach the file, which keeps the point.
  plan_->GetNumberFormat().SetDecimalSymbol(",");
  plan_->GetNumberFormat().SetRegional(true);
  const XerFileTables file = WriteAndRead();
  const auto& links = file.Rows("TASKPRED");
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].at("task_pred_id"), "1");
  EXPECT_EQ(links[0].at("pred_type"), "PR_FS");
  // At 8 hours a day, a lag of 2 days is 16 hours and one of -1 day is -8. A zero lag is written
  // as an empty text, not as "0.00000000".
  EXPECT_EQ(links[0].at("lag_hr_cnt"), "16.00000000");
  EXPECT_EQ(links[1].at("lag_hr_cnt"), "-8.00000000");
  EXPECT_EQ(links[2].at("lag_hr_cnt"), "");
  EXPECT_EQ(links[2].at("pred_type"), "PR_FF");
  EXPECT_EQ(file.Rows("TASK")[0].at("remain_drtn_hr_cnt"), "16.00000000");
  EXPECT_EQ(file.Rows("TASK")[1].at("target_drtn_hr_cnt"), "24.00000000");

  // The same 2-day task now gives 2 * 7.5 = 15 hours, so the factor is read from the plan at each
  // export. The calendar axis is updated after the day length changes and before the next write.
  plan_->GetDates().SetHoursPerDay(7.5);
  plan_->UpdateCalendarAxis();
  EXPECT_EQ(WriteAndRead().Rows("TASK")[0].at("remain_drtn_hr_cnt"), "15.00000000");
}

TEST_F(XerExportTest, DatesShowThePeriodStartOrItsEnd) {
  const int a = AddTask("A", 2);
  CTask& task = *plan_->GetTask(a);
  const int start = plan_->PlanInfo().StartDate + 3;
  task.ActualStart = start;
  task.ActualFinish = start + 1;
  // The expected texts come from the plan's own formatter, so the test does not depend on the
  // plan's start date or working times. The last argument is false for a date that opens a period
  // and true for one that closes it.
  const std::string day = plan_->GetDates().FormatDateXml(start, false, false);
  const std::string next = plan_->GetDates().FormatDateXml(start + 1, false, true);
  // The row is copied because the tables read back are a temporary that is gone after this
  // statement.
  const XerRow row = WriteAndRead().Rows("TASK").at(0);
  EXPECT_EQ(row.at("act_start_date"), day + " " + plan_->GetDates().GetDayStartText());
  EXPECT_EQ(row.at("act_end_date"), next + " " + plan_->GetDates().GetDayFinishText());
  EXPECT_EQ(row.at("status_code"), "TK_Complete");
}

TEST_F(XerExportTest, TaskRowsCarryStatusTypeAndConstraint) {
  struct Case {
    int type;
    bool actualStart, actualFinish;
    const char* taskType;
    const char* status;
  };
  // Monitor tasks and type 6 have no type of their own in the file and go out as TT_Task. A finish
  // without a start fits none of the statuses, so its status is empty.
  const std::vector<Case> cases = {
      {kTaskNormal, false, false, "TT_Task", "TK_NotStart"}, {kTaskMonitor, true, false, "TT_Task", "TK_Active"},
      {6, false, true, "TT_Task", ""},                        {kTaskStartMilestone, false, false, "TT_Mile", "TK_NotStart"},
      {kTaskFinishMilestone, false, false, "TT_FinMile", "TK_NotStart"},
      {kTaskHammock, false, false, "TT_LOE", "TK_NotStart"}};
  const int start = plan_->PlanInfo().StartDate + 2;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int t = AddTask("T" + std::to_string(i), 1, cases[i].type);
    if (cases[i].actualStart) plan_->GetTask(t)->ActualStart = start;
    if (cases[i].actualFinish) plan_->GetTask(t)->ActualFinish = start;
  }
  // This task has both a nudge date and a constraint, and the constraint is the one written. The
  // next task has only the nudge, which then goes out as a CS_MSOA constraint.
  const int nudged = AddTask("N");
  plan_->GetTask(nudged)->NudgeDate = start;
  plan_->GetTask(nudged)->ConstraintType = 5;
  plan_->GetTask(nudged)->ConstraintDate = start + 4;
  const int onlyNudge = AddTask("O");
  plan_->GetTask(onlyNudge)->NudgeDate = start;
  const XerFileTables file = WriteAndRead();
  const auto& rows = file.Rows("TASK");
  // The two extra rows are the nudged tasks. Rows follow the order in which tasks were added, so
  // index i below is case i and the last two are at cases.size() and the one after it.
  ASSERT_EQ(rows.size(), cases.size() + 2);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(rows[i].at("task_type"), cases[i].taskType) << i;
    EXPECT_EQ(rows[i].at("status_code"), cases[i].status) << i;
    EXPECT_EQ(rows[i].at("task_id"), std::to_string(i + 1));
  }
  const PlanDates& dates = plan_->GetDates();
  EXPECT_EQ(rows[cases.size()].at("cstr_type"), "CS_MEO");
  // A finish constraint's date is the end of its day, as the import reads it.
  EXPECT_EQ(rows[cases.size()].at("cstr_date"),
            dates.FormatDateXml(start + 4, false, true) + " " + dates.GetDayFinishText());
  EXPECT_EQ(rows[cases.size() + 1].at("cstr_type"), "CS_MSOA");
}

TEST_F(XerExportTest, SummariesBecomeWbsNodesAndTheirLinksAreSkipped) {
  const int top = AddTask("S");
  const int a = AddTask("A");
  const int b = AddTask("B");
  const int c = AddTask("C");
  MakeChild(a, "S");
  MakeChild(b, "S");
  // The rest of the test rests on MakeChild having turned S into a summary, so it stops here if
  // that did not happen.
  ASSERT_EQ(plan_->GetTask(top)->TaskType, kTaskSummary);
  // This link starts at the summary, which gets no TASK row, so writing it would leave a
  // predecessor that the file does not hold.
  ASSERT_TRUE(plan_->AddLink(top, c, 0, 2, false));
  ASSERT_TRUE(plan_->AddLink(a, b, 0, 2, false));
  const XerFileTables file = WriteAndRead();
  const auto& wbs = file.Rows("PROJWBS");
  ASSERT_EQ(wbs.size(), 2u);
  // 99999 is the project's root node, and the parent of everything at the top level. A summary's
  // node takes its plan index plus one, the same numbering as task ids, so a summary and a task
  // never share a number.
  EXPECT_EQ(wbs[0].at("wbs_id"), "99999");
  EXPECT_EQ(wbs[0].at("proj_node_flag"), "Y");
  EXPECT_EQ(wbs[1].at("wbs_id"), std::to_string(top + 1));
  EXPECT_EQ(wbs[1].at("parent_wbs_id"), "99999");
  EXPECT_EQ(wbs[1].at("wbs_short_name"), "S");
  const auto& tasks = file.Rows("TASK");
  ASSERT_EQ(tasks.size(), 3u);
  EXPECT_EQ(tasks[0].at("wbs_id"), std::to_string(top + 1));
  // The TASK rows are A, B and C. C lies outside the summary and so hangs from the root node.
  EXPECT_EQ(tasks[2].at("wbs_id"), "99999");
  const auto& links = file.Rows("TASKPRED");
  ASSERT_EQ(links.size(), 1u);
  // Link ids count the rows written, not the plan's links: the skipped link uses up no number.
  // Task ids do keep their gap, as they come from the plan index.
  EXPECT_EQ(links[0].at("task_pred_id"), "1");
  EXPECT_EQ(links[0].at("pred_task_id"), std::to_string(a + 1));
}

TEST_F(XerExportTest, ProjectRowTakesTheIdTemplateAndFiscalYear) {
  plan_->SetTitle("Site works.plan");
  plan_->Settings().defaultTask.IdPrefix = "A";
  // The setting counts months from 0 and the file from 1, so 3 is written as 4.
  plan_->Settings().display.m_nFiscalStartMonth = 3;
  XerRow project = WriteAndRead().Rows("PROJECT").at(0);
  EXPECT_EQ(project.at("task_code_base"), "A");
  EXPECT_EQ(project.at("fy_start_month_num"), "4");
  EXPECT_EQ(project.at("proj_short_name"), "Site works");
  EXPECT_EQ(project.at("def_qty_type"), "QT_Day");
  // With no prefix, the id template falls back to the starting number.
  plan_->Settings().defaultTask.IdPrefix.clear();
  plan_->Settings().defaultTask.IdNumber = 10;
  // Only the lower-case ending ".plan" is cut from the short name; in capitals it stays.
  plan_->SetTitle("Site works.PLAN");
  project = WriteAndRead().Rows("PROJECT").at(0);
  EXPECT_EQ(project.at("task_code_base"), "10");
  EXPECT_EQ(project.at("proj_short_name"), "Site works.PLAN");
}

TEST_F(XerExportTest, CodesAreNumberedAcrossFieldsAndKeyedByTheirField) {
  // Code X is in both fields on purpose: a lookup by code alone could pick the wrong one. Here it
  // is the third code of the first field, so its id is 2.
  const int first = AddCodeField(*plan_, "Area", {{"N", "North"}, {"S", "South"}, {"X", "Q\"uote"}});
  AddCodeField(*plan_, "Zone", {{"X", ""}, {"Y", "Why"}});
  const int t = AddTask("A");
  SetUserValue(*plan_, t, first, "X");
  const XerFileTables file = WriteAndRead();
  const auto& types = file.Rows("ACTVTYPE");
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[0].at("actv_code_type_id"), std::to_string(first));
  EXPECT_EQ(types[1].at("actv_code_type"), "Zone");
  const auto& codes = file.Rows("ACTVCODE");
  ASSERT_EQ(codes.size(), 5u);
  // Ids run on across both fields, while the sequence number starts again at 0 with each field.
  const std::vector<std::string> ids = {"0", "1", "2", "3", "4"};
  const std::vector<std::string> seq = {"0", "1", "2", "0", "1"};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(codes[i].at("actv_code_id"), ids[i]);
    EXPECT_EQ(codes[i].at("seq_num"), seq[i]);
  }
  // A quote reads back as it was written.
  EXPECT_EQ(codes[2].at("actv_code_name"), "Q\"uote");
  EXPECT_EQ(codes[3].at("actv_code_name"), "");
  // The task's code is the first field's X, not the second's.
  const auto& taskCodes = file.Rows("TASKACTV");
  ASSERT_EQ(taskCodes.size(), 1u);
  EXPECT_EQ(taskCodes[0].at("actv_code_id"), "2");
  EXPECT_EQ(taskCodes[0].at("actv_code_type_id"), std::to_string(first));
  // Tables are listed even when they have no rows: TASKPRED is here although this plan has no
  // link.
  EXPECT_EQ(file.order, (std::vector<std::string>{"PROJECT", "UDFTYPE", "ACTVTYPE", "ACTVCODE", "PROJWBS", "SCHEDOPTIONS", "CALENDAR",
                                                  "RSRC", "RSRCRATE", "TASK", "UDFVALUE", "TASKACTV", "TASKPRED",
                                                  "TASKRSRC"}));
}

TEST_F(XerExportTest, TextsWithQuotesTabsAndLineBreaksReadBackWhole) {
  CTaskField text;
  text.LongName = "Note";
  text.Type = kFieldTypeText;
  text.Guid = "{note}";
  const int field = plan_->GetTaskFields().AddUserField(text);
  const int t = AddTask("A");
  // A tab and line breaks would split the row, so each such character becomes one space: the tab
  // gives one, CR and LF give two. Quotes are kept.
  plan_->GetTask(t)->Description = "a\"b\tc\r\nd";
  SetUserValue(*plan_, t, field, "say \"hi\"");
  const XerFileTables file = WriteAndRead();
  EXPECT_EQ(file.Rows("TASK").at(0).at("task_name"), "a\"b c  d");
  EXPECT_EQ(file.Rows("UDFVALUE").at(0).at("udf_text"), "say \"hi\"");
  EXPECT_EQ(file.Rows("UDFTYPE").back().at("logical_data_type"), "FT_TEXT");
  // A second round grows nothing.
  plan_->GetTask(t)->Description = file.Rows("TASK").at(0).at("task_name");
  // If quotes were doubled without being undone, or spaces added, a text passed through export and
  // import repeatedly would grow each time.
  EXPECT_EQ(WriteAndRead().Rows("TASK").at(0).at("task_name"), "a\"b c  d");
}

TEST_F(XerExportTest, ResourcesRatesAndAssignments) {
  ASSERT_TRUE(plan_->AddResource("LAB", "Labour", kLoadingNormal, 400.0, -1, false, false, false));
  ASSERT_TRUE(plan_->AddResource("MAT", "", kLoadingFront, 400.0, 0, false, false, false));
  // SYS gets no row in RSRC or RSRCRATE, but its assignment below is still written with its
  // resource number.
  ASSERT_TRUE(plan_->AddResource("SYS", "System", kLoadingNormal, 1.0, -1, true, true, true));
  const int lab = plan_->FindResourceById("LAB");
  const int sys = plan_->FindResourceById("SYS");
  const int t = AddTask("A", 3);
  CAssignment assignment;
  plan_->NewAssignmentFromDefaults(assignment, lab);
  assignment.Loading = kLoadingNormal;
  // With normal loading these quantities are per plan unit: 2 * 8 = 16 hours remaining and 3 * 8 =
  // 24 budgeted. The spread assignment's 5 is a total and is written unchanged.
  assignment.Remaining = 2;
  assignment.Budget = 3;
  ASSERT_TRUE(plan_->InsertAssignment(t, assignment, 0));
  CAssignment system;
  plan_->NewAssignmentFromDefaults(system, sys);
  system.Loading = kLoadingSpread;
  system.Remaining = 5;
  ASSERT_TRUE(plan_->InsertAssignment(t, system, 0));
  const XerFileTables file = WriteAndRead();
  const auto& resources = file.Rows("RSRC");
  ASSERT_EQ(resources.size(), 2u);
  EXPECT_EQ(resources[0].at("rsrc_id"), std::to_string(lab));
  EXPECT_EQ(resources[0].at("rsrc_type"), "RT_Labor");
  EXPECT_EQ(resources[0].at("clndr_id"), std::to_string(plan_->GetCalendars().GetCalendarCount()));
  // A resource without a description takes its ID as its name.
  EXPECT_EQ(resources[1].at("rsrc_name"), "MAT");
  EXPECT_EQ(resources[1].at("rsrc_type"), "RT_Mat");
  EXPECT_EQ(resources[1].at("clndr_id"), "0");
  const auto& rates = file.Rows("RSRCRATE");
  ASSERT_EQ(rates.size(), 2u);
  // Labour's 400 a day becomes 400 / 8 = 50 an hour. The material's 400 is a price per unit, so it
  // is not divided.
  EXPECT_EQ(rates[0].at("cost_per_qty"), "50.00000000");
  EXPECT_EQ(rates[1].at("cost_per_qty"), "400.00000000");
  const auto& assignments = file.Rows("TASKRSRC");
  ASSERT_EQ(assignments.size(), 2u);
  EXPECT_EQ(assignments[0].at("taskrsrc_id"), "0");
  EXPECT_EQ(assignments[0].at("remain_qty"), "16.00000000");
  EXPECT_EQ(assignments[0].at("target_qty"), "24.00000000");
  // The hourly rate divides the remaining quantity by the task's 3 days * 8 = 24 hours, for both
  // kinds of loading.
  EXPECT_EQ(assignments[0].at("remain_qty_per_hr"), CXERExport::FormatHours(16.0 / 24.0));
  EXPECT_EQ(assignments[1].at("rsrc_id"), std::to_string(sys));
  EXPECT_EQ(assignments[1].at("remain_qty"), "5.00000000");
  EXPECT_EQ(assignments[1].at("remain_qty_per_hr"), CXERExport::FormatHours(5.0 / 24.0));
}

TEST_F(XerExportTest, ADayShorterThanAnHourKeepsTheCostPerUnit) {
  plan_->GetDates().SetHoursPerDay(0.5);
  plan_->UpdateCalendarAxis();
  ASSERT_TRUE(plan_->AddResource("LAB", "Labour", kLoadingNormal, 400.0, -1, false, false, false));
  const XerFileTables file = WriteAndRead();
  ASSERT_EQ(file.Rows("RSRCRATE").size(), 1u);
  // Dividing by 0.5 would give 800. Below one hour a day the cost is left as it stands.
  EXPECT_EQ(file.Rows("RSRCRATE")[0].at("cost_per_qty"), "400.00000000");
}

TEST_F(XerExportTest, TheCostPerHourUsesTheDaysFractionalHours) {
  plan_->GetDates().SetHoursPerDay(7.5);
  plan_->UpdateCalendarAxis();
  ASSERT_TRUE(plan_->AddResource("LAB", "Labour", kLoadingNormal, 400.0, -1, false, false, false));
  const XerFileTables file = WriteAndRead();
  ASSERT_EQ(file.Rows("RSRCRATE").size(), 1u);
  // 400 / 7.5 is 53.33333333; a day length cut to 7 whole hours would give 57.14285714.
  EXPECT_EQ(file.Rows("RSRCRATE")[0].at("cost_per_qty"), CXERExport::FormatHours(400.0 / 7.5));
}

TEST_F(XerExportTest, TextsGoOutInCodePage1252WithOneReplacement) {
  const int t = AddTask("A");
  // e acute, the euro sign, a Greek omega and a CJK character.
  plan_->GetTask(t)->Description = "caf\xC3\xA9 \xE2\x82\xAC \xCE\xA9 \xE4\xB8\xAD";
  // The raw bytes are searched, since a reader that decodes the text could hide which encoding was
  // written.
  const std::string bytes = ReadImportTestFile(Write("cp.xer"));
  // The omega takes two bytes in UTF-8 and the CJK character three, yet each gives a single
  // question mark. The closing tab shows that nothing follows in the field.
  EXPECT_NE(bytes.find("caf\xE9 \x80 ? ?\t"), std::string::npos);
  EXPECT_EQ(bytes.find("\xC3"), std::string::npos);
}

}  // namespace
}  // namespace quel
