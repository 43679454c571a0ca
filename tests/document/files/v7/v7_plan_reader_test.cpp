// Reading version-7 plans: the field conversions, the settings extension
// list, the task record, the sections, the conversions and bad files.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/native/native_plan_loader.h"
#include "document/files/native/plan_file_parts.h"
#include "document/files/plan_passwords.h"
#include "document/files/v7/v7_fields.h"
#include "document/files/v7/v7_conversions.h"
#include "document/files/v7/v7_read_state.h"
#include "document/files/v7/v7_sections.h"
#include "document/files/v7/v7_settings.h"
#include "document/files/v7/v7_task_record.h"
#include "document/plan_settings.h"
#include "model/fields/task_field.h"
#include "model/filters/filter.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "platform/archive.h"
#include "risk/inputs/risk_percentile_entry.h"
#include "tests/document/document_test_context.h"
#include "tests/document/files/v7/v7_plan_writer.h"
#include "tests/document/scripted_choice_prompt.h"
#include "tests/support/scripted_text_prompt.h"

namespace quel {
namespace {

constexpr const char* kV7NotValid = "This file is not a valid Varendel Risk Analysis file.";

std::string TabList(int tokens, const std::vector<std::pair<int, std::string>>& set = {}) {
  std::vector<std::string> items(static_cast<std::size_t>(tokens));
  for (const auto& [position, text] : set) items[static_cast<std::size_t>(position)] = text;
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) list += (i == 0 ? "" : "\t") + items[i];
  return list;
}

class V7PlanReading : public ::testing::Test {
 protected:
  V7PlanReading() { context.Context().SetPrompt(prompt); }

  // Reads the bytes into a new document; null when it was refused.
  std::unique_ptr<CBrenmoDoc> Open(const std::string& bytes) {
    auto plan = context.MakeDocument();
    CArchive archive = CArchive::ForLoading(bytes, "old.pln");
    loaded = plan->LoadPlan(archive);
    failure = plan->GetLastLoadResult().failure;
    if (!loaded) return nullptr;
    return plan;
  }

  DocumentTestContext context;
  std::shared_ptr<ScriptedTextPrompt> prompt = std::make_shared<ScriptedTextPrompt>();
  bool loaded = false;
  std::string failure;
};

TEST(V7Fields, TolerancesAreTruncatedOnTheSinglePrecisionValue) {
  struct Case {
    float stored;
    double expected;
  };
  for (const Case& c : {Case{0.1234567f, 0.12345}, Case{0.0001f, 0.00009}, Case{0.00001f, 0.0}, Case{0.5f, 0.5}})
    EXPECT_DOUBLE_EQ(TruncatedToleranceV7(c.stored), c.expected) << c.stored;
}

TEST(V7Fields, APackedSortKeySplitsHighestByteFirst) {
  const LevelPriorityKey key = UnpackSortKeyV7((5 << 24) | (1 << 16) | (110 << 8) | 0);
  EXPECT_EQ(key, (LevelPriorityKey{5, 1, 110, 0}));
}

TEST(V7Fields, TypeAndProgressLettersGiveTheCurrentCodes) {
  struct Case {
    std::uint8_t type;
    std::uint8_t progress;
    int taskType;
    int definition;
  };
  for (const Case& c : {Case{'M', 'r', kTaskStartMilestone, 4}, Case{'S', 'r', kTaskSummary, 1},
                        Case{'s', 'R', kTaskSummary, 0}, Case{'h', 'a', kTaskHammock, 2},
                        Case{'r', 'v', kTaskMonitor, 3}, Case{'x', 'x', kTaskNormal, 0}}) {
    const int type = TaskTypeOfLetterV7(c.type);
    EXPECT_EQ(type, c.taskType) << c.type;
    EXPECT_EQ(ProgressMethodOfLetterV7(c.progress, IsMilestoneTaskType(type)), c.definition) << c.progress;
  }
}

TEST(V7Fields, ColourCodesSelectTheClassicPalette) {
  EXPECT_EQ(ColourOfCodeV7(0), -1);
  EXPECT_EQ(ColourOfCodeV7(1), 0);
  EXPECT_EQ(ColourOfCodeV7(13), 0x0000FF);
  EXPECT_EQ(ColourOfCodeV7(16), 0xFFFFFF);
  EXPECT_EQ(ColourOfCodeV7(17), -1);
}

TEST(V7Fields, ThePasswordScramblingIsReversibleAndKeepsTheEnd) {
  std::string field = "Secret password 1234567890abcdefghijk";
  field.resize(65, '\0');
  const std::string original = field;
  ScrambleBytesV7(field);
  EXPECT_NE(field, original);
  EXPECT_EQ(field.substr(35), original.substr(35));
  UnscrambleBytesV7(field);
  EXPECT_EQ(field, original);
}

TEST(V7Fields, ExceptionRunsAreThePeriodsTheWeekDoesNotExplain) {
  const std::vector<bool> week(40, false);
  std::string bitmap(8, '\0');
  EXPECT_EQ(BuildExceptionRunsV7(bitmap, week, 39), "");
  bitmap[2] = 0x02;  // period 17
  EXPECT_EQ(BuildExceptionRunsV7(bitmap, week, 39), "17|17|");
  // Working by exception where the week says non-working counts too, and
  // both kinds join one run.
  std::vector<bool> weekend = week;
  weekend[18] = true;
  EXPECT_EQ(BuildExceptionRunsV7(bitmap, weekend, 39), "17|18|");
  std::string tail(8, '\0');
  tail[4] = static_cast<char>(0xC0);  // periods 38, 39
  EXPECT_EQ(BuildExceptionRunsV7(tail, week, 39), "38|39|");
}

class V7SettingsList : public V7PlanReading {
 protected:
  V7SettingsList() : plan(context.MakeNewPlan()), parts(BindPlanFileParts(*plan)) {}
  std::unique_ptr<CBrenmoDoc> plan;
  PlanFileParts parts;
  V7ReadState state;
};

TEST_F(V7SettingsList, AnEmptyListReadsOnlyTheFirstGroup) {
  parts.settings.risk.m_bRestoreIgnoredTasks = true;
  parts.settings.risk.m_nCrucDurMethod = 3;
  parts.settings.risk.m_nCrucCostMethod = 3;
  parts.settings.options.CriticalityMethod = 2;
  parts.planInfo.StartDate = 77;
  parts.planInfo.DCFStartDate = 0;
  ApplySettingsExtensionV7("", parts, state);
  EXPECT_FALSE(parts.settings.risk.m_bRestoreIgnoredTasks);
  EXPECT_EQ(parts.settings.risk.m_nCrucDurMethod, 1);
  EXPECT_EQ(parts.settings.risk.m_nCrucCostMethod, 1);
  EXPECT_EQ(parts.settings.options.CriticalityMethod, 1);
  EXPECT_EQ(parts.planInfo.DCFStartDate, 77);
}

TEST_F(V7SettingsList, GroupsStopAtTheListsEnd) {
  // 24 tokens: token 24 lies past the end.
  parts.settings.risk.m_bNPVRiskCashFlow = true;
  ApplySettingsExtensionV7(TabList(24, {{21, "7"}, {23, "55"}}), parts, state);
  EXPECT_FALSE(parts.settings.risk.m_bNPVRiskCashFlow);
  EXPECT_EQ(parts.settings.npv.DiscountPeriod, 7);
  EXPECT_EQ(parts.planInfo.DCFStartDate, 55);

  // 92 tokens: 92 to 94 read as 0; 91 is never read.
  parts.settings.risk.m_bLinkMLtoRemDur = true;
  parts.settings.risk.m_bLinkMLtoSubRes = true;
  ApplySettingsExtensionV7(TabList(92, {{90, "12"}, {91, "1"}}), parts, state);
  EXPECT_EQ(parts.settings.risk.m_nRiskWarnings, 12);
  EXPECT_FALSE(parts.settings.risk.m_bLinkMLtoRemDur);
  EXPECT_FALSE(parts.settings.risk.m_bLinkMLtoSubRes);
  ApplySettingsExtensionV7(TabList(95, {{91, "1"}, {92, "1"}}), parts, state);
  EXPECT_TRUE(parts.settings.risk.m_bLinkMLtoRemDur);
  EXPECT_FALSE(parts.settings.risk.m_bLinkMLtoResAss);
}

TEST_F(V7SettingsList, TheFinishToStartLagCalendarComesFromToken38) {
  struct Case {
    const char* token;
    int expected;
  };
  for (const Case& c : {Case{"0", -2}, Case{"1", -3}, Case{"5", -3}, Case{"", -2}}) {
    ApplySettingsExtensionV7(TabList(39, {{38, c.token}}), parts, state);
    EXPECT_EQ(parts.settings.options.FSLinkCalType, c.expected) << c.token;
  }
  // A long list sets it again from token 98.
  ApplySettingsExtensionV7(TabList(100, {{38, "1"}, {98, "4"}}), parts, state);
  EXPECT_EQ(parts.settings.options.FSLinkCalType, 4);
}

TEST_F(V7SettingsList, SortKeysAreUnpackedIntoThePlansSort) {
  ApplySettingsExtensionV7(TabList(17, {{8, std::to_string((5 << 24) | (1 << 16) | (110 << 8))}}), parts, state);
  ASSERT_FALSE(parts.settings.levelling.LevelPriority.empty());
  EXPECT_EQ(parts.settings.levelling.LevelPriority[0], (LevelPriorityKey{5, 1, 110, 0}));
}

TEST_F(V7SettingsList, OnlyUserValuesATabEndsAreUsed) {
  ReadPlanUserFieldsV7("A\tB", parts);
  EXPECT_EQ(parts.fileValues.userValues.texts[0], "A");
  EXPECT_EQ(parts.fileValues.userValues.texts[1], "");
  ReadPlanUserFieldsV7(TabList(31, {{0, "x"}, {30, "42"}}) + "\t", parts);
  EXPECT_EQ(parts.fileValues.userValues.integers[0], 42);
}

// A percentile item's field number that names no field of the plan makes
// that user field; a field the plan has makes nothing, and the entries keep
// their measures and percentages.
TEST_F(V7SettingsList, APercentileItemNamingNoFieldMakesItsUserField) {
  const int fieldsBefore = parts.taskFields.GetCount();
  ApplySettingsExtensionV7(TabList(95, {{88, "3|3#89#80.5|5#84#50.0|2#5#20.0"}}), parts, state);
  const std::vector<RiskPercentileEntry>& entries = parts.riskPercentiles.entries;
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].kind, 3);
  EXPECT_DOUBLE_EQ(entries[0].percentile, 80.5);
  EXPECT_EQ(entries[2].kind, 2);
  int field = -1;
  ASSERT_TRUE(parts.taskFields.FindUserFieldByName(field, "User Start Date 1"));
  EXPECT_EQ(parts.taskFields.GetField(field).Type, kFieldTypeStartDate);
  ASSERT_TRUE(parts.taskFields.FindUserFieldByName(field, "User Decimal 1"));
  EXPECT_EQ(parts.taskFields.GetField(field).Type, kFieldTypeNumber);
  EXPECT_EQ(parts.taskFields.GetCount(), fieldsBefore + 2);

  // Read again: the fields are there now, nothing more is made.
  ApplySettingsExtensionV7(TabList(95, {{88, "2|3#89#80.5|5#84#50.0"}}), parts, state);
  EXPECT_EQ(parts.taskFields.GetCount(), fieldsBefore + 2);
}

V7PlanSample ThreeTaskV7Plan() {
  V7PlanSample p;
  p.tasks = {V7TaskSample{}, V7TaskSample{}, V7TaskSample{}};
  p.tasks[0].id = "A";
  p.tasks[1].id = "B";
  p.tasks[2].id = "C";
  p.links = {{0, 1, 2, 0}, {1, 2, 2, 1}};
  p.resources = {V7ResourceSample{}};
  p.assignments = {{0, 1, 2.0f}};
  return p;
}

TEST_F(V7PlanReading, AFixtureOpensAndItsCurrentFormReopensEqual) {
  std::unique_ptr<CBrenmoDoc> plan = Open(WriteV7Plan(ThreeTaskV7Plan()));
  ASSERT_NE(plan, nullptr) << failure;
  PlanRecords& records = plan->GetRecords();
  ASSERT_EQ(records.GetTaskCount(), 3);
  EXPECT_EQ(records.GetTask(1)->ID, "B");
  EXPECT_EQ(records.GetTask(0)->SuccessorCount, 1);
  EXPECT_EQ(records.GetTask(2)->PredecessorCount, 1);
  int resource = -1;
  ASSERT_TRUE(plan->FindResourceIndexById("R", resource));
  ASSERT_NE(plan->FindTaskAssignment(1, resource), nullptr);
  EXPECT_DOUBLE_EQ(plan->FindTaskAssignment(1, resource)->Amount, 2.0);
  EXPECT_GT(records.GetTask(2)->EarlyStart, records.GetTask(0)->EarlyStart);
  int field = -1;
  EXPECT_TRUE(plan->GetTaskFields().FindUserFieldByName(field, "P80 Cost"));

  CArchive store = CArchive::ForStoring("saved.plan");
  ASSERT_TRUE(plan->StorePlan(store));
  std::unique_ptr<CBrenmoDoc> reopened = Open(store.TakeBuffer());
  ASSERT_NE(reopened, nullptr) << failure;
  ASSERT_EQ(reopened->GetRecords().GetTaskCount(), 3);
  for (int t = 0; t < 3; ++t) {
    EXPECT_EQ(reopened->GetRecords().GetTask(t)->ID, records.GetTask(t)->ID);
    EXPECT_EQ(reopened->GetRecords().GetTask(t)->EarlyFinish, records.GetTask(t)->EarlyFinish);
  }
  EXPECT_EQ(reopened->GetRecords().GetLinkCount(), records.GetLinkCount());
  EXPECT_EQ(reopened->GetRecords().GetAssignmentCount(), records.GetAssignmentCount());
}

TEST_F(V7PlanReading, AnEmptyPlanStillGetsTheResultFields) {
  std::unique_ptr<CBrenmoDoc> plan = Open(WriteV7Plan(V7PlanSample{}));
  ASSERT_NE(plan, nullptr) << failure;
  EXPECT_EQ(plan->GetRecords().GetTaskCount(), 0);
  for (const char* name : {"P50 Start", "P50 Finish", "P80 Start", "P80 Finish", "P50 Cost", "P80 Cost"}) {
    int field = -1;
    EXPECT_TRUE(plan->GetTaskFields().FindUserFieldByName(field, name)) << name;
  }
  EXPECT_GE(plan->FindCalendar("7 Day"), 0);
}

TEST_F(V7PlanReading, TaskRecordsConvertTheirCodes) {
  V7PlanSample p;
  p.tasks.resize(6);
  p.tasks[0].typeLetter = 'm';
  p.tasks[0].extension = TabList(26, {{25, "1"}});
  p.tasks[1].typeLetter = 'm';
  p.tasks[1].extension = TabList(24);
  p.tasks[2].typeLetter = 'M';
  p.tasks[2].actualStart = 500;
  p.tasks[2].actualFinish = 500;
  p.tasks[3].startConstraint = 100;
  p.tasks[3].finishConstraint = 200;
  p.tasks[3].asLateAsPossible = 1;
  p.tasks[4].finishConstraint = 200;
  p.tasks[4].userIntegers = {0, 7, 0, 0, 0};
  p.tasks[4].userDecimals = {2.5, 0, 0, 0, 0};
  p.tasks[5].extension = TabList(22, {{15, "12345 "}, {16, "255"}});
  for (std::size_t i = 0; i < p.tasks.size(); ++i) p.tasks[i].id = "T" + std::to_string(i);
  std::unique_ptr<CBrenmoDoc> plan = Open(WriteV7Plan(p));
  ASSERT_NE(plan, nullptr) << failure;
  const PlanRecords& records = plan->GetRecords();
  EXPECT_EQ(records.GetTask(0)->TaskType, kTaskFinishMilestone);
  EXPECT_EQ(records.GetTask(1)->TaskType, kTaskStartMilestone);
  EXPECT_EQ(records.GetTask(2)->ActualFinish, 499);
  EXPECT_DOUBLE_EQ(records.GetTask(2)->PercentComplete, 100.0);
  EXPECT_EQ(records.GetTask(3)->ConstraintType, kConstraintAsLateAsPossible);
  EXPECT_EQ(records.GetTask(3)->ConstraintDate, 100);
  EXPECT_EQ(records.GetTask(4)->ConstraintType, kConstraintFinishOnOrBefore);
  const CTaskFields& fields = plan->GetTaskFields();
  int field = -1;
  EXPECT_FALSE(fields.FindUserFieldByName(field, "User Integer 1"));
  ASSERT_TRUE(fields.FindUserFieldByName(field, "User Decimal 1"));
  const CTaskFieldAssigned* decimal = records.GetTask(4)->FindUserFieldValue(fields.GetField(field).Guid);
  ASSERT_NE(decimal, nullptr);
  EXPECT_EQ(decimal->GetValue(), "2.5");
  EXPECT_TRUE(fields.FindUserFieldByName(field, "User Integer 2"));
  // "12345 " is not the marker: the bar colour token is not read.
  EXPECT_NE(records.GetTask(5)->ShapeStyles[0].Value(ShapeStyle::kColor2), 255);
}

TEST_F(V7PlanReading, ResourcesTakeTheirExpenseAndOnlyProfiledSupplies) {
  V7PlanSample p;
  p.resources.resize(2);
  p.resources[0].id = "Crane";
  p.resources[0].cost = 2.0f;
  p.resources[0].firstCost = 3.5f;
  p.resources[1].id = "Crew";
  p.resources[1].supplyLetter = 'c';
  p.resources[1].supplies = 5;  // with a constant supply none follow
  std::unique_ptr<CBrenmoDoc> plan = Open(WriteV7Plan(p));
  ASSERT_NE(plan, nullptr) << failure;
  int crane = -1;
  int expenses = -1;
  ASSERT_TRUE(plan->FindResourceIndexById("Crane", crane));
  ASSERT_TRUE(plan->FindResourceIndexById("_EXPENSES", expenses));
  const CResource& resource = *plan->GetResource(crane);
  EXPECT_DOUBLE_EQ(resource.Cost, 0.0);
  ASSERT_EQ(resource.SubResources.size(), 1u);
  EXPECT_EQ(resource.SubResources[0].Resource, expenses);
  EXPECT_DOUBLE_EQ(resource.SubResources[0].Amount, 3.5);
  int crew = -1;
  ASSERT_TRUE(plan->FindResourceIndexById("Crew", crew));
  EXPECT_TRUE(plan->GetResource(crew)->Supplies.empty());
}

TEST_F(V7PlanReading, EnteredCostsBecomeOneAdjustmentAssignment) {
  V7PlanSample p;
  p.tasks.resize(2);
  p.tasks[0].id = "A";
  p.tasks[0].costFlags = 5;
  p.tasks[0].enteredCost = 100.0;
  p.tasks[0].enteredActual = 40.0;
  p.tasks[1].id = "B";
  p.tasks[1].budget = 12.5;
  std::unique_ptr<CBrenmoDoc> plan = Open(WriteV7Plan(p));
  ASSERT_NE(plan, nullptr) << failure;
  int adjustment = -1;
  ASSERT_TRUE(plan->FindResourceIndexById("ENT_COST_ADJUSTMENT", adjustment));
  const CAssignment* assignment = plan->FindTaskAssignment(0, adjustment);
  ASSERT_NE(assignment, nullptr);
  EXPECT_DOUBLE_EQ(assignment->Amount, 100.0);
  EXPECT_DOUBLE_EQ(assignment->Remaining, 100.0);
  EXPECT_DOUBLE_EQ(assignment->Actual, 40.0);
  EXPECT_EQ(plan->FindTaskAssignment(1, adjustment), nullptr);
  int budget = -1;
  ASSERT_TRUE(plan->GetTaskFields().FindUserFieldByName(budget, "v7 Imported Budget"));
  const CTaskFieldAssigned* value =
      plan->GetRecords().GetTask(1)->FindUserFieldValue(plan->GetTaskFields().GetField(budget).Guid);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetValue(), "12.5");
}

TEST_F(V7PlanReading, APlanWithoutEnteredCostsKeepsNoAdjustmentResource) {
  V7PlanSample p;
  p.tasks.resize(1);
  std::unique_ptr<CBrenmoDoc> plan = Open(WriteV7Plan(p));
  ASSERT_NE(plan, nullptr) << failure;
  int adjustment = -1;
  EXPECT_FALSE(plan->FindResourceIndexById("ENT_COST_ADJUSTMENT", adjustment));
  int field = -1;
  EXPECT_FALSE(plan->GetTaskFields().FindUserFieldByName(field, "v7 Imported Budget"));
}

TEST_F(V7PlanReading, AddUniqueResourceCountsPastTakenNames) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  ASSERT_TRUE(plan->AddResource("ENT_COST_ADJUSTMENT", "", 3, 1.0, -1, false, true, false));
  ASSERT_TRUE(plan->AddResource("ent_cost_adjustment1", "", 3, 1.0, -1, false, true, false));
  const int added = AddUniqueResource(*plan, "ENT_COST_ADJUSTMENT", "d", -1);
  EXPECT_EQ(plan->GetResource(added)->ID, "ENT_COST_ADJUSTMENT2");
}

TEST_F(V7PlanReading, TheSummaryStructureBecomesCodeFields) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  plan->SetPlanDataValue("ORGANISEMACRO", "ORGANISE", "SummaryStructure", "-TITLE-|Phase|x|y|C1|Design|C2|Build|");
  ASSERT_TRUE(plan->GetRecords().AppendTask(plan->GetRecords().GetDefaultTask(), true));
  plan->GetRecords().GetTask(0)->Notes2 = "[TaskCodeVALUE]\r\nPhase=C9\r\n";
  ConvertSummaryStructureV7(*plan);
  int phase = -1;
  ASSERT_TRUE(plan->GetTaskFields().FindUserFieldByName(phase, "Phase"));
  const CTaskField& field = plan->GetTaskFields().GetField(phase);
  EXPECT_EQ(field.Type, kFieldTypeCode);
  ASSERT_EQ(field.GetCodeValueCount(), 3);
  EXPECT_EQ(field.GetCodeValue(0), "C1");
  EXPECT_EQ(field.GetCodeDescription(0), "Design");
  EXPECT_EQ(field.GetCodeValue(1), "C2");
  EXPECT_EQ(field.GetCodeDescription(1), "Build");
  EXPECT_EQ(field.GetCodeValue(2), "C9");
  EXPECT_EQ(field.GetCodeDescription(2), "unknown");
  const CTaskFieldAssigned* value = plan->GetRecords().GetTask(0)->FindUserFieldValue(field.Guid);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetValue(), "C9");
}

// The plan's notes are shown on opening when the plan asks for it and has
// notes; the message comes once, after the stored views, as information.
TEST_F(V7PlanReading, TheNotesAreShownOnOpeningOnlyWhenAskedForAndPresent) {
  const struct {
    const char* what;
    const char* flag;
    const char* notes;
    bool shown;
  } cases[] = {{"asked, with notes", "1", "Read the risk register first.", true},
               {"asked, no notes", "1", "", false},
               {"not asked", "0", "Read the risk register first.", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    V7PlanSample p;
    p.notes = c.notes;
    p.extension = TabList(103, {{102, c.flag}});
    const std::size_t before = prompt->Messages().size();
    std::unique_ptr<CBrenmoDoc> plan = Open(WriteV7Plan(p));
    ASSERT_NE(plan, nullptr) << failure;
    EXPECT_EQ(plan->PlanInfo().Notes, c.notes);
    ASSERT_EQ(prompt->Messages().size() - before, c.shown ? 1u : 0u);
    if (c.shown) {
      EXPECT_EQ(prompt->Messages().back().text, c.notes);
      EXPECT_EQ(prompt->Messages().back().icon, PromptIcon::Information);
    }
  }
}

// While the sections are read the status bar says how far the reading is;
// "Cost" comes once they are all read.
TEST_F(V7PlanReading, TheStatusBarFollowsTheSectionsAndSaysCostBeforeTheFinishingSteps) {
  std::vector<std::string> texts;
  context.Context().statusTextHook = [&texts](const std::string& text) { texts.push_back(text); };
  ASSERT_NE(Open(WriteV7Plan(ThreeTaskV7Plan())), nullptr) << failure;
  context.Context().statusTextHook = nullptr;
  const auto tasks = std::find(texts.begin(), texts.end(), "Loading Tasks : 0");
  const auto cost = std::find(texts.begin(), texts.end(), "Cost");
  ASSERT_NE(tasks, texts.end());
  ASSERT_NE(cost, texts.end());
  EXPECT_LT(tasks, cost);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Cost"), 1);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Loading Resources : 0"), texts.end());
}

TEST_F(V7PlanReading, PasswordsAreAskedOnlyWhenThePlanHasOne) {
  V7PlanSample p;
  p.passwordMode = 1;
  ASSERT_NE(Open(WriteV7Plan(p)), nullptr) << failure;
  EXPECT_TRUE(prompt->TextRequests().empty());

  p.password = "secret";
  prompt->ScriptText(kPasswordOpenReadOnly);
  std::unique_ptr<CBrenmoDoc> readOnly = Open(WriteV7Plan(p));
  ASSERT_NE(readOnly, nullptr) << failure;
  EXPECT_FALSE(readOnly->IsSavePermitted());
  EXPECT_NE(prompt->MessageTexts().back().find("opened as read-only"), std::string::npos);

  prompt->ScriptText(kTextPromptOk, "wrong");
  prompt->ScriptText(kTextPromptOk, "wrong");
  prompt->ScriptText(kTextPromptOk, "wrong");
  prompt->ScriptText(kTextPromptOk, "wrong");
  EXPECT_EQ(Open(WriteV7Plan(p)), nullptr);
  EXPECT_EQ(prompt->MessageTexts().back(), "Open password protected plan aborted or incorrect password.");

  prompt->ScriptText(kTextPromptOk, "secret");
  std::unique_ptr<CBrenmoDoc> opened = Open(WriteV7Plan(p));
  ASSERT_NE(opened, nullptr) << failure;
  EXPECT_TRUE(opened->IsSavePermitted());
}

TEST(V7PlanningUnits, OddPlanningUnitsAskTheQuestionAndCancelFailsTheOpen) {
  DocumentTestContext test;
  auto choices = std::make_shared<ScriptedChoicePrompt>();
  test.Context().SetPrompt(choices);
  auto open = [&](int subUnits) {
    V7PlanSample p;
    p.subUnitsPerDay = subUnits;
    p.minutesPerSubUnit = 60;
    auto plan = test.MakeDocument();
    CArchive archive = CArchive::ForLoading(WriteV7Plan(p), "old.pln");
    return plan->LoadPlan(archive);
  };
  EXPECT_TRUE(open(24));
  EXPECT_TRUE(choices->Choices().empty());
  choices->ScriptCancel();
  EXPECT_FALSE(open(12));
  EXPECT_EQ(choices->Choices().size(), 1u);
  choices->ScriptChoice({0});
  EXPECT_TRUE(open(12));
  EXPECT_EQ(choices->Choices().size(), 2u);
}

struct V7BadFileCase {
  const char* name;
  V7PlanSample sample;
};

std::vector<V7BadFileCase> V7BadFileCases() {
  std::vector<V7BadFileCase> cases;
  auto add = [&](const char* name, auto change) {
    V7PlanSample p = ThreeTaskV7Plan();
    change(p);
    cases.push_back({name, p});
  };
  add("LinkTaskOutside", [](V7PlanSample& p) { p.links[1].to = 3; });
  add("LinkTaskNegative", [](V7PlanSample& p) { p.links[0].from = -1; });
  add("AssignmentTaskOutside", [](V7PlanSample& p) { p.assignments[0].task = 9; });
  add("AssignmentResourceOutside", [](V7PlanSample& p) { p.assignments[0].resource = 1; });
  add("SubResourceOutside", [](V7PlanSample& p) { p.resources[0].subResources = {4}; });
  add("TooManyMonitors", [](V7PlanSample& p) { p.monitorCount = 301; });
  add("TaskCalendarBeyondTable", [](V7PlanSample& p) { p.tasks[0].calendar = 40; });
  add("ResourceCalendarBeyondTable", [](V7PlanSample& p) { p.resources[0].calendar = 40; });
  add("NoPeriodsPerDay", [](V7PlanSample& p) { p.subUnitsPerDay = 0; });
  add("NegativePeriodsPerDay", [](V7PlanSample& p) { p.subUnitsPerDay = -4; });
  add("NegativeTaskCount", [](V7PlanSample& p) { p.overrideTaskCount = true;
    p.taskCountOverride = -2; });
  add("NegativeViewCount", [](V7PlanSample& p) { p.viewCount = -1; });
  return cases;
}

class V7BadFiles : public V7PlanReading, public ::testing::WithParamInterface<V7BadFileCase> {};

TEST_P(V7BadFiles, AreRefusedWithOneMessageNamingTheFile) {
  EXPECT_EQ(Open(WriteV7Plan(GetParam().sample)), nullptr);
  ASSERT_EQ(prompt->MessageTexts().size(), 1u);
  EXPECT_EQ(prompt->MessageTexts()[0].rfind(kV7NotValid, 0), 0u) << prompt->MessageTexts()[0];
  EXPECT_NE(failure.find("old.pln"), std::string::npos) << failure;
}

INSTANTIATE_TEST_SUITE_P(V7PlanReading, V7BadFiles, ::testing::ValuesIn(V7BadFileCases()),
                         [](const ::testing::TestParamInfo<V7BadFileCase>& param) { return param.param.name; });

TEST_F(V7PlanReading, TooManyCalendarsAreRefused) {
  V7PlanSample p;
  p.calendars.resize(1001);
  EXPECT_EQ(Open(WriteV7Plan(p)), nullptr);
  ASSERT_EQ(prompt->MessageTexts().size(), 1u);
  EXPECT_EQ(prompt->MessageTexts()[0].rfind(kV7NotValid, 0), 0u);
}

TEST_F(V7PlanReading, AFileThatEndsEarlyIsRefusedOnceWhereverItEnds) {
  const std::string whole = WriteV7Plan(ThreeTaskV7Plan());
  for (const std::size_t length : {std::size_t{20}, std::size_t{200}, whole.size() / 2, whole.size() - 1}) {
    prompt = std::make_shared<ScriptedTextPrompt>();
    context.Context().SetPrompt(prompt);
    EXPECT_EQ(Open(whole.substr(0, length)), nullptr) << length;
    EXPECT_EQ(prompt->MessageTexts().size(), 1u) << length;
    EXPECT_NE(failure.find("old.pln"), std::string::npos) << failure;
  }
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(V7SettingsList, AnAsLateAsPossibleRecordKeepsTheStartConstraintDate) {
  V7TaskSample sample;
  sample.startConstraint = 100;
  sample.finishConstraint = 200;
  sample.asLateAsPossible = 1;
  CArchive out = CArchive::ForStoring("record");
  v7writer::Task(out, sample);
  CArchive in = CArchive::ForLoading(out.TakeBuffer(), "record");
  CTask task;
  ReadTaskRecordV7(in, parts, task);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(task.ConstraintType, kConstraintAsLateAsPossible);
  EXPECT_EQ(task.ConstraintDate, 100);
}

}  // namespace
}  // namespace quel

namespace quel {
namespace {

TEST_F(V7SettingsList, AMonitorRecordKeepsOnlyItsUsedCriterionSlots) {
  std::string record(696, '\0');
  // Slot 0 empty; slot 1: or, field 3, position 2, test 4, "Design".
  record[69] = 'o';
  record[70] = 3;
  record[71] = 2;
  record[72] = 4;
  record.replace(73, 6, "Design");
  record[690] = 1;
  const CFilter filter = MonitorFilterV7(record, parts.taskFields);
  ASSERT_EQ(filter.GetCriteriaCount(), 1);
  FilterCriterion criterion = filter.GetCriterion(0);
  EXPECT_EQ(criterion.Logic, kFilterOr);
  EXPECT_EQ(criterion.FieldName.Resolve(parts.taskFields), 3);
  EXPECT_EQ(criterion.Position, 2);
  EXPECT_EQ(criterion.Test, 4);
  EXPECT_EQ(criterion.Selection, "Design");
  EXPECT_TRUE(filter.GetCaseSensitive());
}

}  // namespace
}  // namespace quel
