// Writing a task's risk inputs (duration risk parts, correlation, branch,
// links, existence, notes) and the risk outputs.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/string_ids.h"
#include "model/dates/duration_text.h"
#include "model/fields/task_field_ids.h"
#include "model/resources/plan_resources.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/texts/risk_probabilistic_texts.h"
#include "risk/texts/risk_text_forms.h"
#include "risk/string_ids.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/fields/task_field_writer_fixture.h"

namespace quel {

namespace {

class RiskWriter : public TaskFieldWriterTest {
 protected:
  CRisk* RiskAt(int index) { return document->GetRisk(index); }
  // The field's text as the plan's own reader (which knows its risks) gives it.
  std::string Shown(int field, int task) { return document->GetTaskFieldText(field, Task(task)); }
  CRisk* DurationRisk(int task) { return RiskAt(Task(task).DurationRisk); }
  // A normal task with a duration risk of that distribution.
  int WithRisk(const std::string& id, const std::string& function) {
    const int task = Add(id, 10);
    EXPECT_EQ(Write(task, task_field::kDurationFunction, function), 0) << function;
    EXPECT_NE(DurationRisk(task), nullptr) << function;
    return task;
  }
  int Finished(const std::string& id) {
    const int task = Add(id, 5);
    Task(task).ActualStart = Day("04/03/2024");
    Task(task).ActualFinish = Day("08/03/2024", true);
    return task;
  }
  // The sub-units of a duration text on the task's calendar.
  int Units(int task, const std::string& text, int unit = kDurationPlanUnit) {
    int subUnits = -1;
    EXPECT_TRUE(document->ParseDurationOnCalendar(subUnits, text, false, false, Task(task).Calendar, unit)) << text;
    return subUnits;
  }
  // What a reader sees of the duration risk: its whole function and switch.
  std::string Describe(int task) {
    const CRisk* risk = DurationRisk(task);
    if (risk == nullptr) return "<none>";
    return FormatDistribution(*risk) + (risk->m_bRiskOn != 0 ? " on" : " off") + " notes=" + risk->GetNotes();
  }
  // An assignment of a new resource to the task; its index in the table.
  int Assign(int task) {
    const std::string id = "R" + std::to_string(document->GetRecords().GetResourceCount());
    document->AddResource(id, "", 0, 0.0, -1, false, false, false);
    CAssignment assignment;
    assignment.Resource = document->GetRecords().GetResourceCount() - 1;
    assignment.Amount = 2.0;
    EXPECT_TRUE(document->InsertAssignment(task, assignment, kAssignmentGroupResources));
    return Task(task).FirstAssignment + Task(task).AssignmentCount - 1;
  }
};

// ---- The distribution type by name ------------------------------------------------

TEST(DistributionTypeByName, WholeNamesInAnyCaseSetTheType) {
  struct Case {
    const char* text;
    int type;
  };
  constexpr Case kCases[] = {{"Triangle", kRiskTypeTriangle},  {"uniform", kRiskTypeUniform},
                             {"NORMAL", kRiskTypeNormal},      {"BetaPert", kRiskTypeBetaPert},
                             {"modified betapert", kRiskTypeModifiedBetaPert},
                             {"General", kRiskTypeGeneral},    {"Trigen", kRiskTypeTrigen},
                             {"Lognormal", kRiskTypeLognormal}, {"Cumulative", kRiskTypeCumulative},
                             {"Discrete", kRiskTypeDiscrete},  {"Enhanced", kRiskTypeEnhanced}};
  for (const Case& c : kCases) {
    CRisk risk;
    risk.m_nType = kRiskTypeGeneral == c.type ? kRiskTypeTriangle : kRiskTypeGeneral;
    EXPECT_TRUE(SetDistributionTypeFromText(risk, c.text)) << c.text;
    EXPECT_EQ(risk.m_nType, c.type) << c.text;
    // The name the task fields show reads back to the same type.
    CRisk again;
    EXPECT_TRUE(SetDistributionTypeFromText(again, GetDistributionName(risk)));
    EXPECT_EQ(again.m_nType, c.type);
  }
}

TEST(DistributionTypeByName, OtherTextsLeaveTheTypeAlone) {
  for (const char* text : {"", "Tri", "Beta", "Normal(1;2)", " Normal", "Gaussian", "Modified"}) {
    CRisk risk;
    risk.m_nType = kRiskTypeGeneral;
    EXPECT_FALSE(SetDistributionTypeFromText(risk, text)) << text;
    EXPECT_EQ(risk.m_nType, kRiskTypeGeneral) << text;
  }
}

// ---- Duration function (100) ------------------------------------------------------

TEST_F(RiskWriter, FunctionCreatesTheRiskAndSetsTheWholeDistribution) {
  const int a = Add("A", 10);
  EXPECT_EQ(Write(a, task_field::kDurationFunction, "Triangle(2;5;9)"), 0);
  CRisk* risk = DurationRisk(a);
  ASSERT_NE(risk, nullptr);
  EXPECT_EQ(risk->m_nType, kRiskTypeTriangle);
  EXPECT_EQ(risk->m_bRiskOn, 1);
  EXPECT_DOUBLE_EQ(risk->Param(kRiskParamMin), Units(a, "2"));
  EXPECT_DOUBLE_EQ(risk->Param(kRiskParamMostLikely), Units(a, "5"));
  EXPECT_DOUBLE_EQ(risk->Param(kRiskParamMax), Units(a, "9"));
  const int count = document->GetRiskList().GetCount();

  // A second function changes the same risk.
  EXPECT_EQ(Write(a, task_field::kDurationFunction, "Normal(6;2)"), 0);
  EXPECT_EQ(document->GetRiskList().GetCount(), count);
  EXPECT_EQ(DurationRisk(a)->m_nType, kRiskTypeNormal);
  EXPECT_EQ(Shown(task_field::kDurationFunction, a), FormatDistribution(*DurationRisk(a)));

  // The empty text deletes it.
  EXPECT_EQ(Write(a, task_field::kDurationFunction, ""), 0);
  EXPECT_EQ(Task(a).DurationRisk, -1);
  EXPECT_EQ(document->GetRiskList().GetCount(), count - 1);
  EXPECT_EQ(Write(a, task_field::kDurationFunction, ""), 0);
}

TEST_F(RiskWriter, RefusedFunctionLosesNothing) {
  // No risk yet: nothing is made.
  const int a = Add("A", 10);
  for (const char* text : {"Xyz(1;2;3)", "Triangle(1;2)", "General(1;2;3)"}) {
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(a, task_field::kDurationFunction, text), 1) << text;
    EXPECT_EQ(Task(a).DurationRisk, -1) << text;
    EXPECT_EQ(document->GetRiskList().GetCount(), 0) << text;
    EXPECT_EQ(LastError(), LoadResString(kStrInvalidFormula)) << text;
  }
  // An existing risk keeps its distribution and switch.
  const int b = WithRisk("B", "Triangle(2;5;9)");
  DurationRisk(b)->m_bRiskOn = 0;
  const std::string before = Describe(b);
  EXPECT_EQ(Write(b, task_field::kDurationFunction, "Normal(1)"), 1);
  EXPECT_EQ(Describe(b), before);
  EXPECT_EQ(document->GetRiskList().GetCount(), 1);
}

TEST_F(RiskWriter, FunctionOnAFinishedTaskWithMessagesIsRefusedWithItsMessage) {
  const int a = Finished("A");
  EXPECT_EQ(Write(a, task_field::kDurationFunction, "Triangle(2;5;9)", true), 1);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown().at(0).text, LoadResString(kStrTaskCompleteNoRisk));
  EXPECT_EQ(LastError(), LoadResString(kStrTaskCompleteNoRisk));
  EXPECT_EQ(Task(a).DurationRisk, -1);
  EXPECT_EQ(document->GetRiskList().GetCount(), 0);

  // Without messages (importers, undo) the risk is made.
  EXPECT_EQ(Write(a, task_field::kDurationFunction, "Triangle(2;5;9)"), 0);
  ASSERT_NE(DurationRisk(a), nullptr);
  EXPECT_EQ(test.Prompt().Shown().size(), 1u);
  // The empty text deletes it even with messages.
  EXPECT_EQ(Write(a, task_field::kDurationFunction, "", true), 0);
  EXPECT_EQ(Task(a).DurationRisk, -1);
}

TEST_F(RiskWriter, OnlyNormalTasksGetANewDurationRisk) {
  const int m = Add("M", 0, kTaskStartMilestone);
  struct Case {
    int field;
    const char* text;
  };
  constexpr Case kCases[] = {
      {task_field::kDurationFunction, "Triangle(1;2;3)"},
      {task_field::kUseDurationDistribution, "Y"},
      {task_field::kDurationDistribution, "Normal"},
      {task_field::kDurationMinimum, "2"},
      {task_field::kDurationMean, "3"},
      {task_field::kDurationShape, "2"},
      {task_field::kDurationNotes, "why"},
  };
  for (const Case& c : kCases) {
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(m, c.field, c.text), 1) << c.field;
    EXPECT_EQ(LastError(), LoadResString(kStrItemNotAllowed)) << c.field;
    EXPECT_EQ(Task(m).DurationRisk, -1) << c.field;
  }
  EXPECT_EQ(document->GetRiskList().GetCount(), 0);
}

// ---- Use switch (101) --------------------------------------------------------------

TEST_F(RiskWriter, UseSwitchTakesTheYesNoWordsOfTheOtherFlags) {
  struct Case {
    const char* text;
    bool on;
  };
  constexpr Case kCases[] = {{"y", true},   {"Y", true},  {"yes", true}, {"Yes", true}, {"YES", true},
                             {"yEs", true}, {"n", false}, {"no", false}, {"", false},   {"x", false}};
  const int a = WithRisk("A", "Triangle(2;5;9)");
  for (const Case& c : kCases) {
    DurationRisk(a)->m_bRiskOn = c.on ? 0 : 1;
    EXPECT_EQ(Write(a, task_field::kUseDurationDistribution, c.text), 0) << c.text;
    EXPECT_EQ(DurationRisk(a)->m_bRiskOn, c.on ? 1 : 0) << c.text;
    EXPECT_EQ(Shown(task_field::kUseDurationDistribution, a), c.on ? "Y" : "") << c.text;
  }
  EXPECT_EQ(document->GetRiskList().GetCount(), 1);
}

TEST_F(RiskWriter, UseSwitchMakesARiskOnlyForYesOnAnUnfinishedTask) {
  const int a = Add("A", 10);
  EXPECT_EQ(Write(a, task_field::kUseDurationDistribution, "No"), 0);
  EXPECT_EQ(Task(a).DurationRisk, -1);
  EXPECT_EQ(Write(a, task_field::kUseDurationDistribution, "Yes"), 0);
  ASSERT_NE(DurationRisk(a), nullptr);
  EXPECT_EQ(DurationRisk(a)->m_bRiskOn, 1);

  const int f = Finished("F");
  EXPECT_EQ(Write(f, task_field::kUseDurationDistribution, "Yes"), 0);
  EXPECT_EQ(Task(f).DurationRisk, -1);
  // A finished task's risk can still be switched off, but not on.
  Write(f, task_field::kDurationFunction, "Triangle(1;2;3)");
  EXPECT_EQ(Write(f, task_field::kUseDurationDistribution, "n"), 0);
  EXPECT_EQ(DurationRisk(f)->m_bRiskOn, 0);
  EXPECT_EQ(Write(f, task_field::kUseDurationDistribution, "y"), 0);
  EXPECT_EQ(DurationRisk(f)->m_bRiskOn, 0);
}

// ---- Distribution (102) ------------------------------------------------------------

TEST_F(RiskWriter, DistributionSetsTheTypeByName) {
  const int a = Add("A", 10);
  EXPECT_EQ(Write(a, task_field::kDurationDistribution, "normal"), 0);
  ASSERT_NE(DurationRisk(a), nullptr);
  EXPECT_EQ(DurationRisk(a)->m_nType, kRiskTypeNormal);
  EXPECT_EQ(Write(a, task_field::kDurationDistribution, "Modified BetaPert"), 0);
  EXPECT_EQ(DurationRisk(a)->m_nType, kRiskTypeModifiedBetaPert);
  EXPECT_EQ(Shown(task_field::kDurationDistribution, a), "Modified BetaPert");

  // An unknown name is refused and changes nothing, nor makes a risk.
  const std::string before = Describe(a);
  EXPECT_EQ(Write(a, task_field::kDurationDistribution, "Gaussian"), 1);
  EXPECT_EQ(LastError(), LoadResString(kStrInvalidFormula));
  EXPECT_EQ(Describe(a), before);
  const int b = Add("B", 10);
  EXPECT_EQ(Write(b, task_field::kDurationDistribution, "Gaussian"), 1);
  EXPECT_EQ(Task(b).DurationRisk, -1);
  EXPECT_EQ(document->GetRiskList().GetCount(), 1);

  // A finished task is left as it is; the empty text deletes.
  const int f = Finished("F");
  EXPECT_EQ(Write(f, task_field::kDurationDistribution, "Normal"), 0);
  EXPECT_EQ(Task(f).DurationRisk, -1);
  EXPECT_EQ(Write(a, task_field::kDurationDistribution, ""), 0);
  EXPECT_EQ(Task(a).DurationRisk, -1);
  EXPECT_EQ(document->GetRiskList().GetCount(), 0);
}

// ---- Minimum, maximum, most likely (103, 104, 147) --------------------------------

TEST_F(RiskWriter, RangeValueSwitchesATypeWithoutItToTriangle) {
  struct Case {
    int field;
    const char* function;
    int typeAfter;
  };
  constexpr Case kCases[] = {
      {task_field::kDurationMinimum, "Normal(6;2)", kRiskTypeTriangle},
      {task_field::kDurationMaximum, "Lognormal(6;2)", kRiskTypeTriangle},
      {task_field::kDurationMostLikely, "General(0;10;{0;5;10};{0;100;0})", kRiskTypeTriangle},
      {task_field::kDurationMostLikely, "Discrete({4;8};{50;50})", kRiskTypeTriangle},
      {task_field::kDurationMostLikely, "BetaPert(2;5;9)", kRiskTypeBetaPert},
      {task_field::kDurationMinimum, "Uniform(2;9)", kRiskTypeUniform},
      {task_field::kDurationMaximum, "Trigen(2;5;9;10%;90%)", kRiskTypeTrigen},
  };
  int n = 0;
  for (const Case& c : kCases) {
    const int a = WithRisk("A" + std::to_string(n++), c.function);
    EXPECT_EQ(Write(a, c.field, "3"), 0) << c.function;
    const CRisk& risk = *DurationRisk(a);
    EXPECT_EQ(risk.m_nType, c.typeAfter) << c.function;
    const int param = c.field == task_field::kDurationMinimum   ? kRiskParamMin
                      : c.field == task_field::kDurationMaximum ? kRiskParamMax
                                                                : kRiskParamMostLikely;
    EXPECT_DOUBLE_EQ(risk.Param(param), Units(a, "3")) << c.function;
    EXPECT_EQ(Shown(c.field, a), document->FormatDuration(Units(a, "3"), false)) << c.function;
  }
}

TEST_F(RiskWriter, RangeValueIsReadInTheColumnsUnit) {
  const int a = WithRisk("A", "Normal(6;2)");
  const TaskFieldColumn weeks{.formula = {}, .format = 0, .durationUnit = kDurationWeeks};
  EXPECT_EQ(document->SetTaskField(a, task_field::kDurationMinimum, nullptr, "1", false, 0, &weeks), 0);
  EXPECT_EQ(DurationRisk(a)->m_nType, kRiskTypeTriangle);
  EXPECT_DOUBLE_EQ(DurationRisk(a)->Param(kRiskParamMin), Units(a, "1", kDurationWeeks));
  EXPECT_GT(DurationRisk(a)->Param(kRiskParamMin), Units(a, "1"));
}

TEST_F(RiskWriter, RangeValueOnATaskWithoutRiskMakesAQuickRisk) {
  const int a = Add("A", 10);
  EXPECT_EQ(Write(a, task_field::kDurationMaximum, "14"), 0);
  ASSERT_NE(DurationRisk(a), nullptr);
  EXPECT_EQ(DurationRisk(a)->m_nType, kRiskTypeTriangle);
  EXPECT_DOUBLE_EQ(DurationRisk(a)->Param(kRiskParamMax), Units(a, "14"));
}

TEST_F(RiskWriter, EmptyMostLikelyDeletesOnlyARiskWithoutOne) {
  const int triangle = WithRisk("T", "Triangle(2;5;9)");
  const int normal = WithRisk("N", "Normal(6;2)");
  const std::string before = Describe(triangle);
  EXPECT_EQ(Write(triangle, task_field::kDurationMostLikely, ""), 0);
  EXPECT_EQ(Describe(triangle), before);
  EXPECT_EQ(Write(normal, task_field::kDurationMostLikely, ""), 0);
  EXPECT_EQ(Task(normal).DurationRisk, -1);
  // The task that kept its risk still names it after the deletion.
  EXPECT_EQ(Describe(triangle), before);
  // An empty minimum or maximum always deletes.
  EXPECT_EQ(Write(triangle, task_field::kDurationMaximum, ""), 0);
  EXPECT_EQ(Task(triangle).DurationRisk, -1);
  EXPECT_EQ(document->GetRiskList().GetCount(), 0);
}

TEST_F(RiskWriter, BadRangeTextIsRefusedBeforeAnythingChanges) {
  const int normal = WithRisk("N", "Normal(6;2)");
  const int plain = Add("P", 10);
  for (const char* text : {"abc", "-2", "3x"}) {
    test.Context().m_strLastError.clear();
    const std::string before = Describe(normal);
    EXPECT_EQ(Write(normal, task_field::kDurationMinimum, text), 1) << text;
    EXPECT_FALSE(LastError().empty()) << text;
    EXPECT_EQ(Describe(normal), before) << text;
    EXPECT_EQ(Write(plain, task_field::kDurationMostLikely, text), 1) << text;
    EXPECT_EQ(Task(plain).DurationRisk, -1) << text;
  }
  EXPECT_EQ(Write(normal, task_field::kDurationMaximum, "abc"), 1);
  EXPECT_EQ(LastError(), LoadResString(kStrInvalidDuration));
  EXPECT_EQ(document->GetRiskList().GetCount(), 1);
}

TEST_F(RiskWriter, RangeValuesOnAFinishedTaskChangeNothing) {
  const int f = Finished("F");
  for (const int field : {task_field::kDurationMinimum, task_field::kDurationMaximum, task_field::kDurationMostLikely,
                          task_field::kDurationStdDev, task_field::kDurationMean, task_field::kDurationShape}) {
    EXPECT_EQ(Write(f, field, "3"), 0) << field;
    EXPECT_EQ(Write(f, field, "abc"), 0) << field;
  }
  EXPECT_EQ(Task(f).DurationRisk, -1);
  Write(f, task_field::kDurationFunction, "Normal(6;2)");
  const std::string before = Describe(f);
  for (const int field : {task_field::kDurationMinimum, task_field::kDurationMaximum, task_field::kDurationMostLikely,
                          task_field::kDurationStdDev, task_field::kDurationMean, task_field::kDurationShape}) {
    EXPECT_EQ(Write(f, field, ""), 0) << field;
    EXPECT_EQ(Describe(f), before) << field;
  }
}

// ---- Mean, standard deviation (150, 105), shape (107) ------------------------------

TEST_F(RiskWriter, MeanAndStdDevSwitchToNormalUnlessLognormal) {
  struct Case {
    int field;
    const char* function;
    int typeAfter;
  };
  constexpr Case kCases[] = {
      {task_field::kDurationMean, "Triangle(2;5;9)", kRiskTypeNormal},
      {task_field::kDurationStdDev, "Uniform(2;9)", kRiskTypeNormal},
      {task_field::kDurationMean, "Lognormal(6;2)", kRiskTypeLognormal},
      {task_field::kDurationStdDev, "Normal(6;2)", kRiskTypeNormal},
  };
  int n = 0;
  for (const Case& c : kCases) {
    const int a = WithRisk("A" + std::to_string(n++), c.function);
    EXPECT_EQ(Write(a, c.field, "4"), 0) << c.function;
    const CRisk& risk = *DurationRisk(a);
    EXPECT_EQ(risk.m_nType, c.typeAfter) << c.function;
    const int param = c.field == task_field::kDurationMean ? kRiskParamMean : kRiskParamStdDeviation;
    EXPECT_DOUBLE_EQ(risk.Param(param), Units(a, "4")) << c.function;
  }
}

TEST_F(RiskWriter, RefusedMeanPutsTheRiskBack) {
  const int a = WithRisk("A", "Triangle(2;5;9)");
  const std::string before = Describe(a);
  EXPECT_EQ(Write(a, task_field::kDurationMean, "abc"), 1);
  EXPECT_FALSE(LastError().empty());
  EXPECT_EQ(Describe(a), before);
  const int b = Add("B", 10);
  EXPECT_EQ(Write(b, task_field::kDurationStdDev, "abc"), 1);
  EXPECT_EQ(Task(b).DurationRisk, -1);
  // The empty text deletes.
  EXPECT_EQ(Write(a, task_field::kDurationStdDev, ""), 0);
  EXPECT_EQ(Task(a).DurationRisk, -1);
}

TEST_F(RiskWriter, ShapeSwitchesToModifiedBetaPert) {
  const int a = WithRisk("A", "Triangle(2;5;9)");
  EXPECT_EQ(Write(a, task_field::kDurationShape, "3"), 0);
  EXPECT_EQ(DurationRisk(a)->m_nType, kRiskTypeModifiedBetaPert);
  EXPECT_DOUBLE_EQ(DurationRisk(a)->Param(kRiskParamShape), 3.0);
  // Minimum, most likely and maximum survive the switch.
  EXPECT_DOUBLE_EQ(DurationRisk(a)->Param(kRiskParamMin), Units(a, "2"));
  EXPECT_DOUBLE_EQ(DurationRisk(a)->Param(kRiskParamMax), Units(a, "9"));
  // The empty text changes nothing and makes nothing.
  const std::string before = Describe(a);
  EXPECT_EQ(Write(a, task_field::kDurationShape, ""), 0);
  EXPECT_EQ(Describe(a), before);
  const int b = Add("B", 10);
  EXPECT_EQ(Write(b, task_field::kDurationShape, ""), 0);
  EXPECT_EQ(Task(b).DurationRisk, -1);
}

// ---- Correlation (172) ---------------------------------------------------------------

TEST_F(RiskWriter, CorrelationWithoutDurationRiskIsRefusedNamingTheTask) {
  const int a = Add("A7", 10);
  WithRisk("B", "Triangle(2;5;9)");
  EXPECT_EQ(Write(a, task_field::kDurationCorrelation, "B[50%]"), 1);
  EXPECT_EQ(LastError(), Format(LoadResString(kStrNoRiskToCorrelate), "A7"));
  EXPECT_TRUE(test.Prompt().Shown().empty());
  EXPECT_EQ(Write(a, task_field::kDurationCorrelation, "B[50%]", true), 1);
  ASSERT_EQ(test.Prompt().Shown().size(), 1u);
  EXPECT_EQ(test.Prompt().Shown().at(0).text, "Task A7 does not have a duration risk to correlate to.");
  EXPECT_EQ(Task(a).DurationRisk, -1);
}

TEST_F(RiskWriter, CorrelationSetsBothSides) {
  const int a = WithRisk("A", "Triangle(2;5;9)");
  const int b = WithRisk("B", "Triangle(2;5;9)");
  EXPECT_EQ(Write(a, task_field::kDurationCorrelation, "B[50%]"), 0);
  double r = 0.0;
  EXPECT_TRUE(GetCorrelation(*DurationRisk(a), *DurationRisk(b), r));
  EXPECT_DOUBLE_EQ(r, 0.5);
  EXPECT_TRUE(GetCorrelation(*DurationRisk(b), *DurationRisk(a), r));
  EXPECT_DOUBLE_EQ(r, 0.5);
  EXPECT_EQ(Shown(task_field::kDurationCorrelation, a), "B[50%]");
  // The empty text removes the correlations.
  EXPECT_EQ(Write(a, task_field::kDurationCorrelation, ""), 0);
  EXPECT_TRUE(DurationRisk(a)->m_mapCorrelations.empty());
  EXPECT_TRUE(DurationRisk(b)->m_mapCorrelations.empty());
}

TEST_F(RiskWriter, RefusedCorrelationKeepsTheOldPairsExactly) {
  const int a = WithRisk("A", "Triangle(2;5;9)");
  const int b = WithRisk("B", "Triangle(2;5;9)");
  const int c = WithRisk("C", "Triangle(2;5;9)");
  Add("D", 10);  // no duration risk
  SetCorrelation(*DurationRisk(a), *DurationRisk(b), 0.555);
  const CorrelationMap before = DurationRisk(a)->m_mapCorrelations;
  for (const char* text : {"C[40%];D[30%]", "C[40%];A[30%]"}) {
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(a, task_field::kDurationCorrelation, text), 1) << text;
    EXPECT_FALSE(LastError().empty()) << text;
    EXPECT_EQ(DurationRisk(a)->m_mapCorrelations, before) << text;
    double r = 0.0;
    EXPECT_TRUE(GetCorrelation(*DurationRisk(b), *DurationRisk(a), r)) << text;
    EXPECT_DOUBLE_EQ(r, 0.555) << text;
    EXPECT_TRUE(DurationRisk(c)->m_mapCorrelations.empty()) << text;
  }
  // Correlating a task to itself says so.
  EXPECT_EQ(Write(a, task_field::kDurationCorrelation, "A[30%]"), 1);
  EXPECT_EQ(LastError(), LoadResString(kStrCorrelatedToItself));
}

// ---- Branch (155), links (156), existence (157, 158) ------------------------------------

TEST_F(RiskWriter, BranchRiskFromItsFunction) {
  const int a = Add("A", 5);
  const int b = Add("B", 5);
  const int c = Add("C", 5);
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false));
  ASSERT_TRUE(document->AddLink(a, c, 0, kLinkFinishToStart, false));
  EXPECT_EQ(Write(a, task_field::kProbabilisticBranch, "B[30%];C[70%]"), 0);
  const CRisk* risk = RiskAt(Task(a).BranchRisk);
  ASSERT_NE(risk, nullptr);
  EXPECT_EQ(risk->m_nKind, kRiskKindBranch);
  EXPECT_EQ(Shown(task_field::kProbabilisticBranch, a), FormatDistribution(*risk));
  std::map<int, double> percents;
  for (const CRiskTaskExist& entry : risk->m_lstTaskExist) percents[entry.m_nTask] = entry.m_dProbability;
  EXPECT_EQ(percents, (std::map<int, double>{{b, 30.0}, {c, 70.0}}));
  EXPECT_EQ(Write(a, task_field::kProbabilisticBranch, ""), 0);
  EXPECT_EQ(Task(a).BranchRisk, -1);
  EXPECT_EQ(document->GetRiskList().GetCount(), 0);
}

TEST_F(RiskWriter, LinksRiskRefusalIsReportedAndUndone) {
  const int a = Add("A", 5);
  const int b = Add("B", 5);
  Add("C", 5);
  ASSERT_TRUE(document->AddLink(a, b, 0, kLinkFinishToStart, false));
  EXPECT_EQ(Write(b, task_field::kProbabilisticLinks, "A[50%]fs"), 0);
  const CRisk* risk = RiskAt(Task(b).LinksRisk);
  ASSERT_NE(risk, nullptr);
  ASSERT_EQ(risk->m_lstLinkExist.size(), 1u);
  EXPECT_DOUBLE_EQ(risk->m_lstLinkExist.front().m_dProbability, 50.0);

  // C is no predecessor of B: refused, and the A entry keeps its 50 %.
  const std::string before = FormatDistribution(*risk);
  EXPECT_EQ(Write(b, task_field::kProbabilisticLinks, "C[40%]ss"), 1);
  EXPECT_FALSE(LastError().empty());
  risk = RiskAt(Task(b).LinksRisk);
  ASSERT_NE(risk, nullptr);
  EXPECT_EQ(FormatDistribution(*risk), before);
  EXPECT_DOUBLE_EQ(risk->m_lstLinkExist.front().m_dProbability, 50.0);
  // A task without a links risk gets none from a refused text.
  EXPECT_EQ(Write(a, task_field::kProbabilisticLinks, "C[40%]ss"), 1);
  EXPECT_EQ(Task(a).LinksRisk, -1);
  EXPECT_EQ(document->GetRiskList().GetCount(), 1);
}

TEST_F(RiskWriter, ExistenceRiskFromFunctionOrPercent) {
  const int a = Add("A", 5);
  EXPECT_EQ(Write(a, task_field::kTaskExistenceFunction, "80%;1"), 0);
  ASSERT_NE(RiskAt(Task(a).ExistenceRisk), nullptr);
  EXPECT_DOUBLE_EQ(RiskAt(Task(a).ExistenceRisk)->GetExistenceProbability(), 80.0);
  EXPECT_EQ(Write(a, task_field::kTaskExistence, "60"), 0);
  EXPECT_DOUBLE_EQ(RiskAt(Task(a).ExistenceRisk)->GetExistenceProbability(), 60.0);
  // A function the model refuses changes nothing.
  EXPECT_EQ(Write(a, task_field::kTaskExistenceFunction, "80%"), 1);
  EXPECT_DOUBLE_EQ(RiskAt(Task(a).ExistenceRisk)->GetExistenceProbability(), 60.0);
  const int b = Add("B", 5);
  EXPECT_EQ(Write(b, task_field::kTaskExistenceFunction, "80%"), 1);
  EXPECT_EQ(Task(b).ExistenceRisk, -1);
  EXPECT_EQ(document->GetRiskList().GetCount(), 1);
  EXPECT_EQ(Write(a, task_field::kTaskExistence, ""), 0);
  EXPECT_EQ(Task(a).ExistenceRisk, -1);
}

TEST_F(RiskWriter, ExistenceOnAMonitorTaskChangesNothing) {
  const int m = Add("M", 0, kTaskMonitor);
  for (const int field : {task_field::kTaskExistenceFunction, task_field::kTaskExistence}) {
    EXPECT_EQ(Write(m, field, "80%;1"), 0) << field;
    EXPECT_EQ(Write(m, field, "50"), 0) << field;
    EXPECT_EQ(Task(m).ExistenceRisk, -1) << field;
  }
  EXPECT_EQ(document->GetRiskList().GetCount(), 0);
}

// ---- Notes (191-194, 197) ------------------------------------------------------------------

TEST_F(RiskWriter, NotesMakeTheirRiskAndReadBack) {
  struct Case {
    int field;
    std::int32_t CTask::* slot;
    int kind;
  };
  const Case kCases[] = {
      {task_field::kDurationNotes, &CTask::DurationRisk, kRiskKindDuration},
      {task_field::kTaskExistenceNotes, &CTask::ExistenceRisk, kRiskKindExistence},
      {task_field::kProbabilisticBranchNotes, &CTask::BranchRisk, kRiskKindBranch},
      {task_field::kProbabilisticLinksNotes, &CTask::LinksRisk, kRiskKindLinks},
  };
  for (const Case& c : kCases) {
    for (const bool finished : {false, true}) {
      const int a = finished ? Finished("F" + std::to_string(c.field)) : Add("A" + std::to_string(c.field), 5);
      EXPECT_EQ(Write(a, c.field, "weather\r\nsupplier"), 0) << c.field;
      const CRisk* risk = RiskAt(Task(a).*c.slot);
      ASSERT_NE(risk, nullptr) << c.field;
      EXPECT_EQ(risk->m_nKind, c.kind) << c.field;
      EXPECT_EQ(risk->GetNotes(), "weather\r\nsupplier") << c.field;
      EXPECT_EQ(Shown(c.field, a), "weather\r\nsupplier") << c.field;
      // Empty notes clear the text and keep the risk.
      EXPECT_EQ(Write(a, c.field, ""), 0) << c.field;
      ASSERT_NE(RiskAt(Task(a).*c.slot), nullptr) << c.field;
      EXPECT_EQ(RiskAt(Task(a).*c.slot)->GetNotes(), "") << c.field;
    }
  }
}

TEST_F(RiskWriter, DurationNotesMakeAQuickRisk) {
  const int a = Add("A", 10);
  EXPECT_EQ(Write(a, task_field::kDurationNotes, "late supplier"), 0);
  ASSERT_NE(DurationRisk(a), nullptr);
  EXPECT_EQ(DurationRisk(a)->m_nType, kRiskTypeTriangle);
  EXPECT_EQ(DurationRisk(a)->m_bRiskOn, 1);
  // The quick risk's three points are those the plan would give the task.
  const int b = Add("B", 10);
  ASSERT_EQ(document->AddQuickTaskRisk(b), 1);
  for (const int param : {kRiskParamMin, kRiskParamMostLikely, kRiskParamMax})
    EXPECT_DOUBLE_EQ(DurationRisk(a)->Param(param), DurationRisk(b)->Param(param)) << param;
}

TEST_F(RiskWriter, EmptyNotesMakeNoRisk) {
  const int a = Add("A", 5);
  for (const int field : {task_field::kDurationNotes, task_field::kTaskExistenceNotes,
                          task_field::kProbabilisticBranchNotes, task_field::kProbabilisticLinksNotes})
    EXPECT_EQ(Write(a, field, ""), 0) << field;
  EXPECT_EQ(Task(a).DurationRisk, -1);
  EXPECT_EQ(Task(a).ExistenceRisk, -1);
  EXPECT_EQ(Task(a).BranchRisk, -1);
  EXPECT_EQ(Task(a).LinksRisk, -1);
  EXPECT_EQ(document->GetRiskList().GetCount(), 0);
}

TEST_F(RiskWriter, ResourceNotesGoToTheOnlyRiskyAssignment) {
  const int a = Add("A", 5);
  const int plain = Assign(a);
  const int risky = Assign(a);
  ASSERT_EQ(document->AddQuickAssignmentRisk("A", risky), 1);
  EXPECT_EQ(Write(a, task_field::kResourceNotes, "steel price"), 0);
  EXPECT_EQ(RiskAt(document->GetAssignment(risky)->Risk)->GetNotes(), "steel price");
  EXPECT_EQ(document->GetAssignment(plain)->Risk, -1);
  EXPECT_EQ(Shown(task_field::kResourceNotes, a), "steel price");

  // With two risky assignments the text could belong to either: unchanged.
  ASSERT_EQ(document->AddQuickAssignmentRisk("A", plain), 1);
  EXPECT_EQ(Write(a, task_field::kResourceNotes, "other"), 0);
  EXPECT_EQ(RiskAt(document->GetAssignment(risky)->Risk)->GetNotes(), "steel price");
  EXPECT_EQ(RiskAt(document->GetAssignment(plain)->Risk)->GetNotes(), "");

  // No risky assignment: nothing to write to, nothing made.
  const int b = Add("B", 5);
  Assign(b);
  const int count = document->GetRiskList().GetCount();
  EXPECT_EQ(Write(b, task_field::kResourceNotes, "text"), 0);
  EXPECT_EQ(document->GetRiskList().GetCount(), count);
}

// ---- Outputs ---------------------------------------------------------------------------

TEST_F(RiskWriter, NumberOutputsAreStored) {
  struct Case {
    int field;
    double CTask::* member;
  };
  const Case kCases[] = {
      {task_field::kCriticalityIndex, &CTask::CriticalityIndex},
      {task_field::kMeanDuration, &CTask::MeanDuration},
      {task_field::kDurationStdDeviation, &CTask::DurationStdDeviation},
      {task_field::kDurationSensitivity, &CTask::DurationSensitivity},
      {task_field::kMeanCost, &CTask::MeanCost},
      {task_field::kCostStdDeviation, &CTask::CostStdDeviation},
      {task_field::kCostSensitivity, &CTask::CostSensitivity},
      {task_field::kDurationCruciality, &CTask::DurationCruciality},
      {task_field::kPercentIterationsExisted, &CTask::PercentageTaskExisted},
      {task_field::kScheduleSensitivityIndex, &CTask::ScheduleSensitivityIndex},
  };
  const int a = Add("A", 5);
  for (const Case& c : kCases) {
    EXPECT_EQ(Write(a, c.field, "12.5"), 0) << c.field;
    EXPECT_DOUBLE_EQ(Task(a).*c.member, 12.5) << c.field;
    EXPECT_EQ(Write(a, c.field, "-0.25"), 0) << c.field;
    EXPECT_DOUBLE_EQ(Task(a).*c.member, -0.25) << c.field;
  }
}

TEST_F(RiskWriter, MeanDatesAreStoredAndBadDatesRefused) {
  const int a = Add("A", 5);
  EXPECT_EQ(Write(a, task_field::kMeanStart, "20/03/2024"), 0);
  EXPECT_EQ(Task(a).MeanStart, Day("20/03/2024"));
  EXPECT_EQ(Write(a, task_field::kMeanFinish, "22/03/2024"), 0);
  EXPECT_EQ(Task(a).MeanFinish, Day("22/03/2024"));
  for (const int field : {task_field::kMeanStart, task_field::kMeanFinish}) {
    test.Context().m_strLastError.clear();
    EXPECT_EQ(Write(a, field, "31/02/2024"), 1) << field;
    EXPECT_FALSE(LastError().empty()) << field;
    EXPECT_EQ(Write(a, field, "soon"), 1) << field;
  }
  EXPECT_EQ(Task(a).MeanStart, Day("20/03/2024"));
  EXPECT_EQ(Task(a).MeanFinish, Day("22/03/2024"));
  EXPECT_EQ(Write(a, task_field::kMeanStart, ""), 0);
  EXPECT_EQ(Task(a).MeanStart, 0);
}

// ---- Which writes reschedule -------------------------------------------------------------

TEST(RiskFieldRoutes, OnlyCorrelationAndTheLaterOutputsReschedule) {
  for (const int id : {100, 101, 102, 103, 104, 105, 106, 107, 139, 140, 147, 150, 155, 156, 157, 158, 191, 192,
                       193, 194, 197})
    EXPECT_TRUE(GetTaskFieldRoute(id).recalculateOff) << id;
  for (const int id : {task_field::kMeanDuration, task_field::kDurationStdDeviation, task_field::kDurationSensitivity,
                       task_field::kMeanCost, task_field::kCostStdDeviation, task_field::kCostSensitivity,
                       task_field::kDurationCruciality, task_field::kPercentIterationsExisted,
                       task_field::kDurationCorrelation, task_field::kScheduleSensitivityIndex})
    EXPECT_FALSE(GetTaskFieldRoute(id).recalculateOff) << id;
}

TEST_F(RiskWriter, RiskInputsDoNotRunTheTimeAnalysis) {
  const int a = Add("A", 5);
  document->GetTimeAnalysis().SetAutoTimeAnalyse(true);
  view.hints.clear();
  EXPECT_EQ(Write(a, task_field::kDurationFunction, "Triangle(2;5;9)"), 0);
  // The views are told the texts changed instead of a new analysis.
  EXPECT_EQ(view.Count(kHintRescheduled), 1);
}

}  // namespace

}  // namespace quel
