// The plan document's enabling rules, asked with a fake top edit bar state.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "document/commands/document_update_rules.h"
#include "document/files/native/plan_file_parts.h"
#include "model/plan_texts.h"
#include "platform/commands/command_state.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

using PlanRule = std::function<void(CBrenmoDoc&, CommandState&)>;

// Holds one rule and its expected answer in three situations: idle, with the edit bar active, and
// during a risk run. Editing and running together is not covered.
struct RunningRuleCase {
  const char* name;
  // A std::function with both parameters lets rules that take only the command state share the
  // table, through lambdas that ignore the plan.
  PlanRule rule;
  bool whenIdle;
  bool whileEditing;
  bool whileRunning;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in
// place of the raw bytes of the struct.
void PrintTo(const RunningRuleCase& c, std::ostream* out) { *out << c.name; }

class RunningRuleTest : public ::testing::TestWithParam<RunningRuleCase> {
 protected:
  // Each call builds a fresh command state and switches the risk run off again afterwards, so the
  // three questions in one test do not influence each other.
  bool Enabled(bool editing, bool running) {
    plan->SetRiskRunning(running);
    CommandState state(1, editing);
    GetParam().rule(*plan, state);
    plan->SetRiskRunning(false);
    return state.enabled;
  }

  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_P(RunningRuleTest, EnabledAsTheRuleSays) {
  EXPECT_EQ(Enabled(false, false), GetParam().whenIdle);
  EXPECT_EQ(Enabled(true, false), GetParam().whileEditing);
  EXPECT_EQ(Enabled(false, true), GetParam().whileRunning);
}

// The rows fall into groups. Two rules refuse only while editing, four refuse while editing or
// running, and two refuse throughout because a new plan has neither import warnings nor a source.
// The Open Plan rule is the only one that stays enabled in all three situations.
INSTANTIATE_TEST_SUITE_P(
    DocumentRules, RunningRuleTest,
    ::testing::Values(
        RunningRuleCase{"WhenNotEditing", [](CBrenmoDoc&, CommandState& s) { OnUpdateWhenNotEditing(s); }, true, false,
                        true},
        RunningRuleCase{"RiskWindowStaysDuringARun", [](CBrenmoDoc&, CommandState& s) { OnUpdateRiskWindow(s); },
                        true, false, true},
        RunningRuleCase{"WhenIdle", [](CBrenmoDoc& p, CommandState& s) { OnUpdateWhenIdle(p, s); }, true, false,
                        false},
        RunningRuleCase{"RiskInput", [](CBrenmoDoc& p, CommandState& s) { OnUpdateRiskInput(p, s); }, true, false,
                        false},
        RunningRuleCase{"RegisterCommand", [](CBrenmoDoc& p, CommandState& s) { OnUpdateRegisterCommand(p, s); },
                        true, false, false},
        RunningRuleCase{"TestRun", [](CBrenmoDoc& p, CommandState& s) { OnUpdateTestRun(p, s); }, true, false, false},
        RunningRuleCase{"ImportLogWithoutWarnings", [](CBrenmoDoc& p, CommandState& s) { OnUpdateImportLog(p, s); },
                        false, false, false},
        RunningRuleCase{"FileUpdateWithoutSource", [](CBrenmoDoc& p, CommandState& s) { OnUpdateFileUpdate(p, s); },
                        false, false, false},
        RunningRuleCase{"OpenPlanIgnoresTheEditBar", [](CBrenmoDoc& p, CommandState& s) {
                          // The rule needs a project name in the plan, so the lambda stores one
                          // first. It runs three times per test and writes the same values each
                          // time.
                          p.SetPlanUserText("Project 7", 0);
                          p.SetPlanUserComment(0, 0, std::string(kOpenPlanProjectNameField));
                          OnUpdateOpenPlan(p, s);
                        },
                        true, true, true}),
    [](const ::testing::TestParamInfo<RunningRuleCase>& param) { return std::string(param.param.name); });

// The first four values after the name describe where the plan came from, and the five flags say
// which update commands that source enables.
struct SourceCase {
  const char* name;
  int msProjectId;
  const char* msProjectSource;
  int enterpriseId;
  const char* olderPlanner;
  bool project;
  bool server;
  bool enterprise;
  bool mallor;
  bool fileUpdate;
};

void PrintTo(const SourceCase& c, std::ostream* out) { *out << c.name; }

class PlanSourceRuleTest : public ::testing::TestWithParam<SourceCase> {
 protected:
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_P(PlanSourceRuleTest, EnablesTheUpdatesOfThePlansSource) {
  const SourceCase& c = GetParam();
  // A reference into the plan, so the assignments below change what the rules read.
  PlanFileValues& values = plan->GetFileCompanion().values;
  values.msProjectId = c.msProjectId;
  values.msProjectSource = c.msProjectSource;
  values.vantryProjectId = c.enterpriseId;
  values.olderPlannerSource = c.olderPlanner;
  // The five rules share one signature, so a plain function pointer is enough and the loop below
  // can list them directly.
  const auto enabled = [this](void (*rule)(CBrenmoDoc&, CommandState&), bool editing) {
    CommandState state(1, editing);
    rule(*plan, state);
    return state.enabled;
  };
  EXPECT_EQ(enabled(OnUpdateMSProject, false), c.project);
  EXPECT_EQ(enabled(OnUpdateServerProject, false), c.server);
  EXPECT_EQ(enabled(OnUpdateEnterpriseProject, false), c.enterprise);
  EXPECT_EQ(enabled(OnUpdateMallorProject, false), c.mallor);
  EXPECT_EQ(enabled(OnUpdateFileUpdate, false), c.fileUpdate);
  // Whatever the source, an active edit bar disables all five, including those the case has just
  // found enabled.
  for (auto rule : {OnUpdateMSProject, OnUpdateServerProject, OnUpdateEnterpriseProject, OnUpdateMallorProject,
                    OnUpdateFileUpdate})
    EXPECT_FALSE(enabled(rule, true));
}

INSTANTIATE_TEST_SUITE_P(
    DocumentRules, PlanSourceRuleTest,
    ::testing::Values(SourceCase{"NoSource", -1, "", -1, "", false, false, false, false, false},
                      SourceCase{"ProjectFile", 4, "/plans/site.mpp", -1, "", true, false, false, false, true},
                      SourceCase{"ProjectServer", 4, "http://server/pwa", -1, "", false, true, false, false, true},
                      SourceCase{"CapitalHttpIsNoServer", 4, "Http://server", -1, "", true, false, false, false, true},
                      SourceCase{"SourceIdWithoutText", 4, "", -1, "", false, false, false, false, true},
                      SourceCase{"Enterprise", -1, "", 12, "", false, false, true, false, true},
                      SourceCase{"OlderPlanner", -1, "", -1, "proj.dir", false, false, false, true, true}),
    [](const ::testing::TestParamInfo<SourceCase>& param) { return std::string(param.param.name); });

struct ImportLogRuleCase {
  const char* name;
  const char* plain;
  const char* xml;
  bool enabled;
};

void PrintTo(const ImportLogRuleCase& c, std::ostream* out) { *out << c.name; }

class ImportLogRuleTest : public ::testing::TestWithParam<ImportLogRuleCase> {
 protected:
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_P(ImportLogRuleTest, EnabledByEitherLogAndAskingCreatesNoEntry) {
  // An empty case value leaves the entry out altogether instead of storing an empty text, so the
  // check below can notice an entry created by asking.
  if (*GetParam().plain != '\0') plan->GetPlanTexts().SetPlanData("ImportWarnings", GetParam().plain);
  if (*GetParam().xml != '\0') plan->GetPlanTexts().SetPlanData("XmlImportWarnings", GetParam().xml);
  // Taken after the setup and before the rule runs, so any difference at the end comes from the
  // rule itself.
  const StringArray before = plan->GetPlanTexts().Strings();
  CommandState state(33647, false);
  OnUpdateImportLog(*plan, state);
  EXPECT_EQ(state.enabled, GetParam().enabled);
  EXPECT_EQ(plan->GetPlanTexts().Strings(), before);
}

// Either log is enough by itself, whichever of the two texts holds it, and having both changes
// nothing.
INSTANTIATE_TEST_SUITE_P(DocumentRules, ImportLogRuleTest,
                         ::testing::Values(ImportLogRuleCase{"None", "", "", false},
                                           ImportLogRuleCase{"PlainOnly", "a link is missing", "", true},
                                           ImportLogRuleCase{"XmlOnly", "", "<ImportLog/>", true},
                                           ImportLogRuleCase{"Both", "w", "<ImportLog/>", true}),
                         [](const ::testing::TestParamInfo<ImportLogRuleCase>& param) {
                           return std::string(param.param.name);
                         });

// Walks one plan through three states: the expected name without a value, both together, and the
// value under a different name. Only the middle one enables the command.
TEST(DocumentRulesOpenPlan, NeedsTheModulesNameAndAValue) {
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  // Asks with a new command state each time, so an earlier answer cannot carry over to the next
  // step.
  const auto enabled = [&plan] {
    CommandState state(33437, false);
    OnUpdateOpenPlan(*plan, state);
    return state.enabled;
  };
  plan->SetPlanUserComment(0, 0, std::string(kOpenPlanProjectNameField));
  EXPECT_FALSE(enabled());
  // The text comes first and the index second here, whereas SetPlanUserComment takes its text
  // last.
  plan->SetPlanUserText("Project 7", 0);
  EXPECT_TRUE(enabled());
  // The value "Project 7" is still stored. Replacing the name alone is enough to disable the
  // command again.
  plan->SetPlanUserComment(0, 0, "Project name");
  EXPECT_FALSE(enabled());
}

}  // namespace
}  // namespace quel
