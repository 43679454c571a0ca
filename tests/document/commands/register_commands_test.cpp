// The document's side of the risk register commands and reports, with a
// fake register window.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/application_events.h"
#include "document/brenmo_doc.h"
#include "document/commands/register_commands.h"
#include "document/commands/register_report_command.h"
#include "model/dates/plan_number_format.h"
#include "model/plan_texts.h"
#include "platform/profile/profile.h"
#include "tests/document/document_test_context.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Stands in for the register window and for the application around it. It records what the
// commands ask for, and a test decides through files and whileOpen what they get back. The plans
// are borrowed: the fixture owns them.
class FakeRegisterHost final : public IRiskRegisterHost {
 public:
  CBrenmoDoc* OpenDocumentFile(const std::filesystem::path& path) override {
    openedPaths.push_back(path);
    const auto found = files.find(path);
    // A path not entered in files gives null, which is how a test plays a plan that cannot be
    // opened.
    return found == files.end() ? nullptr : found->second;
  }
  std::vector<CBrenmoDoc*> OpenPlans() override { return plans; }
  void RunRegisterWindow(CBrenmoDoc& plan, int mode) override {
    // The flag is copied at this moment, because the command puts the old value back before the
    // test can look.
    windows.push_back({&plan, mode, moduleCall});
    // Plays the user's work in the window: it runs before this call returns, as it would with a
    // modal window.
    if (whileOpen) whileOpen(plan);
  }
  bool& ModuleCallFlag() override { return moduleCall; }
  bool TakeImpactedPlanBuilt(CBrenmoDoc& plan) override {
    // Reading the mark also clears it, so one build is reported once. A plan not seen before gets
    // a false entry from the map.
    const bool built = built_[&plan];
    built_[&plan] = false;
    return built;
  }
  void AfterBuildImpactedRiskPlan(CBrenmoDoc& plan) override { planEvents.push_back(&plan); }
  void MarkBuilt(CBrenmoDoc& plan) { built_[&plan] = true; }

  struct Window {
    CBrenmoDoc* plan;
    int mode;
    bool moduleCallWhileOpen;
  };
  std::map<std::filesystem::path, CBrenmoDoc*> files;
  std::vector<CBrenmoDoc*> plans;
  std::vector<std::filesystem::path> openedPaths;
  std::vector<Window> windows;
  std::vector<CBrenmoDoc*> planEvents;
  std::function<void(CBrenmoDoc&)> whileOpen;
  bool moduleCall = false;

 private:
  std::map<CBrenmoDoc*, bool> built_;
};

// The application-wide listener, as opposed to the host's own AfterBuildImpactedRiskPlan; one
// build has to reach both.
class RecordingBuildEvents final : public IApplicationEvents {
 public:
  void PlanAfterBuildImpactedRiskPlan(CBrenmoDoc* plan) override { plans.push_back(plan); }
  std::vector<CBrenmoDoc*> plans;
};

class RegisterCommandsTest : public ::testing::Test {
 protected:
  RegisterCommandsTest() {
    host.plans = {source.get(), impacted.get()};
    host.files["/plans/source.plan"] = source.get();
    // This entry is what makes the plan an impacted one: it names the plan it was built from,
    // under the same path that files maps to the source.
    impacted->SetPlanDataValue("RR2BUILTPLAN", "RR2", "SourcePlan", "/plans/source.plan");
  }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> source = test.MakeNewPlan();
  std::unique_ptr<CBrenmoDoc> impacted = test.MakeNewPlan();
  FakeRegisterHost host;
};

TEST_F(RegisterCommandsTest, AnImpactedPlanAnsweredNoDoesNothing) {
  // The answer is scripted before the command runs, since the prompt asks for it during the call.
  test.Prompt().Script(PromptResult::No);
  ShowRiskRegister(*impacted, host);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_NE(test.Prompt().Shown()[0].text.find("You cannot view or modify the risk register"), std::string::npos);
  EXPECT_TRUE(host.openedPaths.empty());
  // Answering No stops before the source plan is opened, so there is neither a path nor a window.
  EXPECT_TRUE(host.windows.empty());
}

TEST_F(RegisterCommandsTest, AnImpactedPlanAnsweredYesShowsTheSourcePlansRegister) {
  test.Prompt().Script(PromptResult::Yes);
  ShowRiskRegister(*impacted, host);
  EXPECT_EQ(host.openedPaths, (std::vector<std::filesystem::path>{"/plans/source.plan"}));
  ASSERT_EQ(host.windows.size(), 1u);
  // The window must get the source plan, although the command was called on the impacted one.
  EXPECT_EQ(host.windows[0].plan, source.get());
  EXPECT_EQ(host.windows[0].mode, kRegisterMode);
}

TEST_F(RegisterCommandsTest, AMissingSourcePlanIsNamedInTheMessage) {
  // Replaces the fixture's path with one that files does not hold, so the fake returns null for
  // it.
  impacted->SetPlanDataValue("RR2BUILTPLAN", "RR2", "SourcePlan", "/plans/gone.plan");
  test.Prompt().Script(PromptResult::Yes);
  BuildImpactedRiskPlan(*impacted, host);
  // First comes the question, answered Yes, then the message about the plan that did not open.
  ASSERT_EQ(test.Prompt().Shown().size(), 2u);
  EXPECT_NE(test.Prompt().Shown()[0].text.find("cannot build an impacted risk plan"), std::string::npos);
  EXPECT_EQ(test.Prompt().Shown()[1].text, "Sorry, Varendel Risk Analysis could not open the plan /plans/gone.plan");
  EXPECT_TRUE(host.windows.empty());
}

TEST_F(RegisterCommandsTest, BuildModeKeepsTheModifiedFlagAndRaisesTheBuildEventsOnce) {
  RecordingBuildEvents events;
  test.Context().events.Join(events);
  // Both things happen while the window is open: the plan is marked modified and a build is
  // reported.
  host.whileOpen = [this](CBrenmoDoc& plan) {
    plan.SetModifiedFlag(true);
    host.MarkBuilt(plan);
  };
  source->SetModifiedFlag(false);
  BuildImpactedRiskPlan(*source, host);
  ASSERT_EQ(host.windows.size(), 1u);
  EXPECT_EQ(host.windows[0].mode, kBuildMode);
  // The lambda set the flag to true, so false here means the command restored the value from
  // before the window.
  EXPECT_FALSE(source->IsModified());
  EXPECT_EQ(host.planEvents, (std::vector<CBrenmoDoc*>{source.get()}));
  EXPECT_EQ(events.plans, (std::vector<CBrenmoDoc*>{source.get()}));
  // Closed again without building: no events.
  host.whileOpen = nullptr;
  // The mark was taken by the first run, so the count stays at 1 after this one.
  ShowRiskRegister(*source, host);
  EXPECT_EQ(host.planEvents.size(), 1u);
  // The listener is a local that ends with this test while the context lives on in the fixture, so
  // it has to leave first.
  test.Context().events.Leave(events);
}

TEST_F(RegisterCommandsTest, TheModuleCallFlagIsSetWhileOpenAndRestoredAfter) {
  // Starting from true as well tells restoring the earlier value apart from simply clearing the
  // flag.
  for (const bool outer : {false, true}) {
    host.moduleCall = outer;
    // Without this the second pass would find two windows.
    host.windows.clear();
    ShowRiskRegister(*source, host);
    ASSERT_EQ(host.windows.size(), 1u);
    EXPECT_TRUE(host.windows[0].moduleCallWhileOpen);
    EXPECT_EQ(host.moduleCall, outer);
  }
}

TEST_F(RegisterCommandsTest, TheRegisterReportCommandsOpenTheRegister) {
  RunRegisterEventCommand(*source, host, "QuantRisks");
  ASSERT_EQ(host.windows.size(), 1u);
  EXPECT_EQ(host.windows[0].mode, kRegisterMode);
}

// Register reports in a program folder holding the shipped report sheets.
class RegisterReportTest : public ::testing::Test {
 protected:
  // Lays out the program folder the way the reports expect it, with the sheets under "Others".
  RegisterReportTest() {
    test.Context().SetShell(shell);
    test.Context().m_strProgramFolder = programFolder.path();
    std::filesystem::create_directories(programFolder.path() / "Others");
    for (const char* sheet : {"RiskMatrix.xsl", "RiskScoring.xsl"})
      std::filesystem::copy_file(SourceTreePath(std::string("resources/Others/") + sheet),
                                 programFolder.path() / "Others" / sheet);
  }

  std::string ShownPage() const {
    // Anything but exactly one opened page gives an empty text, so a search in it fails instead of
    // reading past the end of the list.
    if (shell->opened.size() != 1) return {};
    std::ifstream in(shell->opened[0].target);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The runtime folder is made before the variable that points to it, and removed after it.
  TempDir runtime;
  ScopedEnvironmentVariable runtimeVariable{"XDG_RUNTIME_DIR", runtime.path().c_str()};
  TempDir programFolder;
  DocumentTestContext test;
  std::shared_ptr<RecordingShell> shell = std::make_shared<RecordingShell>();
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(RegisterReportTest, WithoutRegisterDataNothingIsWritten) {
  RunRegisterReport(*plan, kRiskMatrixReport);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown()[0].text, "No Risk Register data.");
  // Getting the default "none" back shows that the decimals were not stored: the check for
  // register data comes before any writing.
  EXPECT_EQ(test.GetProfile().GetProfileString("RiskRegister", "PlanDecPlaces", "none"), "none");
  EXPECT_TRUE(shell->opened.empty());
}

TEST_F(RegisterReportTest, TheRiskMatrixIsWrittenWithItsTitle) {
  plan->GetPlanTexts().SetPlanData("RR2-XML", "<Register><Risk><ID>R1</ID><Title>Flood</Title></Risk></Register>");
  // The report reads the plan's cost decimals from the profile, so the 3 set here must turn up
  // there as PlanDecPlaces. The -1 default below would reveal a missing entry.
  plan->GetNumberFormat().SetCostDecimals(3);
  RunRegisterReport(*plan, kRiskMatrixReport);
  ASSERT_EQ(shell->opened.size(), 1u);
  EXPECT_EQ(shell->opened[0].target.filename(), "RiskMatrix.html");
  const std::string page = ShownPage();
  EXPECT_NE(page.find("<title>Risk Matrix</title>"), std::string::npos);
  EXPECT_NE(page.find("Flood"), std::string::npos);
  EXPECT_EQ(test.GetProfile().GetProfileInt("RiskRegister", "PlanDecPlaces", -1), 3);
}

TEST_F(RegisterReportTest, ARegisterThatDoesNotParseStillRunsTheReport) {
  // The text is present but not well-formed. Only missing data stops the report, so a page with
  // its title still appears.
  plan->GetPlanTexts().SetPlanData("RR2-XML", "<Register><Risk>");
  RunRegisterReport(*plan, kRiskScoringReport);
  ASSERT_EQ(shell->opened.size(), 1u);
  EXPECT_EQ(shell->opened[0].target.filename(), "RiskScoring.html");
  EXPECT_NE(ShownPage().find("<title>Risk Scoring</title>"), std::string::npos);
}

TEST_F(RegisterReportTest, AReportDefinitionStartsTheDesignerInItsFolder) {
  plan->GetPlanTexts().SetPlanData("RR2-XML", "<Register/>");
  // A path in place of a report name starts the designer as a separate program. An empty register
  // element is enough to count as data.
  RunRegisterReport(*plan, "/reports/site/Monthly.XRB");
  ASSERT_EQ(shell->started.size(), 1u);
  EXPECT_EQ(shell->started[0].target, programFolder.path() / "RiskRegister/RegisterReportDesigner");
  // The argument is one comma-separated text: the definition's full path, then its folder, then
  // the switches. The working folder is the designer's own, not that of the definition.
  EXPECT_EQ(shell->started[0].argument, "/reports/site/Monthly.XRB,/reports/site,/r,/s");
  EXPECT_EQ(shell->started[0].workingFolder, programFolder.path() / "RiskRegister");
}

}  // namespace
}  // namespace quel
