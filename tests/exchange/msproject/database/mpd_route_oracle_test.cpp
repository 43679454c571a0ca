// One Project XML project read two ways: through the stand-in's object
// model, and as the project database the stand-in's writer makes of it,
// through the database route. Both must give the same plan, apart from the
// listed differences of the two routes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "exchange/msproject/database/mpd/mpd_writer.h"
#include "exchange/msproject/facade/msp_project_file.h"
#include "exchange/msproject/facade/msp_task_fields.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/link_record.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/msproject/database/mpd_oracle_project.h"
#include "tests/exchange/msproject/database/msp_import_run.h"
#include "tests/exchange/msproject/fileimport/msp_reader_fixture.h"

namespace quel {
namespace {

// One task as both routes must give it, found by its name.
struct OracleTask {
  int type = 0;
  int remaining = 0;
  std::string parent;
  std::vector<std::string> predecessors;  // "name type lag"
  std::string importedStart;
  std::string importedFinish;
};

std::map<std::string, OracleTask> OracleTasks(CBrenmoDoc& plan) {
  std::map<std::string, OracleTask> tasks;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    OracleTask& seen = tasks[task.Description];
    seen.type = task.TaskType;
    seen.remaining = task.RemainingDuration;
    seen.importedStart = plan.GetTaskUserFieldTextByName(task, "Imported Start");
    seen.importedFinish = plan.GetTaskUserFieldTextByName(task, "Imported Finish");
    for (int l = 0; l < task.PredecessorCount; ++l) {
      const CLink* link = plan.GetLink(task.FirstLink + l);
      if (link == nullptr) continue;
      const std::string other = plan.GetTask(link->Task)->Description;
      if (link->Kind == kLinkParentEntry)
        seen.parent = other;
      else if (!IsHierarchyLinkKind(link->Kind))
        seen.predecessors.push_back(other + " " + std::to_string(link->Kind) + " " + std::to_string(link->Lag));
    }
  }
  return tasks;
}

// A calendar's work week, one "1"/"0" a sub-unit, days joined by "|".
std::string OracleWeek(CBrenmoDoc& plan, int calendar) {
  const CalendarRecord& record = *plan.GetCalendars().GetCalendar(calendar);
  std::string week;
  for (int day = 0; day < 7; ++day) {
    for (int p = 0; p < plan.GetSubUnitsPerDay(); ++p) week += record.IsWorkWeekPeriodNonWorking(day, p) ? '0' : '1';
    week += '|';
  }
  return week;
}

std::vector<std::string> OracleExceptions(CBrenmoDoc& plan, int calendar) {
  std::vector<std::string> spans;
  for (const CalendarExceptionRecord& exception : plan.GetCalendars().GetCalendar(calendar)->Exceptions) {
    std::string hours;
    for (int value : exception.WorkTime) hours += value != 0 ? '1' : '0';
    spans.push_back(std::to_string(exception.StartDate) + "-" + std::to_string(exception.FinishDate) + " " + hours);
  }
  return spans;
}

const CTask* OracleTaskNamed(CBrenmoDoc& plan, const std::string& name) {
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    if (plan.GetTask(t)->Description == name) return plan.GetTask(t);
  static const CTask none;
  ADD_FAILURE() << "no task " << name;
  return &none;
}

class MspRoutesAgree : public MspReaderTest {
 protected:
  // The object-model route with every custom field of the project chosen.
  void ChooseCustomFields() {
    const std::pair<long, int> fields[] = {{188743731, 1}, {188743767, 4}, {188743786, 7}, {188743783, 0},
                                           {188743752, 3}, {188743945, 2}, {188744096, 8}};
    for (const auto& [constant, kind] : fields) {
      CMSPUDFCustomField field;
      field.fieldConstant = constant;
      field.kind = kind;
      field.label = FieldConstantToFieldName(static_cast<std::int32_t>(constant));
      field.name = field.label;
      mappings.customFields[constant] = field;
      mappings.chosenUserFields.push_back(constant);
    }
  }
  // The database route's plan of the same project.
  CBrenmoDoc& DatabasePlan() {
    MspProjectFile file;
    std::string error;
    EXPECT_TRUE(file.LoadText(MpdOracleProject(), error)) << error;
    const std::filesystem::path database = test.Files() / "Oracle.mpd";
    EXPECT_TRUE(WriteMspProjectDatabase(file, "Oracle", database, error)) << error;
    EXPECT_EQ(route.Import(database), 1) << route.AllWarnings();
    return route.Plan();
  }

  MspDatabaseImportRoute route;
};

TEST_F(MspRoutesAgree, TasksLinksCalendarsAndUserFieldsAreTheSame) {
  ChooseCustomFields();
  ASSERT_TRUE(Read(Write("Oracle.xml", MpdOracleProject())));
  // The file import's final checks, as the program runs them after the
  // reader.
  import->FinalChecks();
  CBrenmoDoc& objectModel = *plan;
  CBrenmoDoc& database = DatabasePlan();

  const std::map<std::string, OracleTask> expected = OracleTasks(objectModel);
  const std::map<std::string, OracleTask> read = OracleTasks(database);
  ASSERT_EQ(read.size(), expected.size());
  for (const auto& [name, task] : expected) {
    SCOPED_TRACE(name);
    ASSERT_EQ(read.count(name), 1u);
    const OracleTask& other = read.at(name);
    // The routes' final checks differ on milestones: the file import makes
    // a milestone whose only link is start-to-start a start milestone, the
    // checks the database route shares with Project XML make any linked
    // milestone a finish milestone.
    if (IsMilestoneTaskType(task.type))
      EXPECT_TRUE(IsMilestoneTaskType(other.type));
    else
      EXPECT_EQ(other.type, task.type);
    EXPECT_EQ(other.remaining, task.remaining);
    EXPECT_EQ(other.parent, task.parent);
    EXPECT_EQ(other.predecessors, task.predecessors);
    EXPECT_EQ(other.importedStart, task.importedStart);
    EXPECT_EQ(other.importedFinish, task.importedFinish);
  }

  // The database route names a calendar the new plan already has with
  // "_MSP", and its elapsed calendar "eDays_MSP" against "MSP eDays".
  const int standard = objectModel.FindCalendar("Standard");
  int standardRead = database.FindCalendar("Standard_MSP");
  if (standardRead < 0) standardRead = database.FindCalendar("Standard");
  ASSERT_GE(standard, 0);
  ASSERT_GE(standardRead, 0);
  EXPECT_EQ(OracleWeek(database, standardRead), OracleWeek(objectModel, standard));
  EXPECT_EQ(OracleExceptions(database, standardRead), OracleExceptions(objectModel, standard));
  EXPECT_GE(objectModel.FindCalendar("MSP eDays"), 0);
  EXPECT_GE(database.FindCalendar("eDays_MSP"), 0);

  // The object-model route names its user fields "MSP <field>", the
  // database route after the database's field names ("Task <field>", an
  // outline code by its alias). The object model gives a value the task
  // does not set as 0; the database holds no row for it.
  const std::map<std::string, std::string> names = {
      {"MSP Text1", "Task Text1"},         {"MSP Number1", "Task Number1"}, {"MSP Duration1", "Task Duration1"},
      {"MSP Flag1", "Task Flag1"},         {"MSP Date1", "Task Date1"},     {"MSP Outline Code1", "Discipline"},
  };
  for (const char* name : {"Dig", "Pour"}) {
    const CTask& one = *OracleTaskNamed(objectModel, name);
    const CTask& other = *OracleTaskNamed(database, name);
    for (const auto& [field, readAs] : names) {
      std::string value = objectModel.GetTaskUserFieldTextByName(one, field);
      if (value == "0" || value == "0.00") value.clear();
      EXPECT_EQ(database.GetTaskUserFieldTextByName(other, readAs), value) << name << " " << field;
    }
  }
  // Costs: the plan's cost form against a number.
  EXPECT_EQ(database.GetTaskUserFieldTextByName(*OracleTaskNamed(database, "Dig"), "Task Cost1"), "250.00");
  EXPECT_NE(objectModel.GetTaskUserFieldTextByName(*OracleTaskNamed(objectModel, "Dig"), "MSP Cost1").find("250"),
            std::string::npos);
}

}  // namespace
}  // namespace quel
