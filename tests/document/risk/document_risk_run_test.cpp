// The document around a risk run: the checks of the risk inputs, the run
// lists and the preparation of the risks, and the tasks chosen for the
// sensitivity figures.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/string_ids.h"
#include "model/records/link_record.h"
#include "model/resources/plan_resources.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/run/checks/prerun_checks.h"
#include "risk/run/risk_progress.h"
#include "risk/run/risk_progress_hosts.h"
#include "risk/run/checks/risk_warning_mask.h"
#include "risk/run/run_preparation.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"

namespace quel {

namespace {

// Builds small plans with known risks and follows them through what the document does around a
// risk run. CheckRiskInputs sorts its findings into errors, which stop a run, and warnings, which
// do not. PrepareRiskRun then fills the run lists, resolves inputs tied to one another and settles
// the correlations, and can be cancelled by the planner's answer. The last group marks which tasks
// take part in the sensitivity figures. Tasks and risks are reached by index, so the order in
// which a test adds them matters.
const std::string kMostLikelyDuration = "Most likely value is not the same as the remaining duration.";
// The same text is expected when the duration lies above the range, in spite of the name.
const std::string kBelowDuration = "The remaining duration is outside the range of the distribution.";

// The expected text has to match to the character: lines are parted by "\r\n" and none follows the
// message. The task is given as "ID - description".
std::string DurationWarning(const std::string& task, const std::string& message) {
  return "Warning!\r\nTask: " + task + "\r\nDuration distribution:\r\n" + message;
}

class DocumentRiskRun : public ::testing::Test {
 protected:
  int Add(const std::string& id, const std::string& description = "", int remaining = 10, int type = kTaskNormal) {
    return AppendTestTask(*doc, id, remaining, type, description);
  }
  bool Link(int from, int to, int kind = kLinkFinishToStart) { return doc->AddLink(from, to, 0, kind, false); }
  CTask& Task(int index) { return *doc->GetTask(index); }
  // Takes an index of the risk list, not of the task list. The two agree only where a test adds
  // one risk to each task in turn.
  CRisk& Risk(int index) { return *doc->GetRisk(index); }
  // A duration risk of the type with minimum, most likely and maximum.
  CRisk& DurationRisk(int task, int type, double minimum, double mostLikely, double maximum) {
    return AddDurationRisk(*doc, task, type, minimum, mostLikely, maximum);
  }
  int Assign(int task, double amount) { return AssignNewResource(*doc, task, amount, "Crew"); }
  // Writes all the warning switches at once, in contrast to SetRiskWarning, which changes one.
  // Mask 15 sets the lowest four bits and 0 clears every bit.
  void SetMask(int mask) { doc->Settings().risk.m_nRiskWarnings = mask; }

  // Must stand before the plan: the plan is made from this context, and members are built in order
  // and destroyed in reverse.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> doc = context.MakeNewPlan();
};

// ---- Checks before a run ------------------------------------------------------------

TEST_F(DocumentRiskRun, ATriangleAboveTheRemainingDurationWarnsTwice) {
  // A remaining duration of 4 is neither the most likely 10 nor inside 5 to 20, so one input gives
  // two warnings, the one about the most likely value first.
  DurationRisk(Add("A1000", "Design", 4), kRiskTypeTriangle, 5, 10, 20);
  const RiskInputCheckResult result = doc->CheckRiskInputs();
  EXPECT_TRUE(result.CanRun());
  EXPECT_TRUE(result.errors.empty());
  EXPECT_EQ(result.warnings, (std::vector<std::string>{DurationWarning("A1000 - Design", kMostLikelyDuration),
                                                       DurationWarning("A1000 - Design", kBelowDuration)}));
  // Findings are only returned; the check asks the planner nothing when there is an input to run.
  EXPECT_TRUE(context.Prompt().Shown().empty());
}

TEST_F(DocumentRiskRun, ANormalBelowTheRemainingDurationWarnsAboveTheRange) {
  // The three values do not matter for a normal distribution, which takes its mean and standard
  // deviation from the lines below.
  CRisk& risk = DurationRisk(Add("A1000", "Design", 14), kRiskTypeNormal, 0, 0, 0);
  risk.SetParam(kRiskParamMean, 10);
  risk.SetParam(kRiskParamStdDeviation, 1);
  // The range is taken as three standard deviations to either side, 7 to 13, so 14 is just
  // outside. A normal has no most likely value to compare, which leaves a single warning.
  EXPECT_EQ(doc->CheckRiskInputs().warnings,
            std::vector<std::string>{DurationWarning("A1000 - Design", kBelowDuration)});  // 2076 reads as 2073
  // 10 + 3 = 13 covers a duration of 13.
  Task(0).RemainingDuration = 13;
  EXPECT_TRUE(doc->CheckRiskInputs().warnings.empty());
}

TEST_F(DocumentRiskRun, TrigenAndLognormalRangesAreWorkedOutByTheCheckItself) {
  // No run has prepared these inputs: the check derives each range from the
  // record (Trigen 60 / 100 / 140 at 10 % and 90 %: 28 .. 172 whole periods;
  // Lognormal mean 20, deviation 10: 1 .. 304).
  struct DerivedRangeCheck {
    int type;
    int remaining;
    std::vector<std::string> expected;
  };
  const std::string mostLikely = DurationWarning("A - Dig", kMostLikelyDuration);
  const std::string outside = DurationWarning("A - Dig", kBelowDuration);
  // The durations are placed at the edges: 30 is below the entered 60 yet inside 28 to 172, while
  // 27 and 173 miss the range by one. The lognormal cases expect no warning about a most likely
  // value.
  const std::vector<DerivedRangeCheck> cases{
      {kRiskTypeTrigen, 30, {mostLikely}},  // below Min, inside the derived range
      {kRiskTypeTrigen, 27, {mostLikely, outside}},
      {kRiskTypeTrigen, 172, {mostLikely}},
      {kRiskTypeTrigen, 173, {mostLikely, outside}},
      {kRiskTypeLognormal, 250, {}},
      {kRiskTypeLognormal, 400, {outside}},
  };
  const int task = Add("A", "Dig");
  CRisk& risk = DurationRisk(task, kRiskTypeTrigen, 60, 100, 140);
  // One record holds the parameters of both types side by side, so the loop can switch between
  // them by changing only the type.
  risk.SetParam(kRiskParamMean, 20);
  risk.SetParam(kRiskParamStdDeviation, 10);
  for (const DerivedRangeCheck& c : cases) {
    risk.m_nType = c.type;
    Task(task).RemainingDuration = c.remaining;
    EXPECT_EQ(doc->CheckRiskInputs().warnings, c.expected) << c.type << " " << c.remaining;
  }
}

TEST_F(DocumentRiskRun, SwitchedOffWarningsAreNotListed) {
  struct Case {
    int off;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {0, {DurationWarning("A - Pour", kMostLikelyDuration), DurationWarning("A - Pour", kBelowDuration)}},
      {kRiskWarningMostLikelyNotSame, {DurationWarning("A - Pour", kBelowDuration)}},
      {kRiskWarningOutOfRange, {DurationWarning("A - Pour", kMostLikelyDuration)}},
      {kRiskWarningTaskComplete, {DurationWarning("A - Pour", kMostLikelyDuration), DurationWarning("A - Pour", kBelowDuration)}},
  };
  DurationRisk(Add("A", "Pour", 4), kRiskTypeTriangle, 5, 10, 20);
  for (const Case& c : cases) {
    // The switches are kept in the plan's settings, so they are set afresh for each case;
    // otherwise one switched off earlier would stay off.
    SetMask(15);
    if (c.off != 0) doc->SetRiskWarning(c.off, false);
    EXPECT_EQ(doc->CheckRiskInputs().warnings, c.expected) << c.off;
  }
}

TEST_F(DocumentRiskRun, ADurationRiskOnAMilestoneIsNamedAndNotApplied) {
  const int gate = Add("M1", "Gate", 0, kTaskStartMilestone);
  DurationRisk(gate, kRiskTypeTriangle, 5, 10, 20);
  const std::string expected =
      "Warning!\r\nTask: M1 - Gate\r\nDuration risk assigned to a Milestone task. The risk will be ignored.";
  EXPECT_EQ(doc->CheckRiskInputs().warnings, std::vector<std::string>{expected});
  // The milestone warning is governed by the switch for completed tasks.
  doc->SetRiskWarning(kRiskWarningTaskComplete, false);
  EXPECT_TRUE(doc->CheckRiskInputs().warnings.empty());

  ASSERT_EQ(doc->PrepareRiskRun(nullptr), 1);
  EXPECT_TRUE(doc->GetRiskRunLists().durationTasks.empty());
  // The risk remains in the plan's risk list, but the run finds nothing at its position and so
  // leaves the milestone alone.
  EXPECT_EQ(doc->GetRiskRunLists().GetPositionedRisk(Task(gate).DurationRisk), nullptr);
}

TEST_F(DocumentRiskRun, ACompletedTaskIsAlwaysReported) {
  const int done = Add("A", "Dig", 10);
  Task(done).ActualFinish = 40;
  // The most likely value equals the remaining duration of 10, so no other warning can join the
  // expected one.
  DurationRisk(done, kRiskTypeTriangle, 5, 10, 20);
  const std::string expected =
      "Warning!\r\nTask: A - Dig\r\nDuration risk assigned to a completed task. The risk will be ignored.";
  // Unlike the milestone warning, this one comes even with every switch off.
  for (int mask : {15, 0}) {
    SetMask(mask);
    EXPECT_EQ(doc->CheckRiskInputs().warnings, std::vector<std::string>{expected}) << mask;
  }
}

TEST_F(DocumentRiskRun, AnIgnoredTaskGivesNoWarningsButItsErrorsStay) {
  const int task = Add("A", "Dig", 4);
  Task(task).IgnoreTask = true;
  CRisk& risk = DurationRisk(task, kRiskTypeTriangle, 5, 10, 20);
  EXPECT_TRUE(doc->CheckRiskInputs().warnings.empty());
  // A most likely value of 3 lies below the minimum of 5 and makes the distribution invalid. That
  // is an error and is reported although the task is ignored.
  risk.SetParam(kRiskParamMostLikely, 3);
  const RiskInputCheckResult result = doc->CheckRiskInputs();
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(result.errors.size(), 1u);
}

// A large plan's inputs are checked on several threads: the errors and
// warnings still come in list order, one input's together.
TEST_F(DocumentRiskRun, ALargePlansInputsAreListedInTheirOrder) {
  std::vector<std::string> errorTasks;
  std::vector<std::string> warnings;
  for (int t = 0; t < 7000; ++t) {
    const std::string id = Format("T%04d", t);
    // Task 0 is a multiple of both 97 and 89 and belongs to this branch. The next common multiple
    // is 8633, beyond the 7000 tasks, so no other task depends on the order of the two tests.
    if (t % 97 == 0) {
      DurationRisk(Add(id, "Fill", 5), kRiskTypeTriangle, 5, 3, 8);
      errorTasks.push_back("Task: " + id + " - Fill\r\n");
      // The remaining duration of 5 is the minimum itself and still in range, so the invalid input
      // adds one warning next to its error.
      warnings.push_back(DurationWarning(id + " - Fill", kMostLikelyDuration));
    } else if (t % 89 == 0) {
      DurationRisk(Add(id, "Dig", 4), kRiskTypeTriangle, 5, 10, 20);
      warnings.push_back(DurationWarning(id + " - Dig", kMostLikelyDuration));
      warnings.push_back(DurationWarning(id + " - Dig", kBelowDuration));
    } else {
      DurationRisk(Add(id, "Roll", 10), kRiskTypeTriangle, 5, 10, 20);
    }
  }
  const RiskInputCheckResult result = doc->CheckRiskInputs();
  EXPECT_TRUE(result.anyOn);
  // The 73 invalid inputs give one warning each and the 78 others two, 229 in all. They are
  // compared as a whole, so one out of place fails the test.
  EXPECT_EQ(result.warnings, warnings);
  // The loop reads both lists by the same index, so their lengths must agree first.
  ASSERT_EQ(result.errors.size(), errorTasks.size());
  for (std::size_t e = 0; e < errorTasks.size(); ++e) {
    EXPECT_NE(result.errors[e].find(errorTasks[e]), std::string::npos) << result.errors[e];
  }
}

TEST_F(DocumentRiskRun, OneInvalidInputStopsTheRunAndListsErrorsFirst) {
  DurationRisk(Add("A", "Dig", 4), kRiskTypeTriangle, 5, 10, 20);
  DurationRisk(Add("B", "Fill", 5), kRiskTypeTriangle, 5, 3, 8);
  // The most likely value equals the remaining duration, so this input must not appear in either
  // list.
  DurationRisk(Add("C", "Roll", 10), kRiskTypeTriangle, 5, 10, 20);
  const RiskInputCheckResult result = doc->CheckRiskInputs();
  EXPECT_FALSE(result.CanRun());
  ASSERT_EQ(result.errors.size(), 1u);
  EXPECT_EQ(result.errors[0],
            "Error:\r\nTask: B - Fill\r\nProblem with duration distribution values:-\r\nMinimum greater than most "
            "likely!");
  // B's own warning (most likely 3 is not 5) follows A's in list order.
  const std::vector<std::string> shown = result.ListToShow();
  // One error, two warnings for A and one for B. The error comes first although its input is
  // second in the plan.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], result.errors[0]);
  EXPECT_EQ(shown[1], DurationWarning("A - Dig", kMostLikelyDuration));
  EXPECT_EQ(shown[3], DurationWarning("B - Fill", kMostLikelyDuration));
}

TEST_F(DocumentRiskRun, NoInputSwitchedOnTellsThePlannerEvenWhenInputsAreInvalid) {
  // The values are as invalid as those of an input that gives an error elsewhere; being switched
  // off keeps them out of the list.
  DurationRisk(Add("A", "Dig", 4), kRiskTypeTriangle, 5, 3, 8).m_bRiskOn = 0;
  const RiskInputCheckResult result = doc->CheckRiskInputs();
  EXPECT_FALSE(result.anyOn);
  EXPECT_FALSE(result.CanRun());
  EXPECT_TRUE(result.ListToShow().empty());
  // This case is told to the planner directly by the check, since the returned list is empty and
  // would show nothing.
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].text, LoadResString(kStrNoUncertainty));
  EXPECT_EQ(context.Prompt().Shown()[0].text.rfind("It is not possible to run the risk analysis", 0), 0u);
}

TEST_F(DocumentRiskRun, AssignmentQuantitiesCompareWithinATolerance) {
  const int task = Add("A", "Dig", 10);
  const int assignment = Assign(task, 2.0);
  ASSERT_EQ(doc->AddQuickAssignmentRisk("A", assignment), 1);
  CRisk& risk = Risk(doc->GetAssignment(assignment)->Risk);
  risk.SetParam(kRiskParamMin, 1);
  risk.SetParam(kRiskParamMax, 3);
  // Differs from the assigned 2 by 0.00005 and passes, while 0.0002 below does not, so the
  // tolerance lies between the two.
  risk.SetParam(kRiskParamMostLikely, 2.00005);
  EXPECT_TRUE(doc->CheckRiskInputs().warnings.empty());
  risk.SetParam(kRiskParamMostLikely, 2.0002);
  // The helper chooses the resource's ID, so it is read back from the plan instead of being
  // written into the expected text.
  const std::string resource = doc->GetResource(doc->GetAssignment(assignment)->Resource)->ID + " - Crew";
  EXPECT_EQ(doc->CheckRiskInputs().warnings,
            std::vector<std::string>{"Warning!\r\nTask: A - Dig\r\nResource Assignment: " + resource +
                                     "\r\nMost likely value not the same as the assigned resource units."});
}

TEST_F(DocumentRiskRun, ASymmetricalModifiedBetaPertWithAShapeIsNamed) {
  // The most likely value 10 lies midway between 5 and 15 and equals the remaining duration, so
  // the shape is the only thing left to warn about.
  CRisk& risk = DurationRisk(Add("A", "Dig", 10), kRiskTypeModifiedBetaPert, 5, 10, 15);
  risk.SetParam(kRiskParamShape, 2);
  const std::string expected =
      "Warning!\r\nTask: A - Dig\r\nBeta Pert distribution is symmetrical so Shape value entered is ignored.";
  EXPECT_EQ(doc->CheckRiskInputs().warnings, std::vector<std::string>{expected});
  doc->SetRiskWarning(kRiskWarningPertShape, false);
  EXPECT_TRUE(doc->CheckRiskInputs().warnings.empty());
  doc->SetRiskWarning(kRiskWarningPertShape, true);
  // A shape of 4 is the usual one of a BetaPert and brings no warning even when the distribution
  // is symmetrical.
  risk.SetParam(kRiskParamShape, 4);
  EXPECT_TRUE(doc->CheckRiskInputs().warnings.empty());
  risk.SetParam(kRiskParamShape, 2);
  // With 5, 10 and 16 the most likely value is off the middle, so the shape has an effect and the
  // warning is not due.
  risk.SetParam(kRiskParamMax, 16);
  EXPECT_TRUE(doc->CheckRiskInputs().warnings.empty());
}

// ---- Run lists and preparation ----------------------------------------------------------

TEST_F(DocumentRiskRun, RunListsHoldExactlyTheSwitchedOnRisksElements) {
  const int a = Add("A");
  const int off = Add("OFF");
  const int summary = Add("S", "", 10, kTaskSummary);
  const int done = Add("DONE");
  const int b = Add("B");
  Task(done).ActualFinish = 30;
  // B's risk is added before A's on purpose: the run list is expected in task order, not in the
  // order of the risk list.
  DurationRisk(b, kRiskTypeTriangle, 5, 10, 20);
  DurationRisk(a, kRiskTypeTriangle, 5, 10, 20);
  DurationRisk(off, kRiskTypeTriangle, 5, 10, 20).m_bRiskOn = 0;
  DurationRisk(summary, kRiskTypeTriangle, 5, 10, 20);
  DurationRisk(done, kRiskTypeTriangle, 5, 10, 20);
  // The percentage lag makes the link's successor, B, an entry of the lag list. The plain link
  // below adds none.
  ASSERT_TRUE(doc->AddLink(a, b, 0, kLinkFinishToStart, false, kLagAsPercent, 50.0));
  ASSERT_TRUE(Link(off, done));

  const int first = Assign(a, 2.0);
  const int second = Assign(b, 3.0);
  const int third = Assign(b, 4.0);
  // The assignment risks are also added out of order, so the expected list shows that it follows
  // the assignments.
  ASSERT_EQ(doc->AddQuickAssignmentRisk("B", third), 1);
  ASSERT_EQ(doc->AddQuickAssignmentRisk("A", first), 1);
  ASSERT_EQ(doc->AddQuickAssignmentRisk("B", second), 1);
  Risk(doc->GetAssignment(second)->Risk).m_bRiskOn = 0;

  const int crew = doc->GetAssignment(first)->Resource;
  const int worker = doc->GetAssignment(second)->Resource;
  doc->GetResource(crew)->SubResources.push_back({worker, 0, 2.0, kSubResourceConstant, 0});
  doc->GetResource(crew)->SubResources.push_back({worker, 0, 3.0, kSubResourceConstant, 0});
  // The second argument is the place within the crew's sub-resources, so only the second of the
  // two gets a risk.
  ASSERT_EQ(doc->AddQuickResourceRisk(crew, 1), 1);

  // The pointers taken here are compared after more risks have been added, so the risk list has to
  // keep a risk at its address while it grows.
  CRisk* existenceOff = doc->AddExistenceRisk(off);
  existenceOff->m_bRiskOn = 0;
  CRisk* branch = doc->AddBranchRisk(a);
  CRisk* links = doc->AddLinkRisk(b);
  // Asks for the risk of calendar 0 and has it made if there is none yet.
  CRisk* calendar = doc->GetCalendarRisk(0, true);
  CRisk* existence = doc->AddExistenceRisk(a);
  CRisk* linksOff = doc->AddLinkRisk(done);
  linksOff->m_bRiskOn = 0;

  ASSERT_EQ(doc->PrepareRiskRun(nullptr), 1);
  // A reference to the document's own lists, so the checks after the release and after the second
  // preparation look at the same object.
  const RiskRunLists& lists = doc->GetRiskRunLists();
  // The table has a place for every risk of the plan, including those that are switched off, so a
  // risk's index can be used directly.
  EXPECT_EQ(lists.GetPositionCount(), doc->GetRiskList().GetCount());
  EXPECT_EQ(lists.durationTasks, (std::vector<int>{a, b}));
  EXPECT_EQ(lists.percentLagTasks, (std::vector<int>{b}));
  EXPECT_EQ(lists.riskAssignments, (std::vector<int>{first, third}));
  ASSERT_EQ(lists.riskSubResources.size(), 1u);
  EXPECT_EQ(lists.riskSubResources[0], (RiskSubResourceEntry{crew, 1}));
  EXPECT_EQ(lists.linkRisks, std::vector<CRisk*>{links});
  EXPECT_EQ(lists.branchRisks, std::vector<CRisk*>{branch});
  EXPECT_EQ(lists.calendarRisks, std::vector<CRisk*>{calendar});
  EXPECT_EQ(lists.existenceRisks, std::vector<CRisk*>{existence});

  // The position table reaches each listed element's risk by its index.
  EXPECT_EQ(lists.GetPositionedRisk(Task(a).DurationRisk), &Risk(Task(a).DurationRisk));
  EXPECT_EQ(lists.GetPositionedRisk(doc->GetAssignment(third)->Risk), &Risk(doc->GetAssignment(third)->Risk));
  EXPECT_EQ(lists.GetPositionedRisk(doc->GetResource(crew)->SubResources[1].Code),
            &Risk(doc->GetResource(crew)->SubResources[1].Code));
  // A task that is switched off, a summary or completed has its duration risk left empty in the
  // table, which is how the run passes over it.
  EXPECT_EQ(lists.GetPositionedRisk(Task(off).DurationRisk), nullptr);
  EXPECT_EQ(lists.GetPositionedRisk(Task(summary).DurationRisk), nullptr);
  EXPECT_EQ(lists.GetPositionedRisk(Task(done).DurationRisk), nullptr);
  EXPECT_EQ(lists.GetPositionedRisk(doc->GetAssignment(second)->Risk), nullptr);
  // A switched-off existence risk is still recorded.
  EXPECT_EQ(lists.GetPositionedRisk(Task(off).ExistenceRisk), existenceOff);
  EXPECT_EQ(lists.GetPositionedRisk(Task(a).ExistenceRisk), existence);
  // An index below zero or past the end gives null and does not read outside the table.
  EXPECT_EQ(lists.GetPositionedRisk(-1), nullptr);
  EXPECT_EQ(lists.GetPositionedRisk(doc->GetRiskList().GetCount()), nullptr);
  // Every switched-on duration input has its sampling table.
  EXPECT_GT(lists.inputs.At(Task(a).DurationRisk).GetSamplingTable().bins, 0);

  doc->ReleaseRiskRunLists();
  EXPECT_EQ(lists.inputs.GetCount(), 0);
  EXPECT_TRUE(lists.durationTasks.empty());
  EXPECT_TRUE(lists.riskSubResources.empty());
  EXPECT_TRUE(lists.existenceRisks.empty());
  // The same lookup gave the existence risk before; after the release the table must not hand out
  // old pointers.
  EXPECT_EQ(lists.GetPositionedRisk(Task(a).ExistenceRisk), nullptr);

  // A second preparation builds the same lists again, not on top of the first.
  ASSERT_EQ(doc->PrepareRiskRun(nullptr), 1);
  EXPECT_EQ(lists.durationTasks, (std::vector<int>{a, b}));
  EXPECT_EQ(lists.existenceRisks, std::vector<CRisk*>{existence});
}

TEST_F(DocumentRiskRun, ASameAsExistenceRiskTakesItsRootsPercent) {
  const int root = Add("ROOT");
  const int middle = Add("MID");
  const int leaf = Add("LEAF");
  doc->AddExistenceRisk(root)->m_lstTaskExist[0].m_dProbability = 40;
  // A value of its own, which must give way to the 40 of the root.
  doc->AddExistenceRisk(middle)->m_lstTaskExist[0].m_dProbability = 90;
  CRisk* last = doc->AddExistenceRisk(leaf);
  // Leaves the last risk with no entry at all, so the preparation cannot just overwrite a percent.
  last->m_lstTaskExist.clear();
  ASSERT_TRUE(doc->GetRiskList().SetSameAsParent(Task(middle).ExistenceRisk, Task(root).ExistenceRisk));
  // The first argument follows the second. LEAF follows MID and MID follows ROOT, so the 40 has to
  // travel two steps.
  ASSERT_TRUE(doc->GetRiskList().SetSameAsParent(Task(leaf).ExistenceRisk, Task(middle).ExistenceRisk));

  HeadlessRiskProgressHost host;
  CRiskCancel progress(host, false);
  ASSERT_EQ(doc->PrepareRiskRun(&progress), 1);
  // The text of the last stage is still there, as nothing replaces it when the preparation ends.
  EXPECT_EQ(progress.GetText(), "Initializing correlation...");

  const CRisk& mid = Risk(Task(middle).ExistenceRisk);
  ASSERT_EQ(mid.m_lstTaskExist.size(), 1u);
  // Only the percent is taken over; the entry still names the input's own task.
  EXPECT_EQ(mid.m_lstTaskExist[0].m_nTask, middle);
  EXPECT_EQ(mid.m_lstTaskExist[0].m_dProbability, 40);
  // A following input gets coefficient 1 while the root keeps 0, which tells the two apart.
  EXPECT_EQ(mid.m_dCorrelCoef, 1.0);
  // An input without an entry gets one rather than being left out.
  ASSERT_EQ(last->m_lstTaskExist.size(), 1u);
  EXPECT_EQ(last->m_lstTaskExist[0].m_nTask, leaf);
  EXPECT_EQ(last->m_lstTaskExist[0].m_dProbability, 40);
  EXPECT_EQ(Risk(Task(root).ExistenceRisk).m_lstTaskExist[0].m_dProbability, 40);
  EXPECT_EQ(Risk(Task(root).ExistenceRisk).m_dCorrelCoef, 0.0);
  EXPECT_EQ(doc->GetRiskList().GetSameAsDepth(Task(leaf).ExistenceRisk), 2);
}

// Three inputs whose pairwise coefficients cannot all hold: the repair moves
// them far enough for the planner to be asked.
class InconsistentCorrelations : public DocumentRiskRun {
 protected:
  void SetUp() override {
    // One risk per task in a fresh plan, so risk indexes 0, 1 and 2 stand for A, B and C.
    for (const char* id : {"A", "B", "C"}) DurationRisk(Add(id), kRiskTypeTriangle, 5, 10, 20);
    SetCorrelation(Risk(0), Risk(1), 0.9);
    SetCorrelation(Risk(1), Risk(2), 0.9);
    // With 0.9 from A to B and from B to C, the coefficient from A to C cannot fall below 2 * 0.81
    // - 1 = 0.62, so -0.9 is impossible.
    SetCorrelation(Risk(0), Risk(2), -0.9);
    doc->Settings().risk.m_nRiskIterations = 50;
    // Building the plan would otherwise count as a change, and the tests read this flag to see
    // what the preparation itself altered.
    doc->SetModifiedFlag(false);
  }
};

TEST_F(InconsistentCorrelations, CancelStopsTheRun) {
  // The answer is scripted before the call because the question comes up in the middle of the
  // preparation.
  context.Prompt().Script(PromptResult::Cancel);
  EXPECT_EQ(doc->PrepareRiskRun(nullptr), 0);
  ASSERT_EQ(context.Prompt().Shown().size(), 1u);
  EXPECT_EQ(context.Prompt().Shown()[0].caption, "Inconsistent Correlations");
  EXPECT_NE(context.Prompt().Shown()[0].text.find("A -"), std::string::npos);
  EXPECT_FALSE(doc->IsModified());
  // No sampled values are left behind by a preparation that was cancelled.
  EXPECT_FALSE(Risk(0).m_bPreDrawn);
}

TEST_F(InconsistentCorrelations, AdjustingPermanentlyMarksThePlanModified) {
  context.Prompt().Script(PromptResult::No);
  EXPECT_EQ(doc->PrepareRiskRun(nullptr), 1);
  EXPECT_TRUE(doc->IsModified());
  // Find is dereferenced on the next line, so the entry must be known to exist.
  ASSERT_TRUE(Risk(0).m_mapCorrelations.Contains(Risk(2).m_strKey));
  // The answer No writes the repaired coefficient back into the plan, which is why the plan counts
  // as modified.
  EXPECT_NE(*Risk(0).m_mapCorrelations.Find(Risk(2).m_strKey), -0.9);
  EXPECT_TRUE(Risk(0).m_bPreDrawn);
  // One value is drawn ahead for each of the 50 iterations.
  EXPECT_EQ(Risk(0).m_vecPreDrawn.size(), 50u);
}

TEST_F(InconsistentCorrelations, IgnoredCorrelationAsksNothing) {
  doc->Settings().risk.m_bIgnoreCorrelation = true;
  // No answer is scripted: the same coefficients pass without a question because correlation is
  // not looked at.
  EXPECT_EQ(doc->PrepareRiskRun(nullptr), 1);
  EXPECT_TRUE(context.Prompt().Shown().empty());
  EXPECT_FALSE(Risk(0).m_bPreDrawn);
}

// ---- Tasks of the sensitivity figures ------------------------------------------------------

// P1 -> P2 -> T (FS), S -SS-> T, H (hammock) -> T, X -> H, T -> U, Q -> R;
// summary G over K, and K over L (two levels).
class SensitivityScope : public DocumentRiskRun {
 protected:
  void SetUp() override {
    for (const char* id : {"P1", "P2", "T", "S", "X", "U", "Q", "R", "G", "K", "L"}) Add(id);
    // Added last, so H closes the list of all tasks below although it comes before T in the
    // network.
    Add("H", "", 10, kTaskHammock);
    ASSERT_TRUE(Link(Id("P1"), Id("P2")));
    ASSERT_TRUE(Link(Id("P2"), Id("T")));
    ASSERT_TRUE(Link(Id("S"), Id("T"), kLinkStartToStart));
    ASSERT_TRUE(Link(Id("X"), Id("H")));
    ASSERT_TRUE(Link(Id("H"), Id("T")));
    ASSERT_TRUE(Link(Id("T"), Id("U")));
    ASSERT_TRUE(Link(Id("Q"), Id("R")));
    ASSERT_TRUE(doc->AddParentChildLinks(Id("G"), Id("K")));
    ASSERT_TRUE(doc->AddParentChildLinks(Id("K"), Id("L")));
  }
  int Id(const std::string& id) const { return doc->GetTaskIndexById(id); }
  // The IDs come in task order, whatever order a walk reached them in, so the expected texts do
  // not depend on how the network is walked. Mark 1 belongs to the duration figures and mark 2 to
  // the cost figures.
  std::string Marked(int mark) const {
    std::string ids;
    for (int t = 0; t < doc->GetTaskCount(); ++t)
      if (doc->GetSensitivityMark(t, mark) != 0) ids += (ids.empty() ? "" : ",") + doc->GetTask(t)->ID;
    return ids;
  }
  // Scope 0 takes all tasks, 1 the reference task with its logical predecessors, and 2 the
  // reference task with its children. The scopes are stored in the settings and the reference
  // tasks in the file companion.
  void SetScopes(int duration, const std::string& durationTask, int cost, const std::string& costTask) {
    doc->Settings().risk.m_eSensCalcTasksForDur = duration;
    doc->Settings().risk.m_nSensitivityAgainstCost = cost;
    doc->GetFileCompanion().values.durationMeasure = durationTask;
    doc->GetFileCompanion().values.costMeasure = costTask;
  }
  const std::string kAll = "P1,P2,T,S,X,U,Q,R,G,K,L,H";
};

TEST_F(SensitivityScope, LogicalPredecessorsStopAtHammocks) {
  SetScopes(1, "T", 0, "");
  doc->MarkSensitivityTasks();
  // S counts although its link runs from start to start. H is passed over, and X, which leads to T
  // only through H, is not reached either.
  EXPECT_EQ(Marked(1), "P1,P2,T,S");
  EXPECT_EQ(Marked(2), kAll);
  EXPECT_EQ(doc->Settings().risk.m_eSensCalcTasksForDur, 1);
}

TEST_F(SensitivityScope, ChildTasksAtEveryLevel) {
  SetScopes(0, "T", 2, "G");
  doc->MarkSensitivityTasks();
  EXPECT_EQ(Marked(1), kAll);
  EXPECT_EQ(Marked(2), "G,K,L");
  SetScopes(2, "K", 1, "U");
  doc->MarkSensitivityTasks();
  // Starting from K takes in the level below but not its parent G, and G's mark from the earlier
  // call does not matter here.
  EXPECT_EQ(Marked(1), "K,L");
  // The walk back from U goes through T and stops at the hammock there in the same way.
  EXPECT_EQ(Marked(2), "P1,P2,T,S,U");
}

TEST_F(SensitivityScope, AnEmptyOrUnknownReferenceGivesAllTasksAndResetsTheScope) {
  struct Case {
    std::string durationTask;
    std::string costTask;
  };
  // The plan has a task "T" but none called "t": task IDs are compared with their case, unlike the
  // resource names of the percentile reads.
  for (const Case& c : {Case{"", "nope"}, Case{"t", ""}}) {
    SetScopes(1, c.durationTask, 2, c.costTask);
    doc->MarkSensitivityTasks();
    EXPECT_EQ(Marked(1), kAll) << c.durationTask;
    EXPECT_EQ(Marked(2), kAll) << c.costTask;
    // Both scopes are written back as 0, so the settings agree with the tasks that were really
    // marked.
    EXPECT_EQ(doc->Settings().risk.m_eSensCalcTasksForDur, 0);
    EXPECT_EQ(doc->Settings().risk.m_nSensitivityAgainstCost, 0);
  }
}

TEST_F(SensitivityScope, MarkingAgainClearsTheOldMarks) {
  // Starts from a state with every task marked, so a mark that was not cleared would show in the
  // shorter lists.
  doc->MarkAllSensitivityTasks();
  EXPECT_EQ(Marked(1), kAll);
  EXPECT_EQ(Marked(2), kAll);
  SetScopes(1, "P2", 1, "R");
  doc->MarkSensitivityTasks();
  EXPECT_EQ(Marked(1), "P1,P2");
  EXPECT_EQ(Marked(2), "Q,R");
}

TEST_F(SensitivityScope, WalksOnTheirOwnAndTheScratchMark) {
  doc->MarkLogicalSuccessors(Id("P1"), 1, true);
  // The walk forward ends at U and does not touch S, H or X, which only lead into T.
  EXPECT_EQ(Marked(1), "P1,P2,T,U");
  // Without clearing, a marked task stops the walk: nothing new below P2.
  doc->SetSensitivityMark(Id("S"), 1, 0);
  doc->MarkLogicalPredecessors(Id("T"), 1, false);
  // T is still marked from the walk forward, so the walk back ends at once and S is not added.
  EXPECT_EQ(Marked(1), "P1,P2,T,U");
  doc->MarkLogicalPredecessors(Id("T"), 1, true);
  // Clearing first removes U and lets the walk run past T to S.
  EXPECT_EQ(Marked(1), "P1,P2,T,S");
  doc->MarkChildTasks(Id("G"), 2, true);
  // Mark 2 is kept apart from mark 1, so clearing it leaves the other result alone.
  EXPECT_EQ(Marked(2), "G,K,L");

  EXPECT_EQ(doc->SetSensitivityMark(Id("Q"), 1, 7), doc->GetTask(Id("Q")));
  // The value is stored as given and not reduced to 0 or 1.
  EXPECT_EQ(doc->GetSensitivityMark(Id("Q"), 1), 7);
  // There is no mark 3: the task is returned all the same, nothing is stored, and reading it gives
  // 0. A null result means only that the task index is out of range.
  EXPECT_EQ(doc->SetSensitivityMark(Id("Q"), 3, 1), doc->GetTask(Id("Q")));
  EXPECT_EQ(doc->GetSensitivityMark(Id("Q"), 3), 0);
  EXPECT_EQ(doc->SetSensitivityMark(-1, 1, 1), nullptr);
  EXPECT_EQ(doc->SetSensitivityMark(doc->GetTaskCount(), 1, 1), nullptr);
  EXPECT_EQ(doc->GetSensitivityMark(doc->GetTaskCount(), 1), 0);
  doc->MarkLogicalPredecessors(doc->GetTaskCount() + 5, 1, false);  // nothing, no failure
}

}  // namespace

}  // namespace quel
