#pragma once
// The Open Plan exchange's surroundings: the headless program reached
// through the class registry, the Open Plan stand-in registered as
// "opp.application" over a test database, a profile and data folder of the
// test's own, and a window port whose dialogs act as each test scripts.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "exchange/openplan/openplan_standin.h"
#include "modules/common/automation_calls.h"
#include "modules/common/module_window.h"
#include "modules/openplan_bridge/open_plan_forms.h"
#include "modules/openplan_bridge/open_plan_import.h"
#include "modules/openplan_bridge/open_plan_module.h"
#include "platform/profile/profile.h"
#include "tests/exchange/openplan/openplan_test_database.h"
#include "tests/modules/module_program_fixture.h"
#include "tests/support/program_output.h"
#include "tests/support/temp_config_dir.h"

namespace quel::openplan {

// Each form the port is asked to show runs its script (true: it was
// shown); a form without a script has no window.
class ScriptedOpenPlanPort final : public IModuleWindowPort {
 public:
  bool ShowModal(ModuleWindow& window) override {
    shown.emplace_back(window.FormName());
    const auto found = scripts.find(std::string(window.FormName()));
    return found != scripts.end() && found->second(window);
  }
  std::map<std::string, std::function<bool(ModuleWindow&)>> scripts;
  std::vector<std::string> shown;
};

class OpenPlanModuleTest : public ModuleProgramTest {
 protected:
  void SetUp() override {
    ModuleProgramTest::SetUp();
    context_.SetProfile(std::make_shared<Profile>(dir_.path() / "profile.ini"));
    context_.m_strProgramFolder = BuildProgramFolder();
    standIn_.Register(registry_);
    moduleHost_.windows = &port_;
    application_ = Ref<Dispatch>(CCOMApplication::Create(host_));
  }
  void TearDown() override {
    module_ = OpenPlanModule();
    // The loaded module's own values hold this test's program objects.
    TheOpenPlanModule() = OpenPlanModule();
    application_ = Ref<Dispatch>();
    ModuleProgramTest::TearDown();
  }

  // The login dialog answers with these values (Login, or Cancel).
  void ScriptLogin(const std::string& user, const std::string& password, bool remember = false, bool cancel = false) {
    port_.scripts[std::string(kLoginFormName)] = [=, this](ModuleWindow& window) {
      auto& form = static_cast<OpenPlanLoginForm&>(window);
      loginShownRemember_ = form.RememberMeCheck;
      loginShownUser_ = form.txtUserID;
      if (cancel) {
        form.Cancel();
        return true;
      }
      form.txtUserID = user;
      form.txtPassword = password;
      form.RememberMeCheck = remember;
      EXPECT_TRUE(form.Login());
      return true;
    };
  }
  // The project list opens its row with the unit; -1: Cancel.
  void ScriptProjects(int row, OpenPlanProjectsForm::Unit unit = OpenPlanProjectsForm::Unit::Day) {
    port_.scripts[std::string(kProjectsFormName)] = [=, this](ModuleWindow& window) {
      auto& form = static_cast<OpenPlanProjectsForm&>(window);
      projectRows_ = form.Rows();
      if (row >= 0) {
        EXPECT_TRUE(form.Open(row, unit));
      }
      return true;
    };
  }
  // The progress dialog runs its steps as its window does.
  void ScriptProgress() {
    port_.scripts[std::string(kImportProgressFormName)] = [this](ModuleWindow& window) {
      auto& form = static_cast<OpenPlanImportProgress&>(window);
      form.runUpload();
      steps_ = form.Steps();
      return true;
    };
  }
  void Database(const std::string& body) { WriteTestOpenPlanDatabase(database_, body); }
  // A whole import of the first listed project in the unit.
  void Import(OpenPlanProjectsForm::Unit unit = OpenPlanProjectsForm::Unit::Day, int row = 0) {
    ScriptLogin("PLANNER", "planner");
    ScriptProjects(row, unit);
    ScriptProgress();
    ImportOpenPlanProject(module_);
  }
  void CloseAllPlans() {
    ForEachMember(*GetObjectValue(*application_, "Plans"),
                  [](Dispatch& plan) { CallMethod(plan, "Close", {Variant::Bool(false)}); });
  }
  int PlanCount() { return GetLong(*GetObjectValue(*application_, "Plans"), "Count"); }
  Ref<Dispatch> ActivePlan() { return GetObjectValue(*application_, "ActivePlan"); }
  std::string Setting(const std::string& module, const std::string& section, const std::string& entry) {
    return GetText(*application_, "GetModuleSetting",
                   {Variant::Text(module), Variant::Text(section), Variant::Text(entry), Variant::Text("<none>")});
  }
  void SaveSetting(const std::string& module, const std::string& section, const std::string& entry,
                   const std::string& value) {
    CallMethod(*application_, "SaveModuleSetting",
               {Variant::Text(module), Variant::Text(section), Variant::Text(entry), Variant::Text(value)});
  }
  std::string Query(const std::string& sql) {
    return ProgramOutput("sqlite3", {database_.string(), sql}).value_or("<sqlite3 failed>");
  }

  TempDir dir_;
  ScopedEnvironmentVariable dataHome_{"XDG_DATA_HOME", dir_.path().c_str()};
  std::filesystem::path database_ = dir_.path() / "openplan.sqlite";
  OpenPlanStandIn standIn_{[this] { return database_; }};
  ScriptedOpenPlanPort port_;
  OpenPlanModule module_;
  Ref<Dispatch> application_;
  bool loginShownRemember_ = false;
  std::string loginShownUser_;
  std::vector<std::string> projectRows_;
  std::vector<std::pair<int, std::string>> steps_;
  std::string log_;
  std::string button_;
};

// A project of the calendar set "CORP" with the given attributes and
// activities.
inline std::string OpenPlanProject(const std::string& attributes, const std::string& activities,
                                   const std::string& name = "P1", const std::string& minutesPerDay = "480") {
  return "<calendar_set name='CORP'><calendar name='&lt; Default &gt;' pattern='0111110' period='480-960'/>"
         "</calendar_set><project name='" + name + "' description='Desc' title='Title' calendar_set='CORP'"
         " minutes_per_day='" + minutesPerDay + "' minutes_per_week='2400' minutes_per_month='9600' " + attributes + ">" + activities +
         "</project>";
}

}  // namespace quel::openplan
