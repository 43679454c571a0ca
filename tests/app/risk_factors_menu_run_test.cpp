// Risk > Run Risk Analysis with the risk factors module resident in the
// started program, against a script's Analyse of the same plan and seed:
// both apply the plan's factors and give the same results file, byte for
// byte.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/automation/qt_automation_host.h"
#include "app/automation/resident_modules.h"
#include "app/plan_windows.h"
#include "app/risk_commands.h"
#include "automation/plans/plan_automation_link.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/ui/risk_run_dialog.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/dispatch.h"
#include "tests/app/risk_run_dialog_answer.h"
#include "tests/app/started_program_test.h"
#include "tests/document/risk/risk_plan_helpers.h"
#include "tests/support/program_folder.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

// Builds a twelve-task plan, stores factors in it through the object model, and runs it twice over
// the same results path. The results of the command's run are read into memory before Analyse
// runs, and the two strings are then compared. The module has to be registered and created before
// the first run, and the factors, seed and iterations have to be stored by then too. Calls to the
// object model go by name through Member, which reports a failed call as a test failure.
constexpr const char* kFactors =
    "<RiskFactors Version=\"RiskFactors1.00\">"
    "<RiskFactor><Name>Ground</Name><Minimum>90</Minimum><MostLikely>100</MostLikely><Maximum>130</Maximum>"
    "<Probability>60</Probability></RiskFactor>"
    "<RiskFactor><Name>Design</Name><Minimum>95</Minimum><MostLikely>105</MostLikely><Maximum>140</Maximum>"
    "<Probability>40</Probability></RiskFactor>"
    "</RiskFactors>";

// The object model's calls a script makes; a failed one fails the test.
Variant Member(Dispatch& object, std::string_view name, InvokeKind kind, std::vector<Variant> args = {}) {
  // The failure is recorded without stopping the test, since a function that returns a value can't
  // use a fatal assertion. The error's description is added to the message when the call supplied
  // one.
  const InvokeResult result = CallMember(object, name, kind, std::move(args));
  EXPECT_TRUE(Succeeded(result.hr)) << name << (result.error ? ": " + result.error->description : std::string());
  return result.value;
}
Ref<Dispatch> GetObjectValue(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
  return Ref<Dispatch>(Member(object, name, InvokeKind::PropertyGet, std::move(args)).ObjectValue());
}
void PutValue(Dispatch& object, std::string_view name, std::vector<Variant> args) {
  Member(object, name, InvokeKind::PropertyPut, std::move(args));
}
Variant CallMethod(Dispatch& object, std::string_view name, std::vector<Variant> args = {}) {
  return Member(object, name, InvokeKind::Method, std::move(args));
}

// Adds to the started program the resident module, a plan with factors and a reader for the
// results file. The test calls them in that order, because StoreFactors needs the automation
// object of an opened plan.
class RiskFactorsMenuRunTest : public StartedProgramTest {
 protected:
  // The module as the program folder's registration names it, resident as
  // the program makes it at its start.
  void LoadRiskFactorsModule() {
    const fs::path modules = BuildProgramFolder() / "Modules";
    std::ifstream file(modules / "RiskFactorsModule.registration");
    std::stringstream text;
    text << file.rdbuf();
    // The registry must know the class before CreateResidentModule asks for it by its id on the
    // next line.
    ProcessClassRegistry().LoadText(text.str(), "RiskFactorsModule.registration", modules);
    app->m_pRiskFactors = CreateResidentModule(kRiskFactorsModuleClassId);
  }

  // Tasks in series with duration risks, saved and opened in a window.
  CBrenmoDoc* OpenPlan() {
    const fs::path path = folder.path() / "Factors.plan";
    {
      CBrenmoDoc plan(app->Context());
      plan.OnNewDocument();
      for (int i = 0; i < 12; ++i) {
        const int task = AppendTestTask(plan, "T" + std::to_string(i), 10 + i);
        // The range moves with the planned duration: T0 is planned at 10 and runs from 8 to 14,
        // T11 is planned at 21 and runs from 19 to 25.
        AddDurationRisk(plan, task, kRiskTypeUniform, 8 + i, 10 + i, 14 + i);
        if (i > 0) {
          EXPECT_TRUE(plan.AddLink(task - 1, task, 0, kLinkFinishToStart, false));
        }
      }
      plan.Settings().risk.m_bRiskRedrawEachIter = false;
      plan.Settings().risk.m_bShowRiskViewAfterAnalysis = false;
      plan.RunTimeAnalysis(0, 0);
      EXPECT_TRUE(plan.OnSaveDocument(path));
    }
    if (!app->OpenPlanFile(path.string(), "Factors.plan")) return nullptr;
    QMdiArea& area = Area();
    area.setActiveSubWindow(area.subWindowList().front());
    return app->GetPlanWindows()->ActivePlan();
  }

  // The factors and each task's assignment text, stored as a script
  // stores them, and the seeded run's options.
  void StoreFactors(Dispatch& plan) {
    // The field must exist before the loop below can address it by name on the tasks. The object
    // returned by the inner call is held by a temporary Ref that lasts until the whole statement
    // is done.
    CallMethod(*GetObjectValue(plan, "TaskUserFieldDefinitions"), "Add", {Variant::Text("RiskFactors"), Variant::I4(1)});
    const Ref<Dispatch> tasks = GetObjectValue(plan, "Tasks");
    const char* texts[] = {"1", "2", "1,2", "", "2"};
    // Items count from 1 and the bound matches the twelve tasks of OpenPlan. The texts repeat by i
    // % 5, so task 1 gets "2", task 2 gets "1,2", task 3 stays empty and task 5 gets "1".
    for (int i = 1; i <= 12; ++i) {
      const Ref<Dispatch> task = GetObjectValue(*tasks, "Item", {Variant::I4(i)});
      PutValue(*GetObjectValue(*task, "UserFields"), "UserField",
               {Variant::Text("RiskFactors"), Variant::Text(texts[i % 5])});
    }
    CallMethod(plan, "SaveCustomData", {Variant::Text("RiskFactors"), Variant::Text(kFactors)});
    const Ref<Dispatch> options = GetObjectValue(*GetObjectValue(plan, "RiskAnalysis"), "Options");
    PutValue(*options, "Iterations", {Variant::I4(300)});
    // A fixed seed makes both runs draw the same random numbers; without it the two files couldn't
    // be expected to match.
    PutValue(*options, "UseRandomNumberSeed", {Variant::Bool(true)});
    PutValue(*options, "RandomNumberSeed", {Variant::I4(23)});
    CallMethod(plan, "Save");
  }

  void AnalyzeWhenAsked() { PressAnalyzeWhenAsked(app->MainFrame()); }

  // Finds the results beside the plan, Factors.plan giving Factors.rsk. Binary mode keeps line-end
  // translation from altering the bytes, and a file that can't be opened comes back as an empty
  // string.
  static std::string ResultsFile(const CBrenmoDoc& plan) {
    fs::path results = plan.GetPathName();
    results.replace_extension(".rsk");
    std::ifstream file(results, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
};

TEST_F(RiskFactorsMenuRunTest, AMenuRunAndAScriptsAnalyseGiveTheSameResultsFile) {
  ASSERT_TRUE(started);
  LoadRiskFactorsModule();
  ASSERT_NE(app->m_pRiskFactors, nullptr) << "the module library loads";
  CBrenmoDoc* plan = OpenPlan();
  ASSERT_NE(plan, nullptr);
  const Ref<Dispatch> planObject = PlanObjectOf(*app->GetAutomationHost(), plan);
  ASSERT_TRUE(planObject);
  StoreFactors(*planObject);

  AnalyzeWhenAsked();
  app->Router().Execute(kRunRiskAnalysisCommand);
  const std::string fromMenu = ResultsFile(*plan);
  // Two empty strings would compare equal at the end, so a missing results file has to stop the
  // test here.
  ASSERT_FALSE(fromMenu.empty());
  // The module took part: its resources are in the plan and the factors
  // carry sensitivities.
  const InvokeResult made = CallMember(*GetObjectValue(*planObject, "Resources"), "Item", InvokeKind::PropertyGet,
                                       {Variant::Text("RISKFACTORTASKS")});
  EXPECT_TRUE(Succeeded(made.hr));
  const std::string data = CallMethod(*planObject, "GetCustomData", {Variant::Text("RiskFactors")}).TextValue();
  EXPECT_NE(data.find("<DurSens>"), std::string::npos) << data;

  // Runs without a scheduled answer, as a script's call has no run dialog to press.
  CallMethod(*GetObjectValue(*planObject, "RiskAnalysis"), "Analyse");
  const std::string fromScript = ResultsFile(*plan);
  EXPECT_EQ(fromScript.size(), fromMenu.size());
  // Compared inside EXPECT_TRUE so that a mismatch doesn't print two binary files; the size check
  // above already gives a readable first clue.
  EXPECT_TRUE(fromScript == fromMenu) << "one plan, one seed, one results file";
  // The second run must leave the stored factors text exactly as the first did, so sensitivities
  // are not added a second time.
  EXPECT_EQ(CallMethod(*planObject, "GetCustomData", {Variant::Text("RiskFactors")}).TextValue(), data);
}

}  // namespace
}  // namespace quel
