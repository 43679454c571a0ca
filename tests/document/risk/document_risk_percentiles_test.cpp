// Risk results into plan data: the percentile entries' task fields filled
// from a results file, the automation reads of single values and their
// writes into task fields and plan user values.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/resource_strings.h"
#include "document/files/native/plan_file_parts.h"
#include "document/string_ids.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/fields/task_field.h"
#include "model/records/task_record.h"
#include "platform/profile/profile.h"
#include "tests/document/risk/percentile_results_fixture.h"

namespace quel {

namespace {

// Writes a results file of ten iterations with known values and checks what the document reads
// from it and stores in task fields and plan user values. WriteStandardResults has to run before a
// read, since the document refuses results that are absent or belong to another state of the plan.
// The percentile list drives CalculateRiskPercentiles, which makes the fields and then fills them
// task by task, while the host records titles, main window changes and progress. The expected
// numbers follow from the iteration number i, which runs from 0 to 9: percentile P is the value at
// place P/10 in rising order.
CRiskPercentileEntry Entry(int measure, double percentile) {
  CRiskPercentileEntry entry;
  entry.kind = measure;
  entry.percentile = percentile;
  return entry;
}

// Three tasks: A1000 "Design" and A1010 "Build" take part in every
// iteration, A1020 is ignored (no data). In iteration i of ten, A1000
// finishes at 100 + i with float i and cost 100 i; A1010 finishes at 200 + 2i
// with cost 50; the plan finishes at 300 + i; NPV is 12.9, IRR 5 %, the
// resource total 3 i.
class DocumentRiskPercentiles : public ::testing::Test, public PercentileResultsFixture {
 protected:
  DocumentRiskPercentiles() {
    design = AddTask("A1000", "Design");
    build = AddTask("A1010", "Build");
    ignored = AddTask("A1020", "Ignored");
    // The task stays in the plan and is visited by the writers, but has no figures in the file, so
    // it shows what a missing result turns into.
    Task(ignored).IgnoreTask = 1;
    CResource engineer;
    engineer.ID = "ENG";
    engineer.Description = "Engineer";
    doc->GetRecords().AppendResource(engineer);
    // Taken from the count after appending, so it holds even if the new plan brings resources of
    // its own.
    engineerIndex = doc->GetRecords().GetResourceCount() - 1;
  }

  // The callback sets the plan and the totals for iteration i before that iteration is stored. The
  // flag decides whether NPV and IRR go into the file; resource totals are saved in both cases.
  void WriteStandardResults(bool withNpv = false) {
    results.options.saveNpv = withNpv;
    results.options.saveResourceInfo = true;
    ASSERT_TRUE(WriteResults(10, [&](int i) {
      Task(design).Start = 90 + i;
      Task(design).Finish = 100 + i;
      Task(design).TotalStartFloat = i;
      Task(design).ActualStart = 0;
      Task(design).RemainingCost = 100.0 * i;
      Task(build).Start = 150;
      Task(build).Finish = 200 + 2 * i;
      Task(build).RemainingCost = 50.0;
      results.dates = {0, 10, 300 + i, 300};
      results.totalCost = 1000.0 + i;
      // The vector has one place for each resource of the plan, all zero, so that the engineer's
      // index is in range and other resources do not keep a total from an earlier iteration.
      results.resourceTotals.assign(static_cast<std::size_t>(doc->GetRecords().GetResourceCount()), 0.0);
      results.resourceTotals[static_cast<std::size_t>(engineerIndex)] = 3.0 * i;
      results.npv = 12.9;
      results.irr = 0.05;
    }));
  }

  std::string FieldText(int task, const std::string& name) { return StoredValue(task, name); }
  // Gives -1 when the search finds no field of this name and leaves the id alone.
  int FieldId(const std::string& name) const {
    int id = -1;
    doc->GetTaskFields().FindUserFieldByName(id, name);
    return id;
  }

  int design = -1;
  int build = -1;
  int ignored = -1;
  int engineerIndex = -1;
};

TEST_F(DocumentRiskPercentiles, EachEntryFillsTheTaskFieldNamedAfterIt) {
  WriteStandardResults();
  doc->RiskPercentiles().entries = {Entry(kPercentileFinish, 80.0), Entry(kPercentileFloat, 50.0),
                                    Entry(kPercentileCost, 50.0)};
  // The float text "4" expected below counts periods as days, which needs a plan with one sub-unit
  // a day.
  ASSERT_EQ(doc->GetSubUnitsPerDay(), 1);

  EXPECT_EQ(doc->CalculateRiskPercentiles(), 1);

  // The fields exist with the measure's type.
  ASSERT_GE(FieldId("P80 Finish"), kBuiltInFieldCount);
  EXPECT_EQ(doc->GetTaskFields().GetField(FieldId("P80 Finish")).Type, kFieldTypeFinishDate);
  EXPECT_EQ(doc->GetTaskFields().GetField(FieldId("P50 Float")).Type, kFieldTypeDuration);
  EXPECT_EQ(doc->GetTaskFields().GetField(FieldId("P50 Cost")).Type, kFieldTypeCost);

  // Finish 100..109: the 80th percentile is the eighth value.
  EXPECT_EQ(FieldText(design, "P80 Finish"), "107");
  EXPECT_EQ(FieldText(build, "P80 Finish"), "214");
  // Float is written as "%f" of the value: 4 periods (days in this plan).
  EXPECT_EQ(FieldText(design, "P50 Float"), "4");
  EXPECT_EQ(FieldText(design, "P50 Cost"), "400.000000");
  EXPECT_EQ(FieldText(build, "P50 Cost"), "50.000000");
  // A task without data gets the text of 0: no date, no cost.
  EXPECT_EQ(FieldText(ignored, "P80 Finish"), "<none>");
  EXPECT_EQ(FieldText(ignored, "P50 Cost"), "0.000000");
  EXPECT_EQ(FieldText(ignored, "P50 Float"), "0");

  EXPECT_EQ(host.titles, (std::vector<std::string>{"80% -> P80 Finish", "50% -> P50 Float", "50% -> P50 Cost"}));
  // The main window gets one false at the start and one true at the end for the whole list, not a
  // pair for each entry.
  EXPECT_EQ(host.mainWindow, (std::vector<bool>{false, true}));
  EXPECT_EQ(host.decorationCalls, 1);
  EXPECT_TRUE(doc->IsModified());
}

TEST_F(DocumentRiskPercentiles, ProgressShowsEveryTaskAndStopKeepsWhatWasWritten) {
  WriteStandardResults();
  // Two entries are needed to tell a stop between entries from a stop between tasks.
  doc->RiskPercentiles().entries = {Entry(kPercentileFinish, 80.0), Entry(kPercentileCost, 50.0)};
  ScriptedRiskProgressHost window;
  // One idle turn after the first task, then Stop after the second.
  window.Idle(1).Then(ScriptedRiskProgressHost::Event::Cancel);
  host.window = &window;

  EXPECT_EQ(doc->CalculateRiskPercentiles(), 1);

  EXPECT_EQ(window.rangeLower, 0);
  // Two entries times three tasks, fixed before the first task is written.
  EXPECT_EQ(window.rangeUpper, 6);
  EXPECT_EQ(window.texts, (std::vector<std::string>{"Updating A1000 - Design", "Updating A1010 - Build"}));
  EXPECT_EQ(window.positions, (std::vector<int>{0, 1}));
  EXPECT_TRUE(window.closed);
  EXPECT_EQ(FieldText(design, "P80 Finish"), "107");
  EXPECT_EQ(FieldText(build, "P80 Finish"), "214");
  // The stop falls in the first entry, so the cost entry is not begun: its field has no value and
  // its title was not set. Values already written are kept and the call still returns 1.
  EXPECT_EQ(FieldText(design, "P50 Cost"), "<none>");
  EXPECT_EQ(host.titles.size(), 1u);
  // Stopping must also give the main window back.
  EXPECT_EQ(host.mainWindow, (std::vector<bool>{false, true}));
}

TEST_F(DocumentRiskPercentiles, PositionsRunOverEntriesTimesTasks) {
  WriteStandardResults();
  doc->RiskPercentiles().entries = {Entry(kPercentileStart, 50.0), Entry(kPercentileDuration, 90.0)};
  ScriptedRiskProgressHost window;
  host.window = &window;
  EXPECT_EQ(doc->CalculateRiskPercentiles(), 1);
  // The position goes on counting into the second entry: its first task is at 1 * 3 + 0 = 3.
  EXPECT_EQ(window.positions, (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The fifth start value, 90 + 4.
  EXPECT_EQ(FieldText(design, "P50 Start"), "94");
}

TEST_F(DocumentRiskPercentiles, OutOfDateResultsWriteNothing) {
  doc->RiskPercentiles().entries = {Entry(kPercentileFinish, 80.0)};
  const int fieldCount = doc->GetTaskFields().GetCount();
  // No results file at all.
  EXPECT_EQ(doc->CalculateRiskPercentiles(), 0);
  // A file for another state of the plan.
  WriteStandardResults();
  // The value is moved after the file was written, so the file and the current state no longer
  // agree.
  results.fingerprint += 1.0;
  EXPECT_EQ(doc->CalculateRiskPercentiles(), 0);
  // No host: no results.
  doc->SetRiskPercentileHost(nullptr);
  EXPECT_EQ(doc->CalculateRiskPercentiles(), 0);

  const std::string message = LoadResString(kStrPercentilesOutOfDate);
  EXPECT_NE(message.find("out of date.\n\nPlease run"), std::string::npos);
  const auto& shown = context.Prompt().Shown();
  // The three refusals each show the same message once.
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [&](const PromptRequest& r) { return r.text == message; }), 3);
  EXPECT_EQ(context.Prompt().Shown().back().buttons, PromptButtons::Ok);
  // An unchanged field count proves that the results are checked before fields are made.
  EXPECT_EQ(doc->GetTaskFields().GetCount(), fieldCount);
  EXPECT_TRUE(host.mainWindow.empty());
}

TEST_F(DocumentRiskPercentiles, FailedDecorationsStopBeforeAnyWrite) {
  WriteStandardResults();
  doc->RiskPercentiles().entries = {Entry(kPercentileFinish, 80.0)};
  host.decorationsSucceed = false;
  // Making the fields and the whole calculation both report the failure. The main window is not
  // touched, so nothing has to be restored.
  EXPECT_EQ(doc->EnsurePercentileFields(), 0);
  EXPECT_EQ(doc->CalculateRiskPercentiles(), 0);
  EXPECT_EQ(FieldText(design, "P80 Finish"), "<none>");
  EXPECT_TRUE(host.mainWindow.empty());
}

TEST_F(DocumentRiskPercentiles, APlanWithoutTasksOpensAndClosesTheWindow) {
  // A second fixture with its own plan and results file, because the one of this class has three
  // tasks.
  PercentileResultsFixture empty;
  ASSERT_TRUE(empty.WriteResults(3, [](int) {}));
  empty.doc->RiskPercentiles().entries = {Entry(kPercentileFinish, 80.0)};
  ScriptedRiskProgressHost window;
  empty.host.window = &window;
  // Having no task to fill counts as success, and the field must still be there afterwards.
  EXPECT_EQ(empty.doc->CalculateRiskPercentiles(), 1);
  EXPECT_TRUE(window.closed);
  EXPECT_TRUE(window.texts.empty());
  int id = -1;
  EXPECT_TRUE(empty.doc->GetTaskFields().FindUserFieldByName(id, "P80 Finish"));
}

TEST_F(DocumentRiskPercentiles, RiskRunningFlagAndAnalysisOptionAreRestored) {
  WriteStandardResults();
  doc->RiskPercentiles().entries = {Entry(kPercentileFinish, 80.0)};
  Profile& profile = context.GetProfile();

  // Absent before: absent after, and the flag that refuses edits is back.
  doc->SetRiskRunning(true);
  EXPECT_EQ(doc->CalculateRiskPercentiles(), 1);
  EXPECT_TRUE(doc->IsRiskRunning());
  EXPECT_EQ(FieldText(design, "P80 Finish"), "107");
  // "absent" is the default given to the read, so getting it back means the calculation left no
  // entry of its own in the profile.
  EXPECT_EQ(profile.GetProfileString("Options", "Analysis", "absent"), "absent");

  doc->SetRiskRunning(false);
  profile.WriteProfileString("Options", "Analysis", "FALSE");
  EXPECT_EQ(doc->SetTaskPercentiles(kResultFinish, FieldId("P80 Finish"), 50.0, false), 1);
  // An entry that existed before must come back with its old text and not be removed.
  EXPECT_EQ(profile.GetProfileString("Options", "Analysis", "absent"), "FALSE");
  EXPECT_FALSE(doc->IsRiskRunning());
}

TEST_F(DocumentRiskPercentiles, EnsureMakesOneFieldPerEntryOfAKnownMeasure) {
  // The last entry has measure 7, which is none of the known ones; it gets no field and does not
  // make the call fail.
  doc->RiskPercentiles().entries = {Entry(kPercentileDuration, 90.0), Entry(kPercentileStart, 10.0),
                                    Entry(kPercentileFinish, 80.0), Entry(kPercentileFloat, 50.0),
                                    Entry(kPercentileCost, 95.0),   Entry(7, 50.0)};
  const int before = doc->GetTaskFields().GetCount();
  EXPECT_EQ(doc->EnsurePercentileFields(), 1);
  // "P80 Finish" is one of the new plan's fields already.
  EXPECT_EQ(doc->GetTaskFields().GetCount(), before + 4);
  const std::pair<const char*, int> types[] = {{"P90 Duration", kFieldTypeDuration},
                                               {"P10 Start", kFieldTypeStartDate},
                                               {"P80 Finish", kFieldTypeFinishDate},
                                               {"P50 Float", kFieldTypeDuration},
                                               {"P95 Cost", kFieldTypeCost}};
  for (const auto& [name, type] : types) {
    ASSERT_GE(FieldId(name), 0) << name;
    EXPECT_EQ(doc->GetTaskFields().GetField(FieldId(name)).Type, type) << name;
  }
  // Fields are looked up by name before they are added, so calling this again adds nothing.
  EXPECT_EQ(doc->EnsurePercentileFields(), 1);
  EXPECT_EQ(doc->GetTaskFields().GetCount(), before + 4);
}

TEST_F(DocumentRiskPercentiles, CompactListOfTheDocument) {
  doc->RiskPercentiles().entries = {Entry(kPercentileFinish, 80.0), Entry(kPercentileCost, 50.0)};
  // The list starts with the number of entries, then gives measure, field name and percentile for
  // an entry, with "#" between the parts and "|" between entries.
  EXPECT_EQ(doc->FormatPercentileList(), "2|3#P80 Finish#80.000000|5#P50 Cost#50.000000");
  // The name in the text is not used: the entry is known by measure 5 and percentile 90.5, and its
  // name follows from these. Parsing replaces the old list.
  doc->ParsePercentileList("1|5#anything#90.500000");
  ASSERT_EQ(doc->RiskPercentiles().entries.size(), 1u);
  CRiskPercentileEntry expected = Entry(kPercentileCost, 90.5);
  // The compact text carries no colour, and an entry read from it has colour 0.
  expected.colour = 0;
  EXPECT_EQ(doc->RiskPercentiles().entries[0], expected);
  doc->ParsePercentileList("0");
  EXPECT_TRUE(doc->RiskPercentiles().entries.empty());
}

TEST_F(DocumentRiskPercentiles, TaskReadsGiveZeroWithoutData) {
  WriteStandardResults();
  struct Case {
    int type;
    double percentile;
    const char* task;
    double value;
  };
  const Case cases[] = {{kResultFinish, 80.0, "A1000", 107.0}, {kResultCost, 50.0, "A1000", 400.0},
                        {kResultFinish, 100.0, "A1010", 218.0}, {kResultFinish, 80.0, "A1020", 0.0},
                        {kResultFinish, 80.0, "NOPE", 0.0},    {kResultNpv, 50.0, "A1000", 0.0}};
  for (const Case& c : cases) {
    // Starts at -1 so that an expected 0 shows the call wrote it.
    double value = -1.0;
    // A task without data, an unknown task and a measure that tasks do not have all return 1 with
    // value 0; the return value alone does not tell them from a real result.
    EXPECT_EQ(doc->GetTaskPercentile(c.type, c.percentile, c.task, value), 1);
    EXPECT_EQ(value, c.value) << c.task << " " << c.type;
  }
  double mean = -1.0;
  EXPECT_EQ(doc->GetTaskStatistic(kResultFinish, CRiskFile::kMean, "A1000", mean), 1);
  // The mean of i from 0 to 9 is 4.5, added to 100.
  EXPECT_DOUBLE_EQ(mean, 104.5);
  EXPECT_EQ(doc->GetTaskStatistic(kResultFinish, CRiskFile::kMaximum, "A1020", mean), 1);
  EXPECT_EQ(mean, 0.0);
}

TEST_F(DocumentRiskPercentiles, TaskWritesFillTheGivenField) {
  WriteStandardResults();
  // The field is chosen by the caller here, so its name and type need not fit the measure.
  const int number = doc->GetTaskFields().FindOrAddUserField("Cost P90", kFieldTypeNumber);
  const int text = doc->GetTaskFields().FindOrAddUserField("Finish Mean", kFieldTypeText);
  ScriptedRiskProgressHost window;
  host.window = &window;

  EXPECT_EQ(doc->SetTaskPercentiles(kResultCost, number, 90.0, true), 1);
  // The ninth value has i = 8, so the cost is 100 * 8.
  EXPECT_EQ(FieldText(design, "Cost P90"), "800.000000");
  EXPECT_EQ(FieldText(ignored, "Cost P90"), "0.000000");
  EXPECT_EQ(host.titles.back(), "90% -> Cost P90");
  EXPECT_EQ(window.rangeUpper, 3);
  // With a single field there is no entry offset, and the range is just the number of tasks.
  EXPECT_EQ(window.positions, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(host.mainWindow, (std::vector<bool>{false, true}));

  EXPECT_EQ(doc->SetTaskStatistics(kResultFinish, text, CRiskFile::kMean, false), 1);
  EXPECT_EQ(host.mainWindow, (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(host.titles.back(), "Setting Task Statistics -> Finish Mean");
  // Without the show flag the window is not used.
  EXPECT_EQ(window.positions.size(), 3u);
  // The mean is 104.5, and a date takes its whole part, 104.
  EXPECT_EQ(FieldText(design, "Finish Mean"), doc->FormatDate(104, true));
  // No data: an empty text, so no value.
  EXPECT_EQ(FieldText(ignored, "Finish Mean"), "<none>");
}

TEST_F(DocumentRiskPercentiles, EntirePlanReadsByResultType) {
  WriteStandardResults(true);
  struct Case {
    int type;
    std::string resource;
    int result;
    double value;
  };
  const Case cases[] = {
      {kResultResources, "eng", 1, 15.0},  // 3 i: the 60th percentile is the sixth value
      {kResultDuration, "", 1, 306.0},     // plan finish - data date + 1
      {kResultStart, "", 1, 0.0},
      {kResultFinish, "", 1, 305.0},
      {kResultFloat, "", 1, 0.0},
      {kResultCost, "", 1, 1005.0},
      {kResultIrr, "", 1, 5.0},
      {kResultNpv, "", 1, 12.9},
  };
  for (const Case& c : cases) {
    std::string error;
    double value = -1.0;
    std::string text;
    EXPECT_EQ(doc->GetPlanPercentile(error, value, text, c.type, 60.0, c.resource), c.result) << c.type;
    EXPECT_DOUBLE_EQ(value, c.value) << c.type;
    EXPECT_TRUE(error.empty()) << c.type;
  }
  std::string error;
  double value = 0.0;
  std::string text;
  EXPECT_EQ(doc->GetPlanPercentile(error, value, text, kResultFinish, 60.0, ""), 1);
  // The text goes with the measure: a date for finish, a cost amount for cost.
  EXPECT_EQ(text, doc->FormatDate(305, true));
  EXPECT_EQ(doc->GetPlanStatistic(error, value, text, kResultCost, CRiskFile::kMean, ""), 1);
  EXPECT_DOUBLE_EQ(value, 1004.5);
  EXPECT_EQ(text, doc->FormatCost(1004.5));
}

TEST_F(DocumentRiskPercentiles, EntirePlanReadFailuresNameTheirCause) {
  WriteStandardResults(false);
  struct Case {
    int type;
    double percentile;
    const char* resource;
    std::string error;
  };
  // Leaving out NPV in the file leaves out IRR too. Types -1 and 8 and percentiles 100.5 and -1
  // fall outside the accepted range, while a percentile of exactly 100 is accepted, as the task
  // reads show.
  const Case cases[] = {{kResultResources, 50.0, "NOBODY", "Resource name not found"},
                        {kResultNpv, 50.0, "", "NPV Data not stored in the rsk file"},
                        {kResultIrr, 50.0, "", "IRR Data not stored in the rsk file"},
                        {8, 50.0, "", LoadResString(kStrParameterOutOfRange)},
                        {-1, 50.0, "", LoadResString(kStrParameterOutOfRange)},
                        {kResultFinish, 100.5, "", LoadResString(kStrParameterOutOfRange)},
                        {kResultFinish, -1.0, "", LoadResString(kStrParameterOutOfRange)}};
  for (const Case& c : cases) {
    std::string error;
    double value = 0.0;
    std::string text;
    EXPECT_EQ(doc->GetPlanPercentile(error, value, text, c.type, c.percentile, c.resource), 0) << c.type;
    EXPECT_EQ(error, c.error) << c.type;
  }
  // Start and float have no distribution of the whole plan: 1 with 0.
  std::string error;
  double value = -1.0;
  std::string text;
  EXPECT_EQ(doc->GetPlanPercentile(error, value, text, kResultFloat, 50.0, ""), 1);
  EXPECT_EQ(value, 0.0);
}

TEST_F(DocumentRiskPercentiles, ResourceReadWithoutResourceValuesGivesTheFileStatus) {
  results.options.saveResourceInfo = false;
  ASSERT_TRUE(WriteResults(4, [](int) {}));
  std::string error;
  double value = 0.0;
  std::string text;
  // WriteResults keeps the option as set; the file holds no resource values.
  EXPECT_EQ(doc->GetPlanPercentile(error, value, text, kResultResources, 50.0, "ENG"), 0);
  EXPECT_FALSE(error.empty());
  // "ENG" exists in the plan, so the name is found and the error has to come from reading the
  // file.
  EXPECT_NE(error, "Resource name not found");
}

TEST_F(DocumentRiskPercentiles, PlanWritesGoIntoPlanUserValuesByKind) {
  WriteStandardResults(true);
  // A reference into the document, so the checks below see the writes at once.
  PlanUserValues& user = doc->GetFileCompanion().values.userValues;
  std::string error;

  EXPECT_EQ(doc->SetPlanPercentile(error, kResultNpv, 1, 3, 50.0, ""), 1);
  // Kind 1 stores an integer, and 12.9 is cut to 12 and not rounded to 13. Kind 2 keeps the
  // decimals and kind 0 stores the formatted text.
  EXPECT_EQ(user.integers[3], 12);
  EXPECT_EQ(doc->SetPlanPercentile(error, kResultNpv, 2, 4, 50.0, ""), 1);
  EXPECT_DOUBLE_EQ(user.decimals[4], 12.9);
  EXPECT_EQ(doc->SetPlanPercentile(error, kResultNpv, 0, 29, 50.0, ""), 1);
  EXPECT_EQ(user.texts[29], doc->FormatCost(12.9));
  // Start and finish dates alternate: finish date 0 is date 1, start date 1 is date 2.
  EXPECT_EQ(doc->SetPlanPercentile(error, kResultFinish, 4, 0, 60.0, ""), 1);
  // Start dates take the even places of the shared date list and finish dates the odd ones: start
  // n is date 2n, finish n is date 2n + 1.
  EXPECT_EQ(doc->GetPlanUserFinishDate(0).GetPlanTime(), 305);
  EXPECT_EQ(doc->PlanUserDate(1).GetPlanTime(), 305);
  EXPECT_EQ(doc->SetPlanStatistic(error, kResultFinish, 3, 1, CRiskFile::kMinimum, ""), 1);
  EXPECT_EQ(doc->GetPlanUserStartDate(1).GetPlanTime(), 300);
  EXPECT_EQ(doc->PlanUserDate(2).GetPlanTime(), 300);

  // Another kind writes nothing and still succeeds.
  const PlanUserValues before = user;
  EXPECT_EQ(doc->SetPlanPercentile(error, kResultNpv, 5, 0, 50.0, ""), 1);
  EXPECT_EQ(user, before);
}

TEST_F(DocumentRiskPercentiles, PlanWritesRefuseFailedReadsAndMissingUserValues) {
  WriteStandardResults(false);
  PlanUserValues& user = doc->GetFileCompanion().values.userValues;
  const PlanUserValues before = user;
  std::string error;
  EXPECT_EQ(doc->SetPlanPercentile(error, kResultNpv, 1, 0, 50.0, ""), 0);
  EXPECT_EQ(error, "NPV Data not stored in the rsk file");
  // For texts, integers and decimals the index is the first one past the end: places 0 to 29, 0 to
  // 14 and 0 to 14. The last pair tests a negative index.
  const std::pair<int, int> outside[] = {{0, 30}, {1, 15}, {2, 15}, {3, 30}, {4, -1}};
  for (const auto& [kind, index] : outside) {
    // Cleared so that the message of the round before cannot pass for this one.
    error.clear();
    EXPECT_EQ(doc->SetPlanPercentile(error, kResultCost, kind, index, 50.0, ""), 0) << kind;
    EXPECT_EQ(error, LoadResString(kStrParameterOutOfRange));
    EXPECT_EQ(doc->SetPlanStatistic(error, kResultCost, kind, index, CRiskFile::kMean, ""), 0) << kind;
  }
  // A failed read and a bad index both leave the stored values exactly as they were.
  EXPECT_EQ(user, before);
}

}  // namespace

}  // namespace quel
