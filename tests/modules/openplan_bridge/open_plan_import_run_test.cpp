// The import run as a whole over the stand-in: the project choice, the new
// plan with its information, planning unit and calendar, the progress
// labels, the closing steps, the warnings file and the failures.
#include <cmath>
#include <fstream>
#include <sstream>

#include "core/dates/ole_date_time.h"
#include "modules/openplan_bridge/import_warnings.h"
#include "tests/modules/openplan_bridge/open_plan_fixture.h"

namespace quel::openplan {
namespace {

using Unit = OpenPlanProjectsForm::Unit;

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(OpenPlanModuleTest, AnImportMakesAPlanWithTheProjectsInformation) {
  Database(OpenPlanProject("start_date='2024-03-04' status_date='2024-03-11'", "<activity act_id='A1' rem_dur='5d'/>"));
  Import();
  ASSERT_EQ(PlanCount(), 1);
  const Ref<Dispatch> plan = ActivePlan();
  const Ref<Dispatch> information = GetObjectValue(*plan, "Information");
  EXPECT_EQ(GetText(*information, "Title"), "P1 - Title");
  EXPECT_EQ(GetText(*information, "Notes"), "Original source of imported data is Open Plan");
  EXPECT_EQ(std::floor(GetValue(*information, "StartDate").RealValue()), OleDateTime(2024, 3, 4).GetValue());
  EXPECT_EQ(std::floor(GetValue(*information, "DataDate").RealValue()), OleDateTime(2024, 3, 11).GetValue());
  const Ref<Dispatch> fields = GetObjectValue(*plan, "UserFields");
  EXPECT_EQ(GetText(*fields, "Text", {Variant::I4(1)}), "P1");
  EXPECT_EQ(GetText(*fields, "FieldDescription", {Variant::I4(0), Variant::I4(1)}), "DO NOT EDIT - OPEN PLAN PROJECT NAME");
  EXPECT_EQ(GetText(*GetObjectValue(*GetObjectValue(*plan, "Calendars"), "Item", {Variant::Text("CORP")}), "Name"), "CORP")
      << "the project's default calendar, named after its calendar set";
  EXPECT_EQ(Setting(kOptionsSettingsModule, "Options", "LastProject"), "P1");
  EXPECT_TRUE(module_.SelectedProjectName.empty());
  EXPECT_TRUE(GetBool(*plan, "AutoTimeAnalyse")) << "switched on again after the run";
  EXPECT_EQ(standIn_.CallLog().back(), "application.9") << "the connection is ended";
}

TEST_F(OpenPlanModuleTest, ThePlanStartsOnTheEarlierOfTheProjectDates) {
  struct Case {
    const char* attributes;
    double start;  // 0: the new plan's own
    double dataDate;
  };
  const double s = OleDateTime(2024, 3, 11).GetValue();
  const double t = OleDateTime(2024, 3, 4).GetValue();
  const Case cases[] = {{"start_date='2024-03-11'", s, 0},
                        {"status_date='2024-03-04'", t, t},
                        {"start_date='2024-03-11' status_date='2024-03-04'", t, t},
                        {"start_date='2024-03-04' status_date='2024-03-11'", t, s}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    Database(OpenPlanProject(c.attributes, "<activity act_id='A1'/>"));
    Import();
    const Ref<Dispatch> information = GetObjectValue(*ActivePlan(), "Information");
    EXPECT_EQ(std::floor(GetValue(*information, "StartDate").RealValue()), c.start);
    if (c.dataDate != 0) {
      EXPECT_EQ(std::floor(GetValue(*information, "DataDate").RealValue()), c.dataDate);
    }
  }
}

TEST_F(OpenPlanModuleTest, ThePlanningUnitAndTheProjectsWorkingTimeFollowTheChoice) {
  Database(OpenPlanProject("start_date='2024-03-04'", "<activity act_id='A1'/>", "P1", "450"));
  Import(Unit::Hours);
  EXPECT_EQ(GetLong(*GetObjectValue(*ActivePlan(), "Information"), "PlanningUnit"), 24);
  EXPECT_EQ(module_.HoursPerDay, 8) << "7.5 hours round to the even 8";
  EXPECT_EQ(module_.DaysPerWeek, 5);
  EXPECT_EQ(module_.DaysPerMonth, 20);
  Import(Unit::Quarter);
  EXPECT_EQ(GetLong(*GetObjectValue(*ActivePlan(), "Information"), "PlanningUnit"), 96);
}

TEST_F(OpenPlanModuleTest, AProjectChosenByNameKeepsTheNewPlansPlanningUnit) {
  Database(OpenPlanProject("", "<activity act_id='A1'/>"));
  SaveSetting(kOptionsSettingsModule, "Options", "ListProjects", "Single");
  SaveSetting(kOptionsSettingsModule, "Options", "LastProject", "P1");
  const int ownUnit = [this] {
    const Ref<Dispatch> plan = GetObjectValue(*GetObjectValue(*application_, "Plans"), "Add");
    const int unit = GetLong(*GetObjectValue(*plan, "Information"), "PlanningUnit");
    CallMethod(*plan, "Close", {Variant::Bool(false)});
    return unit;
  }();
  ScriptLogin("PLANNER", "planner");
  port_.scripts[std::string(kProjectFormName)] = [](ModuleWindow& window) {
    EXPECT_TRUE(static_cast<OpenPlanProjectForm&>(window).Open());
    return true;
  };
  ScriptProgress();
  ImportOpenPlanProject(module_);
  ASSERT_EQ(PlanCount(), 1);
  EXPECT_EQ(GetLong(*GetObjectValue(*ActivePlan(), "Information"), "PlanningUnit"), ownUnit);
  EXPECT_EQ(port_.shown, (std::vector<std::string>{"frmOpenPlanLogIn", "frmProject", "frmProgress"}));
}

TEST_F(OpenPlanModuleTest, TheProgressLabelsComeInTheirOrder) {
  Database(OpenPlanProject("", "<activity act_id='A1'/>"));
  Import();
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "Opening Open Plan project - P1"},
      {20, "Loading project information into Quellarion plan"},
      {30, "Adding Project Resources"},
      {40, "Copying Open Plan activities as Quellarion tasks"},
      {50, "Setting up relationship structure between tasks"},
      {60, "Building plan summary structure"},
      {70, "Modifying the view of Quellarion plan"},
      {80, "Deleting any risk on a Summary Task"},
      {85, "Saving  loaded Quellarion plan"},
      {90, "Closing connection to Deltek Open Plan"}};
  EXPECT_EQ(steps_, expected);
}

TEST_F(OpenPlanModuleTest, ADatabaseWithoutProjectsShowsNoProjectDialogAndMakesNoPlan) {
  Database("");
  Import();
  EXPECT_EQ(PlanCount(), 0);
  EXPECT_EQ(port_.shown, (std::vector<std::string>{"frmOpenPlanLogIn", "frmProgress"}));
  EXPECT_TRUE(steps_.empty());
}

TEST_F(OpenPlanModuleTest, CancelInTheProjectDialogMakesNoPlanAndKeepsNoLastProject) {
  Database(OpenPlanProject("", "<activity act_id='A1'/>"));
  Import(Unit::Day, -1);
  EXPECT_EQ(PlanCount(), 0);
  EXPECT_EQ(Setting(kOptionsSettingsModule, "Options", "LastProject"), "<none>");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(standIn_.CallLog().back(), "application.9");
}

TEST_F(OpenPlanModuleTest, AProjectThatCannotBeOpenedForReadingMakesNoPlan) {
  Database(OpenPlanProject("", "<activity act_id='A1'/>"));
  // Held exclusively by a process that is running (this one, under
  // another connection).
  ASSERT_EQ(Query("INSERT INTO project_locks VALUES ('P1', 'Exclusive', " + std::to_string(::getpid()) +
                  ", 'another connection')"),
            "");
  Import();
  EXPECT_EQ(PlanCount(), 0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"There was a problem accessing :P1>  Please check project permissions."});
}

TEST_F(OpenPlanModuleTest, AFailingStepEndsTheRunWithItsErrorAndKeepsThePartialPlan) {
  // Fewer than 30 minutes a day: no whole hour to count days in.
  Database(OpenPlanProject("", "<activity act_id='A1'/>", "P1", "20"));
  Import();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages().front().rfind("An error occurred loading an Open Plan Project into Quellarion\n\nError - ", 0), 0u)
      << Messages().front();
  EXPECT_NE(Messages().front().find("Division by zero"), std::string::npos);
  EXPECT_EQ(prompt_->Shown().front().icon, PromptIcon::Error);
  EXPECT_EQ(PlanCount(), 1) << "the part built so far stays open";
  EXPECT_EQ(steps_.back().second, "Closing connection to Deltek Open Plan");
  EXPECT_EQ(standIn_.CallLog().back(), "application.9");
  EXPECT_TRUE(module_.SelectedProjectName.empty());
}

TEST_F(OpenPlanModuleTest, WarningsAreWrittenToTheirFileWhateverTheAnswerAndStayUntilTheNextWarnings) {
  // No actual start: one warning for the date.
  Database(OpenPlanProject("", "<activity act_id='A1' act_finish='2024-03-08'/>"));
  prompt_->Script(PromptResult::No);
  Import();
  const std::string file = FileText(ImportWarningsFile());
  ASSERT_FALSE(file.empty());
  EXPECT_EQ(file.substr(file.size() - 4), "\r\n\r\n");
  EXPECT_EQ(prompt_->Shown().back().text, "There were warnings during the import.\n\nDo you want to view the log file now?");
  EXPECT_EQ(prompt_->Shown().back().buttons, PromptButtons::YesNo);
  EXPECT_EQ(ImportWarningCount(module_), static_cast<int>(module_.ImportWarnings.size()));
  std::string expected;
  for (const std::string& warning : module_.ImportWarnings) expected += warning + "\r\n\r\n";
  EXPECT_EQ(file, expected);
  const std::size_t shown = prompt_->Shown().size();
  Database(OpenPlanProject("", "<activity act_id='A1' act_start='2024-03-04' act_finish='2024-03-08' base_start='2024-03-04'"
                               " base_finish='2024-03-08' early_start='2024-03-04' early_finish='2024-03-08'"
                               " late_start='2024-03-04' late_finish='2024-03-08'/>"));
  Import();
  EXPECT_EQ(ImportWarningCount(module_), 0) << (module_.ImportWarnings.empty() ? "" : module_.ImportWarnings.front());
  EXPECT_EQ(prompt_->Shown().size(), shown) << "no question without warnings";
  EXPECT_EQ(FileText(ImportWarningsFile()), expected) << "the last warnings stay";
}

}  // namespace
}  // namespace quel::openplan
