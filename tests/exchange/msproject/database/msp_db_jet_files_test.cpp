// Jet databases saved by Microsoft Project itself (tests/data/msproject-
// database, see its README), read through the whole import. What each test
// expects was read out of the same file with Debian's mdbtools
// (`mdb-export FILE MSP_CALENDARS`, `... MSP_CALENDAR_DATA`, `... MSP_TASKS`,
// `... MSP_LINKS`, `... MSP_RESOURCES`, `... MSP_ASSIGNMENTS` and the custom
// field tables).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msproject/dbimport/msp_database_import.h"
#include "exchange/string_ids.h"
#include "document/default_cost_resources.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/link_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "tests/exchange/msproject/database/msp_import_run.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

std::filesystem::path JetFile(const char* name) {
  return SourceTreePath("tests/data") / "msproject-database" / name;
}

class MspJetFiles : public MspDatabaseImportRun {
 protected:
  // The working hours of a day of August or September 2006.
  std::vector<int> WorkingHours(const std::string& calendarName, int month, int day) {
    const int calendar = Plan().FindCalendar(calendarName);
    EXPECT_GE(calendar, 0) << calendarName;
    std::vector<int> hours;
    for (int h = 0; h < 24 && calendar >= 0; ++h) {
      int date = 0;
      if (Plan().GetDates().PartsToDateChecked(2006, month, day, h + 1, date) && Plan().IsWorkingPeriod(calendar, date))
        hours.push_back(h);
    }
    return hours;
  }
};

// mpp9calendar: base calendars Standard (1), Test Calendar (5), 24 Hours
// (6), Night Shift (7) and Test Calendar 2 (9); shift times carry the date
// 23 August 2006, the project's start.
TEST_F(MspJetFiles, BaseCalendarsOfASavedProjectKeepTheirShifts) {
  test_.GetProfile().WriteProfileInt(kMspMappingsSection, "LastPlanningUnit", 24);
  ASSERT_EQ(Import(JetFile("mpp9calendar.mpd")), 1);
  EXPECT_TRUE(Warned(LoadResString(kStrImportSuccessful)));
  ASSERT_EQ(Plan().GetSubUnitsPerDay(), 24);
  std::vector<std::string> names = Plan().GetCalendarNames();
  for (const char* name : {"Test Calendar", "24 Hours", "Night Shift", "Test Calendar 2"})
    EXPECT_GE(Plan().FindCalendar(name), 0) << name;
  EXPECT_EQ(names.back(), kMspElapsedCalendar);
  const std::string standard = Plan().FindCalendar("Standard_MSP") >= 0 ? "Standard_MSP" : "Standard";
  const std::vector<int> office{8, 9, 10, 11, 13, 14, 15, 16};
  struct Day {
    const char* calendar;
    int month;
    int day;
    std::vector<int> hours;
  };
  // Monday 28 August to Sunday 3 September 2006.
  for (const Day& d : {Day{"Night Shift", 8, 28, {23}}, Day{"Night Shift", 8, 29, {0, 1, 2, 4, 5, 6, 7, 23}},
                       Day{"Night Shift", 9, 2, {0, 1, 2, 4, 5, 6, 7}}, Day{"Night Shift", 9, 3, {}},
                       Day{"Test Calendar 2", 8, 28, {9, 10, 11, 13, 14, 15, 16}}, Day{"Test Calendar 2", 8, 29, office},
                       Day{"Test Calendar 2", 9, 2, {}}, Day{"Test Calendar", 8, 30, office}}) {
    EXPECT_EQ(WorkingHours(d.calendar, d.month, d.day), d.hours) << d.calendar << " " << d.month << "/" << d.day;
  }
  EXPECT_EQ(WorkingHours("24 Hours", 9, 3).size(), 24u);
  EXPECT_EQ(WorkingHours(standard, 8, 31), office);
  EXPECT_TRUE(WorkingHours(standard, 9, 2).empty()) << "Saturday";
}

// mpp9task: one task, the milestone "Task #1" (UID 1, must start on 23
// August 2006 08:00, fixed cost 100000 hundredths), with values of every
// kind of custom field; MSP_CONVERSIONS names them "Task Text1" and so on,
// and MSP_OUTLINE_CODES holds each level's OC_NAME without a cached full
// name.
TEST_F(MspJetFiles, TasksAndTheirCustomFieldsOfASavedProject) {
  ASSERT_EQ(Import(JetFile("mpp9task.mpd")), 1);
  ASSERT_EQ(Plan().GetTaskCount(), 1) << "the project's and the special rows skipped";
  const CTask& task = TaskById("00001");
  EXPECT_EQ(task.Description, "Task #1");
  EXPECT_EQ(task.TaskType, kTaskStartMilestone);
  EXPECT_EQ(task.ConstraintType, kConstraintMustStartOn);
  int start = 0;
  ASSERT_TRUE(Plan().GetDates().PartsToDateChecked(2006, 8, 23, 1, start));
  EXPECT_EQ(task.ConstraintDate, start);
  int zfixed = -1;
  ASSERT_TRUE(Plan().FindResourceIndexById("ZFIXED", zfixed));
  double fixed = 0.0;
  for (int a = 0; a < task.AssignmentCount; ++a)
    if (Plan().GetAssignment(task.FirstAssignment + a)->Resource == zfixed)
      fixed += Plan().GetAssignment(task.FirstAssignment + a)->Amount;
  EXPECT_DOUBLE_EQ(fixed, 1000.0);
  for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
           {"Task Text1", "1"}, {"Task Number2", "2.00"}, {"Task Flag1", "Yes"}, {"Task Duration2", "2"},
           {"Task Outline Code1", "1"}, {"Task Outline Code2", "A"}, {"Task Contact", "wade"}})
    EXPECT_EQ(Plan().GetTaskUserFieldTextByName(task, field), value) << field;
  EXPECT_TRUE(Warned(LoadResString(kStrImportSuccessful)));
}

// mpp9relations: tasks 1 to 5 of one day joined 1-2 FS, 2-3 SS with a lag
// of 4800 (one day), 3-4 FF and 4-5 SF.
TEST_F(MspJetFiles, LinksOfASavedProjectKeepTheirKindsAndLags) {
  ASSERT_EQ(Import(JetFile("mpp9relations.mpd")), 1);
  ASSERT_EQ(Plan().GetTaskCount(), 5);
  struct Expected {
    const char* successor;
    const char* predecessor;
    int kind;
    int lag;
  };
  for (const Expected& e : {Expected{"00002", "00001", 2, 0}, Expected{"00003", "00002", 0, 1},
                            Expected{"00004", "00003", 3, 0}, Expected{"00005", "00004", 1, 0}}) {
    const CTask& task = TaskById(e.successor);
    ASSERT_EQ(task.PredecessorCount, 1) << e.successor;
    const CLink& link = *Plan().GetLink(task.FirstLink);
    EXPECT_EQ(Plan().GetTask(link.Task)->ID, e.predecessor);
    EXPECT_EQ(link.Kind, e.kind) << e.successor;
    EXPECT_EQ(link.Lag, e.lag) << e.successor;
  }
  EXPECT_EQ(TaskById("00001").RemainingDuration, 1);
}

// mpp9resource: work resources Wade Golden (rate 50), Jon Iles (75) and
// Brian Leach (100), each of max units 1, and the material Concrete
// labelled "ton" accrued at the start; Task A (six days) has all three, the
// Contoured Task (34284 tenths: 7.14 days) and the Completed Task Wade.
TEST_F(MspJetFiles, ResourcesAndAssignmentsOfASavedProject) {
  ASSERT_EQ(Import(JetFile("mpp9resource.mpd")), 1);
  int wade = -1;
  int concrete = -1;
  ASSERT_TRUE(Plan().FindResourceIndexById("1", wade));
  ASSERT_TRUE(Plan().FindResourceIndexById("4", concrete));
  const CResource& work = *Plan().GetResource(wade);
  EXPECT_EQ(work.Description, "Wade Golden");
  EXPECT_EQ(work.SupplyType, kSupplyConstant);
  EXPECT_DOUBLE_EQ(work.SupplyAmount, 1.0);
  ASSERT_EQ(work.SubResourceCount(), 1);
  EXPECT_EQ(work.SubResources[0].Resource, Plan().GetDefaultCostResource(kLabourResource));
  EXPECT_DOUBLE_EQ(work.SubResources[0].Amount, 50.0);
  const CResource& material = *Plan().GetResource(concrete);
  EXPECT_EQ(material.Description, "Concrete /ton");
  EXPECT_EQ(material.DefaultLoading, kLoadingFront);
  EXPECT_EQ(material.SubResources.at(0).Resource, Plan().GetDefaultCostResource(kMaterialsResource));

  const CTask& six = TaskById("00001");
  EXPECT_EQ(six.RemainingDuration, 6);
  ASSERT_EQ(six.AssignmentCount, 3);
  EXPECT_EQ(Plan().GetAssignment(six.FirstAssignment)->Resource, wade);
  EXPECT_DOUBLE_EQ(Plan().GetAssignment(six.FirstAssignment)->Amount, 4.0) << "24 hours over six days";
  EXPECT_DOUBLE_EQ(Plan().GetAssignment(six.FirstAssignment)->Budget, 2.0);
  const CTask& contoured = TaskById("00002");
  EXPECT_EQ(contoured.RemainingDuration, 7);
  EXPECT_TRUE(Logged("00002 Duration changed from 7.14 days to 7.00 days"));
  ASSERT_EQ(contoured.AssignmentCount, 1);
  EXPECT_NEAR(Plan().GetAssignment(contoured.FirstAssignment)->Amount, 40.0 / 7.0, 1e-9);
  const CTask& completed = TaskById("00003");
  ASSERT_EQ(completed.AssignmentCount, 1);
  EXPECT_DOUBLE_EQ(Plan().GetAssignment(completed.FirstAssignment)->Actual, 16.0);
  EXPECT_DOUBLE_EQ(Plan().GetAssignment(completed.FirstAssignment)->Amount, 0.0);
}

}  // namespace
}  // namespace quel
