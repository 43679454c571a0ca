// The document's risk list: quick risks and the structural risks, deleting
// risks and tasks with the renumbering of every held position, and the
// warning mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "document/risk/document_risk_plan.h"
#include "model/dates/plan_dates.h"
#include "model/records/link_record.h"
#include "model/resources/plan_resources.h"
#include "model/resources/sub_resource_profiles.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/inputs/quick_risk_values.h"
#include "risk/risk.h"
#include "risk/texts/risk_descriptions.h"
#include "risk/run/checks/risk_warning_mask.h"
#include "tests/document/document_test_context.h"
#include "tests/document/risk/risk_plan_helpers.h"

namespace quel {

namespace {

// The defaulted comparison is exact, with no tolerance, so each expected value must be the very
// double the document calculates. Being an aggregate it can be written in braces, in the order
// minimum, most likely, maximum.
struct Triple {
  double minimum;
  double mostLikely;
  double maximum;
  bool operator==(const Triple&) const = default;
};

// Leaves out the mean, which is a parameter of its own; a test that cares about it reads
// kRiskParamMean separately.
Triple ValuesOf(const CRisk& risk) {
  return {risk.Param(kRiskParamMin), risk.Param(kRiskParamMostLikely), risk.Param(kRiskParamMax)};
}

// gtest builds a new fixture for each test, so every test starts with its own context, profile
// settings and new plan, and task and risk positions count from 0 again.
class DocumentRisks : public ::testing::Test {
 protected:
  // Returns the position of the new task, which the tests use directly as task index. It holds
  // only until a task is deleted or inserted before it.
  int Add(const std::string& id, int remaining = 10, int type = kTaskNormal) {
    return AppendTestTask(*doc, id, remaining, type);
  }
  bool Link(int from, int to, int kind = kLinkFinishToStart) { return doc->AddLink(from, to, 0, kind, false); }
  // The pointer is dereferenced unchecked, so the index must name an existing task. The same goes
  // for Risk below: a task field of -1 means no risk and must not be passed on, which is why
  // several tests assert the field or the return value first.
  CTask& Task(int index) { return *doc->GetTask(index); }
  CRisk& Risk(int index) { return *doc->GetRisk(index); }
  // An assignment of a new resource to the task with that quantity; its
  // index in the assignment table.
  int Assign(int task, double amount) { return AssignNewResource(*doc, task, amount, ""); }

  // Must stay declared before doc: members are initialised in order of declaration and doc is made
  // from the context. They are destroyed in reverse, so the plan goes while its context still
  // exists.
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> doc = context.MakeNewPlan();
};

TEST_F(DocumentRisks, QuickDurationRiskFromTheDefaultPercentages) {
  struct Case {
    int remaining;
    Triple expected;
  };
  // The expected values fit 75 and 125 percent of the remaining duration, rounded to whole units
  // with halves going up. For 10 that is 7.5 and 12.5, held as 8 and 13; for 1 it is 0.75 and
  // 1.25, so all three values meet at 1; for 4 it is exactly 3 and 5.
  for (const Case c : {Case{10, {8, 10, 13}}, Case{1, {1, 1, 1}}, Case{4, {3, 4, 5}}, Case{0, {0, 0, 0}}}) {
    const int task = Add("T" + std::to_string(c.remaining), c.remaining);
    ASSERT_EQ(doc->AddQuickTaskRisk(task), 1);
    const CRisk& risk = Risk(Task(task).DurationRisk);
    EXPECT_EQ(ValuesOf(risk), c.expected) << c.remaining;
    EXPECT_EQ(risk.Param(kRiskParamMean), c.expected.mostLikely);
    EXPECT_EQ(risk.m_nKind, kRiskKindDuration);
    EXPECT_EQ(risk.m_nType, kRiskTypeTriangle);
    EXPECT_EQ(risk.m_bRiskOn, 1);
    EXPECT_EQ(risk.m_lstPoints, (std::vector<CRiskPoints>{CRiskPoints(c.expected.mostLikely, 50)}));
    EXPECT_EQ(risk.m_nTaskIndex, task);
    // The owner is held twice, as an index and as the task's ID. The index has to follow every
    // renumbering, while the key stays valid when positions move.
    EXPECT_EQ(risk.m_owner.taskKey, Task(task).ID);
    EXPECT_EQ(risk.m_pDoc, &doc->GetRiskPlan());
  }
  // A second call leaves the risk as it is.
  Risk(Task(0).DurationRisk).SetParam(kRiskParamMin, 2);
  // The answer is 1 again although nothing is added: the list keeps its four risks, one per case,
  // and the minimum stays 2 instead of returning to 8. AddQuickAssignmentRisk differs here and
  // answers 0 when a risk exists.
  EXPECT_EQ(doc->AddQuickTaskRisk(0), 1);
  EXPECT_EQ(doc->GetRiskList().GetCount(), 4);
  EXPECT_EQ(Risk(Task(0).DurationRisk).Param(kRiskParamMin), 2);
}

TEST_F(DocumentRisks, OnlyNormalTasksGetDurationRisks) {
  // Both ways of creating a duration risk are tried for each type, since each has to refuse by
  // itself. A refusal returns 0 and leaves the task's field at -1.
  for (const int type : {kTaskSummary, kTaskStartMilestone, kTaskMonitor, kTaskHammock, kTaskFinishMilestone}) {
    const int task = Add("X" + std::to_string(type), 5, type);
    EXPECT_EQ(doc->AddQuickTaskRisk(task), 0) << type;
    QuickTaskRiskRequest request;
    request.task = task;
    EXPECT_EQ(doc->ApplyQuickTaskRisk(request), 0) << type;
    EXPECT_EQ(Task(task).DurationRisk, -1);
  }
  // Only five tasks exist, so 99 lies past the end; an unknown index is answered with 0 like a
  // refused type.
  EXPECT_EQ(doc->AddQuickTaskRisk(99), 0);
  EXPECT_EQ(doc->GetRiskList().GetCount(), 0);
}

TEST_F(DocumentRisks, TheProfileIsReadAtEachCreation) {
  const int a = Add("A", 10);
  const int b = Add("B", 10);
  const int c = Add("C", 8);
  // Written after the plan and its tasks exist, so the percentages can only take effect if they
  // are read when the risk is created. With 50 and 200 percent a duration of 10 gives 5, 10 and
  // 20.
  context.GetProfile().WriteProfileInt("Risk", "QuickRiskMinPercent", 50);
  context.GetProfile().WriteProfileInt("Risk", "QuickRiskMaxPercent", 200);
  doc->AddQuickTaskRisk(a);
  EXPECT_EQ(ValuesOf(Risk(Task(a).DurationRisk)), (Triple{5, 10, 20}));
  // With this option off the percentages, still 50 and 200 in the profile, are not applied and all
  // three values equal the remaining duration.
  context.GetProfile().WriteProfileString("Options", "AutoComplete3Pt", "false");
  doc->AddQuickTaskRisk(b);
  EXPECT_EQ(ValuesOf(Risk(Task(b).DurationRisk)), (Triple{10, 10, 10}));
  // A quantity of 3.5 shows that assignment amounts keep their fraction, unlike durations, which
  // are whole numbers.
  const int assignment = Assign(c, 3.5);
  ASSERT_EQ(doc->AddQuickAssignmentRisk("C", assignment), 1);
  EXPECT_EQ(ValuesOf(Risk(doc->GetAssignment(assignment)->Risk)), (Triple{3.5, 3.5, 3.5}));
}

TEST_F(DocumentRisks, ExplicitDurationTriplesFromImporters) {
  const int task = Add("A", 8);
  // The most likely value of 0 is replaced by the task's remaining duration of 8, so 5, 0, 12 is
  // stored as 5, 8, 12.
  doc->SetTaskDurationRisk(5, 0, 12, task, false);
  ASSERT_NE(Task(task).DurationRisk, -1);
  EXPECT_EQ(ValuesOf(Risk(Task(task).DurationRisk)), (Triple{5, 8, 12}));

  const int zero = Add("Z", 0);
  // The last argument decides about a triple of zeros: with false no risk is made, with true
  // further down the same call creates one holding 0, 0, 0.
  doc->SetTaskDurationRisk(0, 0, 0, zero, false);
  EXPECT_EQ(Task(zero).DurationRisk, -1);
  // One triple has its minimum above the most likely value (6 over 5), the other its maximum below
  // it (4 under 5). Both are dropped without a risk. The task count in the ID keeps the IDs
  // distinct.
  for (const Triple bad : {Triple{6, 5, 9}, Triple{1, 5, 4}}) {
    const int other = Add("B" + std::to_string(doc->GetTaskCount()), 5);
    doc->SetTaskDurationRisk(static_cast<int>(bad.minimum), static_cast<int>(bad.mostLikely),
                             static_cast<int>(bad.maximum), other, false);
    EXPECT_EQ(Task(other).DurationRisk, -1);
  }
  doc->SetTaskDurationRisk(0, 0, 0, zero, true);
  ASSERT_NE(Task(zero).DurationRisk, -1);
  EXPECT_EQ(ValuesOf(Risk(Task(zero).DurationRisk)), (Triple{0, 0, 0}));
  // An existing risk takes the triple and becomes a Triangle.
  Risk(Task(task).DurationRisk).m_nType = kRiskTypeNormal;
  doc->SetTaskDurationRisk(2, 3, 4, task, false);
  EXPECT_EQ(Risk(Task(task).DurationRisk).m_nType, kRiskTypeTriangle);
  EXPECT_EQ(ValuesOf(Risk(Task(task).DurationRisk)), (Triple{2, 3, 4}));
}

TEST_F(DocumentRisks, QuickRiskDialogRequests) {
  const int task = Add("A", 10);
  QuickTaskRiskRequest request;
  request.task = task;
  request.type = kRiskTypeNormal;
  // The request takes factors of the remaining duration, not durations. Of 10 units, 0.5 gives 5,
  // 0.95 gives 9.5, which is held as 10, and 1.5 gives 15.
  request.minimum = 0.5;
  request.mostLikely = 0.95;
  request.maximum = 1.5;
  request.notes = "first";
  ASSERT_EQ(doc->ApplyQuickTaskRisk(request), 1);
  // Kept as a pointer through the rest of the test: an overwrite changes this same risk in place
  // and does not replace it, so the pointer sees the new values.
  CRisk* risk = &Risk(Task(task).DurationRisk);
  EXPECT_EQ(risk->m_nType, kRiskTypeTriangle);  // Normal is not a quick risk type
  EXPECT_EQ(ValuesOf(*risk), (Triple{5, 10, 15}));
  EXPECT_EQ(risk->GetNotes(), "first");
  ASSERT_EQ(risk->m_lstPoints.size(), 1u);

  // Without the overwrite flag an existing risk is refused and kept.
  risk->m_bRiskOn = 0;
  request.type = kRiskTypeBetaPert;
  request.minimum = 0.1;
  // The risk was switched off just before as a marker. A refused request must leave that 0 alone,
  // whereas the accepted overwrite below switches the risk on again.
  EXPECT_EQ(doc->ApplyQuickTaskRisk(request), 0);
  EXPECT_EQ(ValuesOf(*risk), (Triple{5, 10, 15}));
  EXPECT_EQ(risk->m_bRiskOn, 0);

  request.overwrite = true;
  request.notes.clear();
  // A second point added by hand, to show that an overwrite does not rebuild a point list that
  // already has entries.
  risk->m_lstPoints.emplace_back(3, 7);
  ASSERT_EQ(doc->ApplyQuickTaskRisk(request), 1);
  EXPECT_EQ(doc->GetRiskList().GetCount(), 1);
  EXPECT_EQ(risk->m_nType, kRiskTypeBetaPert);
  EXPECT_EQ(ValuesOf(*risk), (Triple{1, 10, 15}));
  EXPECT_EQ(risk->m_bRiskOn, 1);
  EXPECT_EQ(risk->GetNotes(), "first");  // an empty text keeps the notes
  EXPECT_EQ(risk->m_lstPoints.size(), 2u);
  // On an existing risk a type that is not offered leaves the old type in place; it does not fall
  // back to Triangle as it did when the risk was created.
  request.type = kRiskTypeDiscrete;
  doc->ApplyQuickTaskRisk(request);
  EXPECT_EQ(risk->m_nType, kRiskTypeBetaPert);
}

// The owner a quick risk is bound to is the first task of its ID in index
// order (as a scan from the front finds it), also when two tasks share the
// ID or an ID was changed in place; an assignment whose named task does
// not hold it goes to the task that does.
TEST_F(DocumentRisks, QuickRisksBindToTheFirstTaskOfTheirId) {
  const int first = Add("D", 10);
  const int second = Add("D", 10);
  const int renamed = Add("R", 10);
  QuickTaskRiskRequest request;
  request.task = second;
  request.minimum = 0.5;
  request.mostLikely = 1.0;
  request.maximum = 1.5;
  ASSERT_EQ(doc->ApplyQuickTaskRisk(request), 1);
  // The second task holds the risk in its DurationRisk field, yet the risk names the first task as
  // owner, because the owner is looked up by the shared ID "D". The two directions need not agree
  // when IDs are duplicated.
  EXPECT_EQ(Risk(Task(second).DurationRisk).m_nTaskIndex, first);

  Task(renamed).ID = "S";  // changed in place, the ID index not told
  request.task = renamed;
  ASSERT_EQ(doc->ApplyQuickTaskRisk(request), 1);
  EXPECT_EQ(Risk(Task(renamed).DurationRisk).m_nTaskIndex, renamed);
  EXPECT_EQ(Risk(Task(renamed).DurationRisk).m_owner.taskKey, "S");

  const int held = Assign(second, 3);
  ASSERT_EQ(doc->AddQuickAssignmentRisk("D", held), 1);
  EXPECT_EQ(Risk(doc->GetAssignment(held)->Risk).m_nTaskIndex, second);
  const int own = Assign(renamed, 2);
  ASSERT_EQ(doc->ApplyQuickAssignmentRisk("S", own, kRiskTypeUniform, 0.5, 1.0, 2.0), 1);
  EXPECT_EQ(Risk(doc->GetAssignment(own)->Risk).m_nTaskIndex, renamed);
}

TEST_F(DocumentRisks, AssignmentAndSubResourceQuickRisks) {
  const int task = Add("A", 10);
  const int negative = Assign(task, -4);
  const int positive = Assign(task, 8);
  ASSERT_EQ(doc->AddQuickAssignmentRisk("A", negative), 1);
  const CRisk& risk = Risk(doc->GetAssignment(negative)->Risk);
  // For an amount of -4 the low percentage gives -3 and the high one -5. The two are exchanged so
  // that the minimum stays the smaller number.
  EXPECT_EQ(ValuesOf(risk), (Triple{-5, -4, -3}));
  EXPECT_EQ(risk.m_nKind, kRiskKindAssignment);
  EXPECT_EQ(risk.m_nTaskIndex, task);
  EXPECT_EQ(risk.m_nAssignmentIndex, 0);
  EXPECT_EQ(risk.m_owner.assignmentKey, doc->GetResource(doc->GetAssignment(negative)->Resource)->ID);
  EXPECT_EQ(doc->AddQuickAssignmentRisk("A", negative), 0);

  ASSERT_EQ(doc->ApplyQuickAssignmentRisk("A", positive, kRiskTypeUniform, 0.5, 1.0, 2.0), 1);
  // Remembered to show that the overwrite below reuses the same position in the risk list. The
  // type Normal is accepted there, although ApplyQuickTaskRisk turns it into Triangle.
  const int slot = doc->GetAssignment(positive)->Risk;
  EXPECT_EQ(Risk(slot).m_nType, kRiskTypeUniform);
  EXPECT_EQ(ValuesOf(Risk(slot)), (Triple{4, 8, 16}));
  EXPECT_EQ(Risk(slot).m_nAssignmentIndex, 1);
  // An existing risk is overwritten without question.
  ASSERT_EQ(doc->ApplyQuickAssignmentRisk("A", positive, kRiskTypeNormal, 1.0, 1.0, 1.0), 1);
  EXPECT_EQ(doc->GetAssignment(positive)->Risk, slot);
  EXPECT_EQ(Risk(slot).m_nType, kRiskTypeNormal);
  EXPECT_EQ(Risk(slot).m_lstPoints.size(), 1u);

  context.GetProfile().WriteProfileString("Options", "AutoComplete3Pt", "FALSE");
  const int crewIndex = doc->GetAssignment(negative)->Resource;
  const int worker = doc->GetAssignment(positive)->Resource;
  CResource& crew = *doc->GetResource(crewIndex);
  // Code has several uses: it holds kSubResourceConstant for a fixed amount, a profile code for an
  // amount that varies by period, or, from 0 upwards, the position of the risk in the risk list.
  crew.SubResources.push_back({worker, 0, -4.0, kSubResourceConstant, 0});
  crew.SubResources.push_back({worker, 0, 2.0, kSubResourceConstant, 0});
  const std::vector<int> periodStarts = {0, 100};
  doc->GetProfiles().SetPeriodStarts(periodStarts, doc->GetTimeAxisLength());
  doc->AddSubResourceProfile(crew.SubResources[1]);
  ASSERT_EQ(crew.SubResources[1].Code, kSubResourceFirstProfileCode);
  ASSERT_EQ(doc->AddQuickResourceRisk(crewIndex, 0), 1);
  const CRisk& sub = Risk(crew.SubResources[0].Code);
  // Percentages apply whatever AutoComplete3Pt says; no exchange for a
  // negative amount.
  EXPECT_EQ(ValuesOf(sub), (Triple{-3, -4, -5}));
  EXPECT_EQ(sub.m_nResourceIndex, crewIndex);
  EXPECT_EQ(sub.m_nSubResourceIndex, 0);
  EXPECT_EQ(sub.m_owner.subResourceName, doc->GetResource(worker)->ID);
  EXPECT_EQ(doc->AddQuickResourceRisk(crewIndex, 0), 0);
  // A profiled amount becomes constant (its profile row goes) and then
  // takes the risk.
  ASSERT_EQ(doc->AddQuickResourceRisk(crewIndex, 1), 1);
  // The value is now a risk position, no longer a profile code, so it can be passed to Risk. The
  // amount of 2 survives the change as the most likely value.
  EXPECT_GE(crew.SubResources[1].Code, 0);
  EXPECT_EQ(doc->GetProfiles().GetRowCount(), 0);
  EXPECT_EQ(ValuesOf(Risk(crew.SubResources[1].Code)).mostLikely, 2.0);
  EXPECT_EQ(doc->AddQuickResourceRisk(crewIndex, 5), 0);
}

TEST_F(DocumentRisks, LinksBranchAndExistenceRisks) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  const int d = Add("D");
  const int e = Add("E");
  // The links are chosen so that each successor of A tests one rule: B has two links from A alone,
  // C is also reached from E, and D has one logic link from A plus a hierarchy entry from E.
  ASSERT_TRUE(Link(a, b));
  ASSERT_TRUE(Link(a, b, kLinkStartToStart));  // the same successor twice
  ASSERT_TRUE(Link(a, c));
  ASSERT_TRUE(Link(e, c));  // C has another live predecessor
  ASSERT_TRUE(Link(a, d, kLinkFinishToFinish));
  ASSERT_TRUE(doc->AddParentChildLinks(e, d));

  CRisk* links = doc->AddLinkRisk(d);
  ASSERT_NE(links, nullptr);
  EXPECT_EQ(links->m_nKind, kRiskKindLinks);
  ASSERT_EQ(links->m_lstLinkExist.size(), 1u);  // the hierarchy entry is no logic link
  EXPECT_EQ(links->m_lstLinkExist[0].m_nTask, a);
  EXPECT_EQ(links->m_lstLinkExist[0].m_nLinkType, kLinkFinishToFinish);
  EXPECT_EQ(links->m_lstLinkExist[0].m_dProbability, 100.0);
  EXPECT_EQ(Task(d).LinksRisk, 0);
  EXPECT_EQ(doc->AddLinkRisk(d), links);
  // A has no predecessor, but the risk is still created, with an empty list, and a pointer is
  // returned. Null is kept for a task that does not exist, as with index 77 below.
  EXPECT_TRUE(doc->AddLinkRisk(a)->m_lstLinkExist.empty());

  CRisk* branch = doc->AddBranchRisk(a);
  ASSERT_NE(branch, nullptr);
  std::vector<int> targets;
  for (const CRiskTaskExist& entry : branch->m_lstTaskExist) {
    targets.push_back(entry.m_nTask);
    EXPECT_EQ(entry.m_dProbability, 100.0);
  }
  // In the store's order of A's successor links; B once for its two links.
  std::sort(targets.begin(), targets.end());
  // C is missing because E also leads to it, so it does not depend on A's branch alone. D stays,
  // as its parent-child entry from E does not count as another predecessor.
  EXPECT_EQ(targets, (std::vector<int>{b, d}));
  EXPECT_EQ(branch->m_nTaskIndex, a);
  // E's only logic successor is C, which A also leads to, so no target is left.
  EXPECT_TRUE(doc->AddBranchRisk(e)->m_lstTaskExist.empty());

  CRisk* existence = doc->AddExistenceRisk(c);
  ASSERT_NE(existence, nullptr);
  EXPECT_EQ(existence->m_nProbabilityType, kRiskKeepLinksToOtherTasks);
  ASSERT_EQ(existence->m_lstTaskExist.size(), 1u);
  EXPECT_EQ(existence->m_lstTaskExist[0].m_nTask, c);
  EXPECT_EQ(existence->m_lstTaskExist[0].m_dProbability, 100.0);
  // Changed from the initial 100 to show that a second call returns the existing risk with its
  // edited values and does not reset them.
  existence->m_lstTaskExist[0].m_dProbability = 40;
  EXPECT_EQ(doc->AddExistenceRisk(c)->m_lstTaskExist[0].m_dProbability, 40);
  EXPECT_EQ(doc->AddExistenceRisk(77), nullptr);
}

TEST_F(DocumentRisks, ACalendarRiskCoversTwelveMonthsFromTheDataDate) {
  int timeNow = 0;
  // A day in the middle of a month: the first range still starts on the 1st of November, not on
  // the data date. Entry 3 is then February 2025 and entry 11 October 2025, across the change of
  // year.
  ASSERT_TRUE(doc->GetDates().PartsToDateChecked(2024, 11, 20, 0, timeNow));
  doc->PlanInfo().TimeNow = timeNow;
  // With false the call only looks up, so a calendar without a risk gives null and nothing is
  // added.
  EXPECT_EQ(doc->GetCalendarRisk(1, false), nullptr);
  CRisk* risk = doc->GetCalendarRisk(1, true);
  ASSERT_NE(risk, nullptr);
  EXPECT_EQ(risk->m_nKind, kRiskKindCalendar);
  EXPECT_EQ(risk->m_nCalendarIndex, 1);
  ASSERT_EQ(risk->m_lstCalendar.size(), 12u);
  const auto dateText = [&](int year, int month, int day, bool end) {
    int date = 0;
    // An end date is the last day plus a whole day's units, so the range includes that day to its
    // end; a start date has offset 0.
    EXPECT_TRUE(doc->GetDates().PartsToDateChecked(year, month, day, end ? doc->GetDates().GetUnitsPerDay() : 0, date));
    return doc->FormatDate(date, false);
  };
  EXPECT_EQ(risk->m_lstCalendar[0].m_strFromDate, dateText(2024, 11, 1, false));
  EXPECT_EQ(risk->m_lstCalendar[0].m_strToDate, dateText(2024, 11, 30, true));
  EXPECT_EQ(risk->m_lstCalendar[3].m_strFromDate, dateText(2025, 2, 1, false));
  EXPECT_EQ(risk->m_lstCalendar[3].m_strToDate, dateText(2025, 2, 28, true));
  EXPECT_EQ(risk->m_lstCalendar[11].m_strToDate, dateText(2025, 10, 31, true));
  for (const CRiskCalendar& entry : risk->m_lstCalendar) {
    EXPECT_EQ(entry.m_dProbability, 0.0);
    EXPECT_EQ(entry.m_nApplyTo, 1);
    EXPECT_EQ(entry.m_nRangeLength, 1);
  }
  EXPECT_EQ(doc->GetCalendarRisk(1, true), risk);
  EXPECT_EQ(doc->GetRiskList().GetCount(), 1);
  EXPECT_EQ(doc->GetCalendarRisk(12, true), nullptr);

  // Deleting the calendar takes its risk.
  std::string message;
  ASSERT_TRUE(doc->DeleteCalendar(1, message, true)) << message;
  EXPECT_EQ(doc->GetRiskList().GetCount(), 0);
}

// Near the end of the time axis only the months on it become ranges, each
// with both its dates.
TEST_F(DocumentRisks, ACalendarRiskNearTheAxisEndHoldsOnlyTheMonthsOnTheAxis) {
  const int last = doc->GetDates().GetTimeAxisLength() - 1;
  // Forty days can touch at most three calendar months, for example the last day of one, all of a
  // short one and part of the next. That gives the upper bound of 3 below, far from the usual
  // twelve.
  doc->PlanInfo().TimeNow = last - 40 * doc->GetDates().GetUnitsPerDay();
  CRisk* risk = doc->GetCalendarRisk(1, true);
  ASSERT_NE(risk, nullptr);
  EXPECT_GE(risk->m_lstCalendar.size(), 1u);
  EXPECT_LE(risk->m_lstCalendar.size(), 3u);
  for (const CRiskCalendar& entry : risk->m_lstCalendar) {
    EXPECT_FALSE(entry.m_strFromDate.empty());
    EXPECT_FALSE(entry.m_strToDate.empty());
  }
}

TEST_F(DocumentRisks, DeletingATaskTakesItsRisksAndRenumbersTheRest) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  ASSERT_TRUE(Link(a, b));
  ASSERT_TRUE(Link(a, c));
  doc->AddQuickTaskRisk(a);                     // 0
  doc->AddQuickTaskRisk(b);                     // 1
  doc->AddExistenceRisk(b);                     // 2
  CRisk* branch = doc->AddBranchRisk(a);        // 3: targets B, C
  CRisk* existence = doc->AddExistenceRisk(c);  // 4
  // Risk 4, owned by C, follows risk 2, owned by B. Deleting B therefore removes a risk that
  // another one refers to by position.
  ASSERT_TRUE(doc->GetRiskList().SetSameAsParent(4, 2));
  // Copied before the deletion, because positions shift and only the key can show afterwards that
  // the risk now at position 1 is the former branch risk.
  const std::string branchKey = branch->m_strKey;
  ASSERT_EQ(branch->m_lstTaskExist.size(), 2u);
  (void)existence;

  ASSERT_TRUE(doc->DeleteTask(nullptr, b, false, true, false));

  // Risks 1 and 2 belonged to B and are gone. Of the rest, 0 stays, 3 becomes 1 and 4 becomes 2,
  // and the fields of the tasks have to follow. C itself moves from task index 2 to 1.
  ASSERT_EQ(doc->GetRiskList().GetCount(), 3);
  EXPECT_EQ(Task(0).DurationRisk, 0);
  EXPECT_EQ(Task(0).BranchRisk, 1);
  EXPECT_EQ(Task(1).ExistenceRisk, 2);
  EXPECT_EQ(Risk(1).m_strKey, branchKey);
  // The "same as" parent went with B.
  EXPECT_EQ(Risk(2).m_nCorrelParent, -1);
  EXPECT_EQ(Risk(2).m_lstTaskExist[0].m_nTask, 1);
  // The branch entry of B keeps B's ID; C's entry moved down.
  ASSERT_EQ(Risk(1).m_lstTaskExist.size(), 2u);
  const CRiskTaskExist* gone = nullptr;
  const CRiskTaskExist* moved = nullptr;
  // Sorts the two entries by whether they still name a task, so the checks do not depend on the
  // order in which the store lists A's successors.
  for (const CRiskTaskExist& entry : Risk(1).m_lstTaskExist) (entry.m_nTask == -1 ? gone : moved) = &entry;
  ASSERT_NE(gone, nullptr);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(gone->m_strClip, "B");
  EXPECT_EQ(moved->m_nTask, 1);

  // Re-binding drops the entry whose link is gone.
  doc->UpdateRiskCache();
  ASSERT_EQ(Risk(1).m_lstTaskExist.size(), 1u);
  EXPECT_EQ(Risk(1).m_lstTaskExist[0].m_nTask, 1);
  // Only the entry was dropped; re-binding removes no risk here.
  EXPECT_EQ(doc->GetRiskList().GetCount(), 3);
}

TEST_F(DocumentRisks, InsertingATaskShiftsEntriesAndOwners) {
  const int a = Add("A");
  const int b = Add("B");
  ASSERT_TRUE(Link(a, b));
  // The pointer is used again after the insertion, which renumbers the task positions inside the
  // risk but leaves the risk's own place in the list at 0.
  CRisk* branch = doc->AddBranchRisk(a);
  CTask inserted = doc->GetRecords().GetDefaultTask();
  inserted.ID = "N";
  // Inserting at 0 pushes A from 0 to 1 and B from 1 to 2, so both the owner index and the target
  // entry have to go up by one.
  ASSERT_TRUE(doc->InsertTaskAt(inserted, 0));
  EXPECT_EQ(branch->m_nTaskIndex, 1);
  EXPECT_EQ(branch->m_lstTaskExist[0].m_nTask, 2);
  EXPECT_EQ(Task(1).BranchRisk, 0);
}

TEST_F(DocumentRisks, DeleteRiskRefusesPositionsOutsideTheList) {
  Add("A");
  doc->AddQuickTaskRisk(0);
  // With one risk in the list 1 is the first position past the end. Both refusals return 0 and
  // delete nothing; the valid call also resets the owning task's field to -1.
  EXPECT_EQ(doc->DeleteRisk(1), 0);
  EXPECT_EQ(doc->DeleteRisk(-1), 0);
  EXPECT_EQ(doc->GetRiskList().GetCount(), 1);
  EXPECT_EQ(doc->DeleteRisk(0), 1);
  EXPECT_EQ(Task(0).DurationRisk, -1);
}

TEST_F(DocumentRisks, WarningMaskAndRunningGuard) {
  // The mask 5 has the bits 1 and 4 set. The out-of-range warning is bit 2, hence off, and
  // switching it on gives 7.
  doc->Settings().risk.m_nRiskWarnings = 5;
  EXPECT_EQ(doc->IsRiskWarningOn(kRiskWarningOutOfRange), 0);
  // The result is the masked bit itself, 4 and not 1, so callers should test it against zero. A
  // number that is no known warning counts as on and returns 1, and setting it leaves the mask
  // unchanged.
  EXPECT_EQ(doc->IsRiskWarningOn(kRiskWarningTaskComplete), 4);
  EXPECT_EQ(doc->IsRiskWarningOn(6000), 1);
  doc->SetRiskWarning(kRiskWarningOutOfRange, true);
  EXPECT_EQ(doc->Settings().risk.m_nRiskWarnings, 7);
  doc->SetRiskWarning(6000, false);
  EXPECT_EQ(doc->Settings().risk.m_nRiskWarnings, 7);

  // Passed by reference: the guard clears it only while a risk run is active and otherwise leaves
  // the caller's value as it was.
  bool enable = true;
  EXPECT_FALSE(doc->DisableIfRiskRunning(enable));
  EXPECT_TRUE(enable);
  doc->SetRiskRunning(true);
  EXPECT_TRUE(doc->DisableIfRiskRunning(enable));
  EXPECT_FALSE(enable);
  doc->SetRiskRunning(false);
}

}  // namespace

namespace {

TEST_F(DocumentRisks, PastedRisksFindTheirPartnersAndSameAsRelationsAgain) {
  const int a = Add("A");
  const int b = Add("B");
  const int c = Add("C");
  doc->AddQuickTaskRisk(a);                 // 0
  doc->AddExistenceRisk(b);                 // 1
  CRisk* pasted = doc->AddExistenceRisk(c);  // 2, as a paste leaves it
  doc->AddQuickTaskRisk(c);                 // 3
  doc->UpdateRiskCache();
  // A risk's description serves as its name across plans, where positions and keys cannot be
  // relied on. The relation is found again by comparing such texts.
  const std::string parentText = GetDescription(Risk(1));
  pasted->m_nCorrelParent = 0;  // a stale position from the other plan
  pasted->m_strClipParent = parentText;
  // A one-sided correlation by key, and one naming no risk of this plan.
  Risk(3).m_mapCorrelations.Set(Risk(0).m_strKey, 0.4);
  Risk(3).m_mapCorrelations.Set("{no such risk}", 0.9);
  // Risk 1 had a dependant in the plan it was copied from: C's existence.
  Risk(1).m_strClipDependants = parentText + "\t" + GetDescription(Risk(2)) + "\t";

  doc->RelinkCopiedRisks();

  // The text wins over the stale position. Position 0 is a valid risk here, A's duration risk, so
  // keeping it would silently tie C to the wrong parent. Both clip texts are emptied once they
  // have been used.
  EXPECT_EQ(Risk(2).m_nCorrelParent, 1);
  EXPECT_TRUE(Risk(2).m_strClipParent.empty());
  EXPECT_TRUE(Risk(1).m_strClipDependants.empty());
  // The correlation was entered on risk 3 only; relinking copies the 0.4 to risk 0, so that both
  // partners hold the same value under each other's key.
  ASSERT_TRUE(Risk(0).m_mapCorrelations.Contains(Risk(3).m_strKey));
  EXPECT_EQ(*Risk(0).m_mapCorrelations.Find(Risk(3).m_strKey), 0.4);
  ASSERT_TRUE(Risk(3).m_mapCorrelations.Contains(Risk(0).m_strKey));
  EXPECT_EQ(*Risk(3).m_mapCorrelations.Find(Risk(0).m_strKey), 0.4);
}

}  // namespace

}  // namespace quel
