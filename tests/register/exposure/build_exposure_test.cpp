// The exposure plan builder: which risks count, the date checks, the plan's
// name and the tasks, resources and options of the plan it builds.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "document/files/native/native_file_header.h"
#include "document/plan_settings.h"
#include "model/dates/any_date.h"
#include "model/dates/plan_dates.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "register/exposure/build_exposure.h"
#include "tests/document/recording_plan_views.h"
#include "tests/register/commands/register_command_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Builds exposure plans from a register's risks and checks them at three depths: ValidateRisks
// alone, BuildPlan into a new document, and OnOK or the menu command, which also name the plan's
// file and open it. A test opens the register, which fixes the data date on its plan, adds risks,
// and hands plan, register and host to the builder. Times are plain numbers on the plan's axis, so
// 90 lies before the data date and 110 after it. The host's hooks play the user and the windows,
// and its opened and discarded lists record what became of the built files.
class RegisterExposureTest : public RegisterCommandTest {
 protected:
  // A register over a plan whose data date is day 100 of its time axis.
  std::unique_ptr<CRiskRegisterDlg> OpenExposureRegister() {
    auto dlg = OpenCommandRegister();
    Doc().PlanInfo().TimeNow = kExposureDataDate;
    return dlg;
  }
  CQualitativeRisk& AddExposureRisk(CRiskRegisterDlg& dlg, const char* id, int status, double exposure, int start,
                                    int end) {
    // The risk is handed back so that a test can set further members on it, as the probability
    // level is set below.
    CQualitativeRisk& risk = dlg.AddRisk(id);
    risk.Title = std::string("Risk ") + id;
    risk.Status = status;
    risk.Exposure = exposure;
    // The two dates differ in their flag as well as their time: false for the start, true for the
    // end.
    risk.StartDate = CAnyDate(start, false, Doc().GetDates());
    risk.EndDate = CAnyDate(end, true, Doc().GetDates());
    return risk;
  }

  // Risks that start before this time count as begun; risks that end before it are refused.
  static constexpr int kExposureDataDate = 100;
};

TEST_F(RegisterExposureTest, OnlyAnOpenRiskWithAnExposureCounts) {
  auto dlg = OpenExposureRegister();
  // Each of the two fails for one reason only: ZERO is open but has no exposure, SHUT has an
  // exposure but a status that does not count. Their dates are valid.
  AddExposureRisk(*dlg, "ZERO", kRiskOpen, 0.0, 110, 120);
  AddExposureRisk(*dlg, "SHUT", 3, 5000.0, 110, 120);
  CRiskRegisterBuildExposureDlg builder(&Doc(), *dlg, &host_);
  EXPECT_FALSE(builder.ValidateRisks());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"The model cannot be built because there are no risks with an "
                                                     "entered exposure value."});
  // A proposed risk counts like an open one. The same builder now passes, so the risks are read at
  // each check and not once when it is made.
  AddExposureRisk(*dlg, "NEW", kRiskProposed, 10.0, 110, 120);
  EXPECT_TRUE(builder.ValidateRisks());
}

TEST_F(RegisterExposureTest, ARiskEndedBeforeTheDataDateIsListedAndNothingIsBuilt) {
  auto dlg = OpenExposureRegister();
  // Against the data date of 100, OK runs from 90 to 120 and is allowed, since only its start has
  // passed. PAST ended at 80, and BACK ends at 120 before it starts at 130.
  AddExposureRisk(*dlg, "OK", kRiskOpen, 10.0, 90, 120);
  AddExposureRisk(*dlg, "PAST", kRiskOpen, 10.0, 50, 80);
  AddExposureRisk(*dlg, "BACK", kRiskOpen, 10.0, 130, 120);
  // A closed risk's dates are not looked at.
  AddExposureRisk(*dlg, "DONE", 4, 10.0, 50, 60);
  CRiskRegisterBuildExposureDlg builder(&Doc(), *dlg, &host_);
  // The plan has never been saved either, but the dates are the only message, so they are checked
  // before a save is asked for.
  EXPECT_FALSE(builder.OnOK());
  ASSERT_EQ(prompt_->Messages().size(), 1u);
  const std::string& text = prompt_->Messages()[0].text;
  // A search backwards from position 0 can only match at the front, so this tests how the text
  // begins.
  EXPECT_EQ(text.rfind("The model cannot be built because the dates are not valid on the following risks:\n\n", 0), 0u);
  EXPECT_NE(text.find("PAST-Risk PAST    Start("), std::string::npos);
  EXPECT_NE(text.find("BACK-Risk BACK    Start("), std::string::npos);
  EXPECT_EQ(text.find("DONE"), std::string::npos);
  // Entries begin with id, dash and title, so the dash ties the search to the risk named OK.
  EXPECT_EQ(text.find("OK-"), std::string::npos);
  EXPECT_TRUE(host_.opened.empty());
}

TEST_F(RegisterExposureTest, WithoutARegisterPlanNothingIsBuilt) {
  auto dlg = OpenExposureRegister();
  // The register holds no risks here, yet the message is about the plan, so the plan is checked
  // first.
  CRiskRegisterBuildExposureDlg builder(nullptr, *dlg, &host_);
  EXPECT_FALSE(builder.ValidateRisks());
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"No Active Plan."});
}

// A source path and the path of the plan built from it. Only the extension of the file name is
// replaced, in either case of letters: /w/Job.PLN gives /w/Job-Risk-Exposure.plan, and the dot in
// the folder /w.v2 is left alone.
struct ExposurePathCase {
  const char* name;
  const char* source;
  const char* target;
};

class RegisterExposurePathTest : public ::testing::TestWithParam<ExposurePathCase> {};

TEST_P(RegisterExposurePathTest, ThePlanIsNamedAfterItsSource) {
  EXPECT_EQ(ExposurePlanPath(GetParam().source).string(), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Paths, RegisterExposurePathTest,
                         ::testing::Values(ExposurePathCase{"OlderForm", "/w/Job.pln", "/w/Job-Risk-Exposure.plan"},
                                           ExposurePathCase{"PlanFile", "/w/Job.plan", "/w/Job-Risk-Exposure.plan"},
                                           ExposurePathCase{"UpperCaseOlderForm", "/w/Job.PLN", "/w/Job-Risk-Exposure.plan"},
                                           ExposurePathCase{"DotInFolder", "/w.v2/Site Job.plan", "/w.v2/Site Job-Risk-Exposure.plan"}),
                         [](const ::testing::TestParamInfo<ExposurePathCase>& param) {
                           return std::string(param.param.name);
                         });

TEST_F(RegisterExposureTest, ARiskStartedBeforeTheDataDateHasItsActualStartAndIsHeldAtTheDataDate) {
  auto dlg = OpenExposureRegister();
  // The lower-case id shows that the task id is put in capitals, R1, while the description keeps
  // the title as typed.
  AddExposureRisk(*dlg, "r1", kRiskOpen, 2500.0, 90, 120).PreMitigation.ProbabilityLevel = 3;
  AddExposureRisk(*dlg, "R2", kRiskOpen, 400.0, 105, 110);
  // Open but without an exposure, so it gets no task; that is why the task count grows by two and
  // not three.
  AddExposureRisk(*dlg, "R3", kRiskOpen, 0.0, 105, 110);
  CRiskRegisterBuildExposureDlg builder(&Doc(), *dlg, &host_);
  // With basis 1 the tasks are held by a start constraint; basis 0, tested further down, sets
  // none.
  builder.ExposureBasis = 1;
  CBrenmoDoc plan(plan_.Context());
  plan.OnNewDocument();
  // Compared as a difference, so the test does not depend on what a new document already holds.
  const int tasksBefore = plan.GetTaskCount();
  ASSERT_TRUE(builder.BuildPlan(plan));
  ASSERT_EQ(plan.GetTaskCount(), tasksBefore + 2);
  const CTask* first = plan.FindTaskById("R1");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Description, "Risk r1");
  // Start 90 lies before the data date, so it is kept as the actual start and the constraint moves
  // up to 100. R2 starts at 105, so it has no actual start and is held at 105 itself.
  EXPECT_EQ(first->ActualStart, 90);
  EXPECT_EQ(first->ConstraintType, kConstraintMustStartOn);
  EXPECT_EQ(first->ConstraintDate, kExposureDataDate);
  EXPECT_EQ(first->Calendar, plan.FindCalendar("7 Day"));
  const CTask* second = plan.FindTaskById("R2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->ActualStart, 0);
  EXPECT_EQ(second->ConstraintDate, 105);
  EXPECT_EQ(plan.FindTaskById("R3"), nullptr);
  // Each lasts its remaining working time: the first from the data date.
  EXPECT_GT(second->RemainingDuration, 0);
  // The first has 100 to 120 left and the second 105 to 110. Only their order is checked, as the
  // exact working time depends on the calendar.
  EXPECT_GT(first->RemainingDuration, second->RemainingDuration);

  // The exposure goes in at the start and out at the end through the
  // expenses resource.
  const int exposure = plan.FindResourceById("EXPOSURE");
  const int retirement = plan.FindResourceById("RETIREMENT");
  // A missing resource would give a negative index, so both are checked before they are used to
  // fetch one.
  ASSERT_GE(exposure, 0);
  ASSERT_GE(retirement, 0);
  EXPECT_EQ(plan.GetResource(exposure)->DefaultLoading, kLoadingFront);
  EXPECT_EQ(plan.GetResource(retirement)->DefaultLoading, kLoadingBack);
  EXPECT_EQ(plan.GetResource(exposure)->Description, "Risk Exposure");
  // Their costs are rolled up from the expenses resource below them.
  const CResource* expenses = plan.GetResource(plan.FindResourceById("_EXPENSES"));
  ASSERT_NE(expenses, nullptr);
  // With a cost of zero the next two checks would hold even if nothing had been rolled up.
  ASSERT_NE(expenses->UnitCost, 0.0);
  EXPECT_DOUBLE_EQ(plan.GetResource(exposure)->UnitCost, expenses->UnitCost);
  // The minus sign makes the retirement take out at the end of a task what the exposure brought in
  // at its start.
  EXPECT_DOUBLE_EQ(plan.GetResource(retirement)->UnitCost, -expenses->UnitCost);
  const CTask& firstTask = *plan.FindTaskById("R1");
  const CAssignment* in = plan.FindTaskAssignment(firstTask, exposure);
  const CAssignment* out = plan.FindTaskAssignment(firstTask, retirement);
  ASSERT_NE(in, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_DOUBLE_EQ(in->Amount, 2500.0);
  EXPECT_EQ(in->Loading, kLoadingFront);
  EXPECT_EQ(out->Loading, kLoadingBack);
  ASSERT_GE(firstTask.ExistenceRisk, 0);
  EXPECT_FALSE(plan.GetTaskUserFieldTextByName(firstTask, "Risk Start").empty());
  int statusField = -1;
  ASSERT_TRUE(plan.GetTaskFields().FindUserFieldByName(statusField, "RiskStatus"));
  const CTaskField& status = plan.GetTaskFields().GetField(statusField);
  // Both risks in this plan are open, yet Proposed is listed too: the values are the statuses that
  // can count, not those in use.
  ASSERT_EQ(status.GetCodeValueCount(), 2);
  EXPECT_EQ(status.GetCodeValue(0), "Open");
  EXPECT_EQ(status.GetCodeValue(1), "Proposed");
  for (const char* name : {"RiskOwner", "RiskRBS", "Risk End"}) {
    int id = -1;
    // The name is added to a failure, since the loop alone would not tell which field is missing.
    EXPECT_TRUE(plan.GetTaskFields().FindUserFieldByName(id, name)) << name;
  }

  EXPECT_EQ(plan.Settings().risk.m_eRiskViewType, 3);
  EXPECT_TRUE(plan.Settings().risk.m_bNPVRiskCashFlow);
  EXPECT_EQ(plan.PlanInfo().DCFStartDate, kExposureDataDate);
  // The built plan carries its own mark of what it is, kept in its plan data.
  EXPECT_EQ(plan.GetPlanDataValue("RR2BUILTPLAN", "RR2", "PlanType", ""), "RiskExposure");
}

TEST_F(RegisterExposureTest, FromTheDataDateNoConstraintIsSet) {
  auto dlg = OpenExposureRegister();
  AddExposureRisk(*dlg, "R1", kRiskOpen, 100.0, 110, 120);
  CRiskRegisterBuildExposureDlg builder(&Doc(), *dlg, &host_);
  // The risk starts at 110, after the data date, so with basis 1 it would have been held there.
  builder.ExposureBasis = 0;
  CBrenmoDoc plan(plan_.Context());
  plan.OnNewDocument();
  ASSERT_TRUE(builder.BuildPlan(plan));
  EXPECT_EQ(plan.FindTaskById("R1")->ConstraintType, kConstraintNone);
}

TEST_F(RegisterExposureTest, TheCommandBuildsBesideTheRegistersPlanAndMarksThatPlan) {
  TempDir folder;
  auto dlg = OpenExposureRegister();
  AddExposureRisk(*dlg, "R1", kRiskOpen, 100.0, 110, 120);
  // The save gives the plan a path, from which the folder and name of the built plan are taken.
  ASSERT_TRUE(Doc().DoSave(folder.path() / "Job.plan", true));
  // Lowered after the save, so that the raised flag below can only come from the command.
  Doc().SetModifiedFlag(false);
  // Plays the user in the dialog: choose a basis, then press OK and pass its answer back to the
  // command.
  host_.exposure = [](CRiskRegisterBuildExposureDlg& builder) {
    builder.ProbabilityBasis = 1;
    return builder.OnOK();
  };
  dlg->OnCommand(35872);
  const std::filesystem::path target = folder.path() / "Job-Risk-Exposure.plan";
  EXPECT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(host_.opened, std::vector<std::filesystem::path>{target});
  EXPECT_TRUE(Doc().IsModified());
  // The default of -1 keeps a missing entry from passing as the chosen 1.
  EXPECT_EQ(TheProfile().GetProfileInt("RiskExposure", "PreOrPostProbability", -1), 1);
  EXPECT_FALSE(window_.ends.empty());

  // A second build goes over the first, closing it first.
  dlg->OnCommand(35872);
  // The list holds the target once, so the first build discarded nothing and the second closed the
  // plan that was open under that name.
  EXPECT_EQ(host_.discarded, std::vector<std::filesystem::path>{target});
  EXPECT_EQ(host_.opened.size(), 2u);
}

// The new plan's windows follow the delivered exposure workspace.
TEST_F(RegisterExposureTest, TheBuiltPlanIsLaidOutByTheExposureWorkspace) {
  TempDir folder;
  const std::filesystem::path others = folder.path() / "program" / "Others";
  std::filesystem::create_directories(others);
  // Stands in for the delivered workspace. Its content plays no part in the check, which looks
  // only at the path that was loaded.
  std::ofstream(others / "RiskExposure.wkspc") << "laid out";
  plan_.Context().m_strProgramFolder = folder.path() / "program";
  auto dlg = OpenExposureRegister();
  AddExposureRisk(*dlg, "R1", kRiskOpen, 100.0, 110, 120);
  ASSERT_TRUE(Doc().DoSave(folder.path() / "Job.plan", true));
  std::vector<std::filesystem::path> loaded;
  // Gives the built plan views that note in loaded what they are asked to load.
  host_.giveWindows = [&loaded](CBrenmoDoc& plan) {
    plan.SetPlanViews(std::make_unique<RecordingPlanViews>(loaded, DocTypeWorkspace, 0));
  };
  CRiskRegisterBuildExposureDlg builder(&Doc(), *dlg, &host_);
  ASSERT_TRUE(builder.OnOK());
  EXPECT_EQ(loaded, std::vector<std::filesystem::path>{others / "RiskExposure.wkspc"});

}

TEST_F(RegisterExposureTest, AnUnsavedPlanIsSavedFirstAndTheDialogStays) {
  auto dlg = OpenExposureRegister();
  AddExposureRisk(*dlg, "R1", kRiskOpen, 100.0, 110, 120);
  CRiskRegisterBuildExposureDlg builder(&Doc(), *dlg, &host_);
  // The risk is valid, so the checks pass and the missing file is what stops the build; false
  // keeps the dialog open.
  EXPECT_FALSE(builder.OnOK());
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_EQ(prompt_->Messages()[0].text, "You must save your plan before you can continue");
  EXPECT_TRUE(host_.opened.empty());
}

}  // namespace
}  // namespace quel
