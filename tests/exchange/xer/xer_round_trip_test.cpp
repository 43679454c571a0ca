// A generated plan written as XER and read back through the import: what
// the format carries comes back equal, and every known difference is an
// expectation of its own, so that a change on either side is seen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/xer/export/xer_export.h"
#include "exchange/xer/xer_profile.h"
#include "exchange/xer/xer_project_choice.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/fields/task_schedule_fields.h"
#include "model/links/lag_calendars.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/files/atomic_file.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/xer/xer_export_test_support.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xer/xer_test_import.h"
#include "tests/support/test_numbers.h"

namespace quel {
namespace {

constexpr int kRoundTripTasks = 40;
constexpr const char* kSiteCalendar = "Site";
constexpr const char* kTextField = "Owner";
constexpr const char* kNumberField = "Weight";
constexpr const char* kStartField = "Access";
constexpr const char* kFinishField = "Handover";
constexpr const char* kDurationField = "Cure";
constexpr const char* kCodeField = "Area";

// A date as the file and a reader see it: "yyyy-mm-dd hh:mm".
std::string XerDateText(const CBrenmoDoc& plan, int date, bool finish) {
  if (date == 0) return {};
  const OleDateTime value = plan.GetDates().DateToOleDate(date, finish, true);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", value.GetYear(), value.GetMonth(), value.GetDay(),
                value.GetHour(), value.GetMinute());
  return text;
}

std::string CalendarName(const CBrenmoDoc& plan, int calendar) {
  const CalendarRecord* record = plan.GetCalendars().GetCalendar(calendar);
  return record == nullptr ? "(none " + std::to_string(calendar) + ")" : record->Name;
}

int TaskIndex(const CBrenmoDoc& plan, const std::string& id) {
  int index = -1;
  return plan.FindTaskIndexById(id, index) ? index : -1;
}

// (predecessor ID, kind, lag) of the task's logic links.
std::vector<std::tuple<std::string, int, int>> Predecessors(const CBrenmoDoc& plan, int task) {
  std::vector<std::tuple<std::string, int, int>> links;
  const CTask& record = *plan.GetTask(task);
  for (int l = record.FirstLink; l < record.FirstLink + record.PredecessorCount; ++l) {
    const CLink* link = plan.GetLink(l);
    if (link != nullptr && !IsHierarchyLinkKind(link->Kind))
      links.emplace_back(plan.GetTask(link->Task)->ID, link->Kind, link->Lag);
  }
  std::sort(links.begin(), links.end());
  return links;
}

class XerRoundTrip : public XerExportTest {
 protected:
  XerRoundTrip() : prompt_(std::make_shared<XerScriptedPrompt>()) { test_.Context().SetPrompt(prompt_); }

  // A day plan: a site calendar with two holidays, tasks of every kind the
  // file carries, a summary over three of them, links of all four kinds,
  // resources of all four loadings with assignments, and user fields of
  // each type.
  void BuildPlan(int seed) {
    TestNumbers numbers(static_cast<std::uint64_t>(seed));
    CBrenmoDoc& plan = *plan_;
    const int day = plan.GetSubUnitsPerDay();
    const int start = plan.PlanInfo().StartDate;
    // Progress lies before the time now, as in a plan being updated.
    plan.PlanInfo().TimeNow = start + 8 * day;
    ASSERT_TRUE(plan.AddCalendar(kSiteCalendar));
    site_ = plan.FindCalendar(kSiteCalendar);
    PlanCalendars& calendars = plan.GetCalendars();
    for (const int holiday : {9, 16}) {
      const int first = start + holiday * day;
      calendars.ApplyCalendarException(site_, calendars.AddCalendarException({}, first, first + day - 1, {}), true);
    }
    plan.UpdateCalendarAxis();

    ASSERT_TRUE(plan.AddResource("LAB", "Labour \"A\"", kLoadingNormal, 400.0, site_, false, false, false));
    ASSERT_TRUE(plan.AddResource("SAND", "Sand", kLoadingSpread, 30.0, -1, false, false, false));
    ASSERT_TRUE(plan.AddResource("PERMIT", "Permit", kLoadingFront, 500.0, -1, false, false, false));
    ASSERT_TRUE(plan.AddResource("FEE", "Fee", kLoadingBack, 250.0, -1, false, false, false));

    CTaskFields& fields = plan.GetTaskFields();
    for (const auto& [name, type] : std::vector<std::pair<const char*, int>>{{kTextField, kFieldTypeText},
                                                                              {kNumberField, kFieldTypeNumber},
                                                                              {kStartField, kFieldTypeStartDate},
                                                                              {kFinishField, kFieldTypeFinishDate},
                                                                              {kDurationField, kFieldTypeDuration}})
      fields.FindOrAddUserField(name, type);
    CTaskField area;
    area.LongName = kCodeField;
    area.Type = kFieldTypeCode;
    area.Guid = "{area}";
    area.AddCodeValue("N", "North");
    area.AddCodeValue("S", "South \"yard\"");
    fields.AddUserField(area);

    const int summary = AddTask("S1", 0, kTaskSummary);
    plan.GetTask(summary)->Description = "Civil works";
    for (int t = 0; t < kRoundTripTasks; ++t) {
      int type = kTaskNormal;
      if (t % 13 == 5) type = kTaskStartMilestone;
      if (t % 13 == 9) type = kTaskFinishMilestone;
      const int index = AddTask("T" + std::to_string(100 + t), IsMilestoneTaskType(type) ? 0 : 1 + numbers.Below(9), type);
      CTask& task = *plan.GetTask(index);
      task.Description = "Task " + std::to_string(t) + (t % 7 == 0 ? " \"quoted\"" : "");
      if (t % 3 == 1) task.Calendar = site_;
      if (t % 11 == 4) {
        task.ConstraintType = 1 + numbers.Below(8);
        task.ConstraintDate = start + (5 + numbers.Below(10)) * day;
      }
      if (t % 17 == 8) task.ConstraintType = kConstraintAsLateAsPossible;
      if (t % 5 == 2) {
        task.TargetStart = start + (t % 4) * day;
        task.TargetFinish = task.TargetStart + 3 * day - 1;
      }
      if (t < 6 && type == kTaskNormal) {
        task.ActualStart = start + t * day;
        if (t % 2 == 0) task.ActualFinish = task.ActualStart + day - 1;
      }
      plan.SetTaskUserFieldTextByName(task, kTextField, kFieldTypeText, "Crew " + std::to_string(t % 4), false);
      plan.SetTaskUserFieldTextByName(task, kNumberField, kFieldTypeNumber, std::to_string(t) + ".5", false);
      plan.SetTaskUserFieldIntByName(task, kStartField, kFieldTypeStartDate, start + (t % 10) * day);
      plan.SetTaskUserFieldIntByName(task, kFinishField, kFieldTypeFinishDate, start + (t % 10 + 1) * day - 1);
      plan.SetTaskUserFieldTextByName(task, kDurationField, kFieldTypeDuration, std::to_string(1 + t % 3), false);
      plan.SetTaskUserFieldTextByName(task, kCodeField, kFieldTypeCode, t % 2 == 0 ? "N" : "S", true);
    }
    for (int child = 1; child <= 3; ++child) MakeChild(child, "S1");
    // Links between tasks only: a summary is a WBS node in the file.
    for (int t = 2; t <= kRoundTripTasks; ++t) {
      ASSERT_TRUE(plan.AddLink(t - 1, t, numbers.Below(4), numbers.Below(5) - 1, false)) << t;
      if (t > 6 && numbers.Below(2) == 0) {
        ASSERT_TRUE(plan.AddLink(t - 5, t, kLinkFinishToStart, 0, false)) << t;
      }
    }
    const int resources[] = {FindResource("LAB"), FindResource("SAND"), FindResource("PERMIT"), FindResource("FEE")};
    for (int t = 1; t <= kRoundTripTasks; t += 3) {
      CAssignment assignment;
      plan.NewAssignmentFromDefaults(assignment, resources[t % 4]);
      assignment.Remaining = 1 + t % 3;
      ASSERT_TRUE(plan.InsertAssignment(t, assignment, 0)) << t;
    }
  }

  int FindResource(const std::string& id) const {
    int index = -1;
    return plan_->FindResourceIndexById(id, index) ? index : -1;
  }

  // Writes the plan and imports the file with the given day length and
  // WBS choice; the imported plan.
  CBrenmoDoc& WriteAndImport(int version, const std::string& hoursPerDay = "8", bool byWbs = true,
                             int unit = kXerPlanDays) {
    test_.GetProfile().WriteProfileInt(kXerSection, kXerImportWbsKey, byWbs ? 1 : 0);
    test_.GetProfile().WriteProfileInt(kXerSection, kXerImportUnitKey, unit);
    test_.GetProfile().WriteProfileString(kXerSection, kXerImportHoursKey, hoursPerDay);
    const XerTestImport import = RunXerTestImport(test_, Write("round.xer", version));
    EXPECT_EQ(import.result, 1);
    for (const std::string& warning : import.warnings) warnings_ += warning + "\n";
    if (test_.Host().plans.empty()) throw std::runtime_error("no plan was imported");
    return *test_.Host().plans.back();
  }

  std::shared_ptr<XerScriptedPrompt> prompt_;
  int site_ = -1;
  std::string warnings_;
};

TEST_F(XerRoundTrip, TasksReturnWithTheirIdsDurationsTypesConstraintsTargetsAndProgress) {
  BuildPlan(1);
  for (const int version : {kXerExportVersion5, kXerExportVersion6, kXerExportVersion7}) {
    const CBrenmoDoc& read = WriteAndImport(version);
    for (int t = 0; t < plan_->GetTaskCount(); ++t) {
      const CTask& original = *plan_->GetTask(t);
      if (original.TaskType == kTaskSummary) continue;
      const int found = TaskIndex(read, original.ID);
      ASSERT_GE(found, 0) << original.ID;
      const CTask& back = *read.GetTask(found);
      SCOPED_TRACE(original.ID + " version " + std::to_string(version));
      EXPECT_EQ(back.Description, original.Description);
      EXPECT_EQ(back.TaskType, original.TaskType);
      EXPECT_EQ(back.RemainingDuration, original.RemainingDuration);
      EXPECT_EQ(CalendarName(read, back.Calendar), CalendarName(*plan_, original.Calendar));
      EXPECT_EQ(back.ConstraintType, original.ConstraintType);
      if (original.ConstraintType != kConstraintNone && original.ConstraintType != kConstraintAsLateAsPossible) {
        const bool finish = original.ConstraintType >= kConstraintFinishOn;
        EXPECT_EQ(XerDateText(read, back.ConstraintDate, finish), XerDateText(*plan_, original.ConstraintDate, finish));
      }
      // A finish-on constraint keeps its task critical in the imported plan.
      EXPECT_EQ(back.AlwaysCritical, original.AlwaysCritical || original.ConstraintType == kConstraintFinishOn);
      // Baselines return where there were some; elsewhere the planned dates
      // the writer filled are taken off again, and so is an original
      // duration it filled.
      EXPECT_EQ(XerDateText(read, back.TargetStart, false), XerDateText(*plan_, original.TargetStart, false));
      EXPECT_EQ(XerDateText(read, back.TargetFinish, true), XerDateText(*plan_, original.TargetFinish, true));
      EXPECT_EQ(back.OriginalDuration, original.OriginalDuration);
      EXPECT_EQ(XerDateText(read, back.ActualStart, false), XerDateText(*plan_, original.ActualStart, false));
      EXPECT_EQ(XerDateText(read, back.ActualFinish, true), XerDateText(*plan_, original.ActualFinish, true));
    }
  }
}

TEST_F(XerRoundTrip, LinksReturnWithTheirKindsAndLags) {
  BuildPlan(2);
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6);
  int links = 0;
  for (int t = 0; t < plan_->GetTaskCount(); ++t) {
    const std::string& id = plan_->GetTask(t)->ID;
    if (plan_->GetTask(t)->TaskType == kTaskSummary) continue;
    const auto original = Predecessors(*plan_, t);
    links += static_cast<int>(original.size());
    EXPECT_EQ(Predecessors(read, TaskIndex(read, id)), original) << id;
  }
  EXPECT_GT(links, kRoundTripTasks);
}

TEST_F(XerRoundTrip, CalendarsReturnByNameWithTheirWorkWeekAndHolidays) {
  BuildPlan(3);
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion7);
  const int day = plan_->GetSubUnitsPerDay();
  for (int c = 0; c < plan_->GetCalendars().GetCalendarCount(); ++c) {
    const std::string& name = plan_->GetCalendars().GetCalendar(c)->Name;
    const int back = read.GetCalendars().FindCalendar(name);
    ASSERT_GE(back, 0) << name;
    // Six weeks from the plan's start, period by period at the same time.
    for (int t = plan_->PlanInfo().StartDate; t < plan_->PlanInfo().StartDate + 42 * day; ++t) {
      const int there = read.GetDates().OleDateToDate(plan_->GetDates().DateToOleDate(t, false, true), false);
      EXPECT_EQ(read.GetCalendars().IsWorkingPeriod(back, there), plan_->GetCalendars().IsWorkingPeriod(c, t))
          << name << " at " << XerDateText(*plan_, t, false);
    }
  }
}

TEST_F(XerRoundTrip, ResourcesReturnByIdAndFrontAndBackLoadingAsSpread) {
  BuildPlan(4);
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6);
  const std::map<std::string, int> loadingBack = {
      {"LAB", kLoadingNormal}, {"SAND", kLoadingSpread}, {"PERMIT", kLoadingSpread}, {"FEE", kLoadingSpread}};
  for (const auto& [id, loading] : loadingBack) {
    const CResource& original = *plan_->GetResource(FindResource(id));
    int found = -1;
    ASSERT_TRUE(read.FindResourceIndexById(id, found)) << id;
    const CResource& back = *read.GetResource(found);
    EXPECT_EQ(back.Description, original.Description) << id;
    EXPECT_EQ(back.DefaultLoading, loading) << id;
  }
}

TEST_F(XerRoundTrip, UserFieldsAndCodesReturnOnTheirTasks) {
  BuildPlan(5);
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6);
  for (int t = 0; t < plan_->GetTaskCount(); ++t) {
    const CTask& original = *plan_->GetTask(t);
    if (original.TaskType == kTaskSummary) continue;
    const CTask& back = *read.GetTask(TaskIndex(read, original.ID));
    SCOPED_TRACE(original.ID);
    for (const char* name : {kTextField, kCodeField})
      EXPECT_EQ(read.GetTaskUserFieldTextByName(back, name), plan_->GetTaskUserFieldTextByName(original, name)) << name;
    EXPECT_EQ(ParseDoublePrefix(read.GetTaskUserFieldTextByName(back, kNumberField)),
              ParseDoublePrefix(plan_->GetTaskUserFieldTextByName(original, kNumberField)));
    EXPECT_EQ(XerDateText(read, read.GetTaskUserDateByName(back, kStartField), false),
              XerDateText(*plan_, plan_->GetTaskUserDateByName(original, kStartField), false));
  }
  // The code list comes back with its descriptions.
  int area = -1;
  ASSERT_TRUE(read.GetTaskFields().FindUserFieldByName(area, kCodeField));
  const CTaskField& field = read.GetTaskFields().GetField(area);
  EXPECT_EQ(field.Type, kFieldTypeCode);
  ASSERT_EQ(field.GetCodeValueCount(), 2);
  EXPECT_EQ(field.GetCodeValue(0), "N");
  EXPECT_EQ(field.GetCodeDescription(0), "North");
  EXPECT_EQ(field.GetCodeValue(1), "S");
  EXPECT_EQ(field.GetCodeDescription(1), "South \"yard\"");
}


// ---- The differences the format or the import make, each on its own ----

// A plan with no summary over all its tasks gets a root node in the file
// (the other program needs one) that the import leaves out again; a plan
// with one sends it as the root node and gets it back.
TEST_F(XerRoundTrip, SummariesReturnAsWbsSummariesWithoutAProjectNodeTheWriterAdded) {
  BuildPlan(6);
  {
    const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6);
    EXPECT_EQ(read.GetTaskCount(), plan_->GetTaskCount());
    const int summary = TaskIndex(read, "S1");
    ASSERT_GE(summary, 0);
    const CTask& node = *read.GetTask(summary);
    EXPECT_EQ(node.TaskType, kTaskSummary);
    EXPECT_EQ(node.Description, "Civil works");
    EXPECT_LT(read.GetParentTaskIndex(summary), 0);
    for (const char* child : {"T100", "T101", "T102"}) EXPECT_EQ(read.GetParentTaskIndex(TaskIndex(read, child)), summary);
    EXPECT_LT(read.GetParentTaskIndex(TaskIndex(read, "T110")), 0);
    // The writer's marks become no user field of the plan.
    int mark = -1;
    EXPECT_FALSE(read.GetTaskFields().FindUserFieldByName(mark, "Quellarion filled planned values"));
  }
}

// The file holds one lag calendar for all link types (the finish-to-start
// one's); the others come back from the plan's own value beside it.
TEST_F(XerRoundTrip, EachLinkTypeKeepsItsLagCalendar) {
  BuildPlan(13);
  PlanScheduleOptions& options = plan_->Settings().options;
  options.SSLinkCalType = site_ + 1;
  options.SFLinkCalType = kLagCalendarCodeNone;
  options.FSLinkCalType = kLagCalendarCodeSuccessor;
  options.FFLinkCalType = kLagCalendarCodePredecessor;
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6);
  const PlanScheduleOptions& back = read.Settings().options;
  EXPECT_EQ(CalendarName(read, back.SSLinkCalType - 1), kSiteCalendar);
  EXPECT_EQ(back.SFLinkCalType, kLagCalendarCodeNone);
  EXPECT_EQ(back.FSLinkCalType, kLagCalendarCodeSuccessor);
  EXPECT_EQ(back.FFLinkCalType, kLagCalendarCodePredecessor);
}

// Only a file whose header names this program is trusted to say what its
// writer filled: another program's planned dates are the plan's baseline.
TEST_F(XerRoundTrip, FilledValuesOfAFileFromAnotherWriterAreKept) {
  AddTask("A", 2);
  AddTask("B", 3);
  plan_->RunTimeAnalysis(0, 0);
  const std::filesystem::path file = Write("other.xer", kXerExportVersion6);
  std::string text;
  std::string error;
  ASSERT_TRUE(ReadWholeFile(file, text, error)) << error;
  const std::string writer = "\tQuellarion\tQuellarion\t";
  const std::size_t names = text.find(writer);
  ASSERT_NE(names, std::string::npos);
  text.replace(names, writer.size(), "\tOther\tOther\t");
  ASSERT_TRUE(WriteFileAtomically(file, text, error)) << error;
  test_.GetProfile().WriteProfileInt(kXerSection, kXerImportWbsKey, 1);
  const XerTestImport import = RunXerTestImport(test_, file);
  ASSERT_EQ(import.result, 1);
  const CBrenmoDoc& read = *test_.Host().plans.back();
  const int a = TaskIndex(read, "A");
  ASSERT_GE(a, 0);
  EXPECT_NE(read.GetTask(a)->TargetStart, 0);
  EXPECT_EQ(read.GetTask(a)->OriginalDuration, 2);
  EXPECT_GE(read.GetParentTaskIndex(a), 0);
}

TEST_F(XerRoundTrip, AProjectSummaryReturnsAsTheRootNode) {
  AddTask("ALL", 0, kTaskSummary);
  AddTask("S", 0, kTaskSummary);
  AddTask("A", 2);
  AddTask("B", 3);
  MakeChild(1, "ALL");
  MakeChild(2, "S");
  MakeChild(3, "ALL");
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6);
  ASSERT_EQ(read.GetTaskCount(), 4);
  const int top = TaskIndex(read, "ALL");
  ASSERT_GE(top, 0);
  EXPECT_LT(read.GetParentTaskIndex(top), 0);
  const int summary = TaskIndex(read, "ALL.S");
  ASSERT_GE(summary, 0);
  EXPECT_EQ(read.GetParentTaskIndex(summary), top);
  EXPECT_EQ(read.GetParentTaskIndex(TaskIndex(read, "A")), summary);
  EXPECT_EQ(read.GetParentTaskIndex(TaskIndex(read, "B")), top);
}

TEST_F(XerRoundTrip, WithoutTheWbsSummariesAreLeftOut) {
  BuildPlan(7);
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6, "8", false);
  EXPECT_EQ(read.GetTaskCount(), plan_->GetTaskCount() - 1);
  EXPECT_LT(TaskIndex(read, "S1"), 0);
  EXPECT_LT(read.GetParentTaskIndex(TaskIndex(read, "T100")), 0);
}

TEST_F(XerRoundTrip, EarlyAndLateDatesAreNotWritten) {
  BuildPlan(8);
  const XerFileTables file = WriteAndRead(kXerExportVersion6);
  ASSERT_EQ(file.Rows("TASK").size(), static_cast<std::size_t>(kRoundTripTasks));
  for (const XerRow& row : file.Rows("TASK"))
    for (const char* column : {"early_start_date", "early_end_date", "late_start_date", "late_end_date"}) {
      const auto value = row.find(column);
      EXPECT_TRUE(value == row.end() || value->second.empty()) << row.at("task_code") << " " << column;
    }
}

// The file counts hours; the import turns them into days of the length the
// user chose, so a plan of 7.5-hour days read with 8 loses the fraction.
TEST_F(XerRoundTrip, HoursPerDayComeFromTheImportChoice) {
  plan_->GetDates().SetHoursPerDay(7.5);
  plan_->UpdateCalendarAxis();
  AddTask("A", 10);
  AddTask("B", 4);
  {
    const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6, "8");
    EXPECT_EQ(read.GetTask(TaskIndex(read, "A"))->RemainingDuration, 9);  // 75 h / 8
    EXPECT_EQ(read.GetTask(TaskIndex(read, "B"))->RemainingDuration, 4);  // 30 h / 8 = 3.75
    EXPECT_NE(warnings_.find("A Duration changed from"), std::string::npos) << warnings_;
  }
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6, "7.5");
  EXPECT_EQ(read.GetTask(TaskIndex(read, "A"))->RemainingDuration, 10);
  EXPECT_EQ(read.GetTask(TaskIndex(read, "B"))->RemainingDuration, 4);
}

// Finish dates come back whole; a Duration field has no type in the file and
// returns as an Integer field holding its count of plan units.
TEST_F(XerRoundTrip, FinishDatesReturnAndDurationFieldsReturnAsIntegers) {
  BuildPlan(9);
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6);
  for (int t = 0; t < plan_->GetTaskCount(); ++t) {
    const CTask& original = *plan_->GetTask(t);
    if (original.TaskType == kTaskSummary) continue;
    const CTask& back = *read.GetTask(TaskIndex(read, original.ID));
    SCOPED_TRACE(original.ID);
    EXPECT_EQ(XerDateText(read, read.GetTaskUserDateByName(back, kFinishField), true),
              XerDateText(*plan_, plan_->GetTaskUserDateByName(original, kFinishField), true));
    EXPECT_EQ(read.GetTaskUserFieldTextByName(back, kDurationField),
              plan_->GetTaskUserFieldTextByName(original, kDurationField));
  }
  int field = -1;
  ASSERT_TRUE(read.GetTaskFields().FindUserFieldByName(field, kDurationField));
  EXPECT_EQ(read.GetTaskFields().GetField(field).Type, kFieldTypeInteger);
}

// A resource's calendar is not read back (it takes the plan's default), and
// its cost returns as the rate of its entry on a built-in cost resource: the
// file's rate, which for a Normal loading is per hour, not per plan unit.
// In a plan of hours a finish is the end of its hour: written at the hour's
// start it would read back one hour early.
TEST_F(XerRoundTrip, FinishDateFieldsOfAnHourPlanReturnToTheirHour) {
  std::string error;
  ASSERT_TRUE(plan_->RestructureSubUnits(24, nullptr, error)) << error;
  const int a = AddTask("A", 4);
  const int finish = plan_->PlanInfo().StartDate + 24 + 12;
  plan_->SetTaskUserFieldIntByName(*plan_->GetTask(a), kFinishField, kFieldTypeFinishDate, finish);
  const XerFileTables file = WriteAndRead(kXerExportVersion6);
  const std::vector<XerRow>& values = file.Rows("UDFVALUE");
  const auto written = std::find_if(values.begin(), values.end(), [](const XerRow& row) {
    return row.contains("udf_date") && !row.at("udf_date").empty();
  });
  ASSERT_NE(written, values.end());
  EXPECT_EQ(written->at("udf_date"), XerDateText(*plan_, finish, true));
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6, "8", true, kXerPlanHours);
  const CTask& back = *read.GetTask(TaskIndex(read, "A"));
  EXPECT_EQ(back.RemainingDuration, 4);
  EXPECT_EQ(XerDateText(read, read.GetTaskUserDateByName(back, kFinishField), true),
            XerDateText(*plan_, finish, true));
}

TEST_F(XerRoundTrip, ResourcesReturnWithTheirCalendarAndCostThroughTheFilesRate) {
  BuildPlan(10);
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6);
  const std::map<std::string, double> rates = {{"LAB", 50.0}, {"SAND", 30.0}, {"PERMIT", 500.0}, {"FEE", 250.0}};
  for (const auto& [id, rate] : rates) {
    int found = -1;
    ASSERT_TRUE(read.FindResourceIndexById(id, found));
    const CResource& back = *read.GetResource(found);
    SCOPED_TRACE(id);
    // A resource's own calendar comes back by name; one without works to
    // the plan's default.
    if (id == "LAB")
      EXPECT_EQ(CalendarName(read, back.Calendar), kSiteCalendar);
    else
      EXPECT_EQ(back.Calendar, read.Settings().defaultTask.Calendar);
    EXPECT_EQ(back.WorkCalendar, back.Calendar);
    EXPECT_EQ(back.Cost, 0.0);
    ASSERT_EQ(back.SubResources.size(), 1u);
    EXPECT_EQ(back.SubResources[0].Amount, rate);
  }
  EXPECT_EQ(plan_->GetResource(FindResource("LAB"))->Cost, 400.0);
  EXPECT_EQ(plan_->GetResource(FindResource("LAB"))->Calendar, site_);
}

// The file's quantities agree with each other: the remaining quantity is the
// rate per hour times the task's remaining hours.
TEST_F(XerRoundTrip, AssignmentQuantitiesAreTotalsAndRatesPerHour) {
  BuildPlan(11);
  const XerFileTables file = WriteAndRead(kXerExportVersion6);
  std::map<std::string, double> remainingHours;
  for (const XerRow& row : file.Rows("TASK")) remainingHours[row.at("task_id")] = ParseDoublePrefix(row.at("remain_drtn_hr_cnt"));
  ASSERT_FALSE(file.Rows("TASKRSRC").empty());
  for (const XerRow& row : file.Rows("TASKRSRC")) {
    const double hours = remainingHours.at(row.at("task_id"));
    if (hours == 0.0) continue;
    EXPECT_NEAR(ParseDoublePrefix(row.at("remain_qty_per_hr")) * hours, ParseDoublePrefix(row.at("remain_qty")), 1e-6)
        << row.at("task_id");
  }
}

// Assignments travel in TASKRSRC, whose quantities are hours: a Normal
// assignment comes back counting hours (its plan-unit quantity times the
// hours of a day, at a rate per hour, so work and cost are kept); other
// loadings come back as Spread with their quantity unchanged.
TEST_F(XerRoundTrip, AssignmentsReturnOnTheirTasksWithFrontAndBackLoadingAsSpread) {
  BuildPlan(12);
  plan_->RunTimeAnalysis(0, 0);
  const CBrenmoDoc& read = WriteAndImport(kXerExportVersion6);
  int readAssignments = 0;
  for (int a = 0; a < read.GetRecords().GetAssignmentCount(); ++a) {
    const CResource* resource = read.GetResource(read.GetAssignment(a)->Resource);
    if (resource != nullptr && !resource->IsSystemResource) ++readAssignments;
  }
  ASSERT_GT(readAssignments, 0);
  for (int t = 0; t < plan_->GetTaskCount(); ++t) {
    const CTask& original = *plan_->GetTask(t);
    if (original.TaskType == kTaskSummary || original.AssignmentCount == 0) continue;
    const CTask& back = *read.GetTask(TaskIndex(read, original.ID));
    SCOPED_TRACE(original.ID);
    for (int a = original.FirstAssignment; a < original.FirstAssignment + original.AssignmentCount; ++a) {
      const CAssignment& assignment = *plan_->GetAssignment(a);
      const std::string& resourceId = plan_->GetResource(assignment.Resource)->ID;
      const CAssignment* match = nullptr;
      for (int b = back.FirstAssignment; b < back.FirstAssignment + back.AssignmentCount; ++b)
        if (read.GetResource(read.GetAssignment(b)->Resource)->ID == resourceId) match = read.GetAssignment(b);
      ASSERT_NE(match, nullptr) << resourceId;
      EXPECT_EQ(match->Loading, assignment.Loading == kLoadingNormal ? kLoadingNormal : kLoadingSpread) << resourceId;
      const double hours = assignment.Loading == kLoadingNormal ? 8.0 : 1.0;
      EXPECT_NEAR(match->Remaining, assignment.Remaining * hours, 1e-9)
          << resourceId << " on a task of " << original.RemainingDuration << " days";
    }
  }
}

}  // namespace
}  // namespace quel
