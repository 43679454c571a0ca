// The Microsoft Project XML import on files of our generator: the parameters
// the choices give, the data map, and the plan the bundled style sheet makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/files/file_dialog_record.h"
#include "document/files/native/native_file_header.h"
#include "document/plan_settings.h"
#include "document/plan_settings.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msp_xml/msp_mapping_pages.h"
#include "exchange/msproject/msp_sanity_checks.h"
#include "exchange/msp_xml/msp_xml_import.h"
#include "exchange/msp_xml/msp_xml_parameters.h"
#include "exchange/string_ids.h"
#include "exchange/xml/xml_pending_task_ids.h"
#include "exchange/xml/xml_step_timer.h"
#include "model/dates/plan_dates.h"
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "platform/string_ids.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "scheduling/calendars/calendar_record.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/msp_xml/msp_xml_generator.h"
#include "tests/exchange/msp_xml/msp_xml_import_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xml/xml_plan_test_support.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

// Gives the first match. The "<absent>" marker keeps a parameter that was not passed apart from
// one passed with an empty value, which the tests below treat as different results.
std::string MspParameterValue(const std::vector<xslParameterStruct>& parameters, const std::string& name) {
  for (const xslParameterStruct& parameter : parameters)
    if (parameter.name == name) return parameter.value;
  return "<absent>";
}

TEST(MspXmlParameters, UnitsGiveTheirFourParameters) {
  struct Case {
    MspPlanningUnit unit;
    const char* subUnits;
    const char* minutes;
    const char* perWeek;
    const char* start;
  };
  // The numbers of a row hang together. Hours give 24 sub-units of 60 minutes, and 24 x 5 = 120 a
  // week; quarter hours give 96 of 15 minutes, and 96 x 5 = 480 a week. Days are one sub-unit of
  // 480 working minutes, and only they start at 09:00.
  for (const Case& c : {Case{MspPlanningUnit::Day, "1", "480", "5", "09:00:00"},
                        Case{MspPlanningUnit::Hour, "24", "60", "120", "00:00:00"},
                        Case{MspPlanningUnit::QuarterHour, "96", "15", "480", "00:00:00"}}) {
    const auto parameters = MspStyleSheetParameters(c.unit, {});
    EXPECT_EQ(MspParameterValue(parameters, "g_nSubUnits"), c.subUnits);
    EXPECT_EQ(MspParameterValue(parameters, "g_nMinutesPerDay"), c.minutes);
    EXPECT_EQ(MspParameterValue(parameters, "g_nSubUnitsPerWeek"), c.perWeek);
    EXPECT_EQ(MspParameterValue(parameters, "g_tStartTimeMinutes"), c.start);
  }
}

TEST(MspXmlParameters, MappingsDecideTheConditionalParameters) {
  MspImportMappings mappings;
  mappings.durDistribution = false;
  mappings.costDefType = 2;
  auto parameters = MspStyleSheetParameters(MspPlanningUnit::Day, mappings);
  // Without a duration distribution these parameters are left out of the list altogether rather
  // than passed empty.
  for (const char* name : {"g_bCreateRiskDur", "g_nDurMin", "g_nDurML", "g_nDurMax", "g_bUseRemDurIfZero"})
    EXPECT_EQ(MspParameterValue(parameters, name), "<absent>") << name;
  // Cost type 2 still passes the parameter, but with an empty value.
  EXPECT_EQ(MspParameterValue(parameters, "g_strCostType"), "");
  EXPECT_EQ(MspParameterValue(parameters, "g_bTaskId"), "true");

  mappings.durDistribution = true;
  // A mapping is a whole data map row with fields parted by bars. Only the first field, the field
  // ID, goes to the style sheet as g_nDurMin.
  mappings.durMin = "188743783|Duration1|DUR|Duration1|0";
  mappings.uniqueIdAsTaskName = true;
  mappings.costRes = true;
  parameters = MspStyleSheetParameters(MspPlanningUnit::Day, mappings);
  EXPECT_EQ(MspParameterValue(parameters, "g_nDurMin"), "188743783");
  // The inverse of uniqueIdAsTaskName: choosing unique IDs turns the task ID parameter off.
  EXPECT_EQ(MspParameterValue(parameters, "g_bTaskId"), "false");
  // Also an inverse: costRes set to true gives "false" here.
  EXPECT_EQ(MspParameterValue(parameters, "g_bImpAllRescrAndAssign"), "false");
  // The cost type stays last even when the duration parameters have been added to the list.
  EXPECT_EQ(parameters.back().name, "g_strCostType");
}

TEST(MspXmlParameters, UnitsKeywordInAnyCaseDayFirst) {
  MspPlanningUnit unit = MspPlanningUnit::QuarterHour;
  // The keyword is found in the middle of other text, and neither its name nor its value depends
  // on case.
  EXPECT_TRUE(FindMspUnitsKeyword("x QuellarionUnit=hOUR y", unit));
  EXPECT_EQ(unit, MspPlanningUnit::Hour);
  // "hour" comes first in the text, yet the result is Day: the day keyword wins whatever the
  // positions.
  EXPECT_TRUE(FindMspUnitsKeyword("QUELLARIONUNIT=hour QuellarionUnit=day", unit));
  EXPECT_EQ(unit, MspPlanningUnit::Day);
  EXPECT_FALSE(FindMspUnitsKeyword("QuellarionUnit=week", unit));
}

TEST(MspDataMap, RowsOnlyBetweenTheMarkersWithFiveFields) {
  // One row of four survives. Row 1 stands before the start marker, row 3 has four fields instead
  // of five, and row 4 follows the end marker. The tab and the carriage return in row 2 are
  // dropped on the way.
  const auto rows = ParseMspDataMap("1|a|DUR|A|0\n<start>\n2|b|\tDUR|B|0\r\n3|c|DUR|C\n<end>\n4|d|DUR|D|0\n");
  ASSERT_EQ(rows.size(), 1U);
  EXPECT_EQ(rows[0], "2|b|DUR|B|0");
}

TEST(MspDataMap, ShippedMapPutsDefaultRowsOnFieldsOfTheirKind) {
  std::vector<std::string> rows;
  ASSERT_TRUE(LoadMspDataMap(SourceTreePath("resources") / kMspDataMapFileName, rows));
  // Tied to the shipped file: adding or removing a map row means changing this count.
  ASSERT_EQ(rows.size(), 130U);
  // With no profile to read, the mappings come from the built-in defaults, resolved against the
  // rows of the map.
  const MspImportMappings defaults = LoadMspImportMappings(nullptr, rows);
  // Nine digits and the bar, so the whole field ID is compared and not just its beginning.
  EXPECT_EQ(defaults.durMin.substr(0, 10), "188743783|");
  EXPECT_NE(defaults.durFunc.find("|TEXT|"), std::string::npos);
  EXPECT_NE(defaults.probExist.find("|NUM|"), std::string::npos);
  EXPECT_NE(defaults.costMax.find("|COST|"), std::string::npos);
  EXPECT_TRUE(defaults.durDistribution);
}

TEST_F(MspXmlImportRun, TasksLinksCalendarsAndResourcesComeAcross) {
  // Only the units question is scripted. The mappings dialog that follows goes through with no
  // scripted answer, so the default mappings are what this test imports with.
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  ASSERT_GE(prompt_->Choices().size(), 2U);
  EXPECT_EQ(prompt_->Choices()[0].dialogId, kMspUnitsDialogId);
  EXPECT_EQ(prompt_->Choices()[0].caption, "Microsoft Project Import");
  EXPECT_EQ(prompt_->Choices()[1].dialogId, kMspMappingsDialogId);

  ASSERT_EQ(Plan().GetTaskCount(), 6);
  for (const char* id : {"1", "2", "3", "4", "5", "6"}) EXPECT_GE(TaskIndex(id), 0) << id;
  EXPECT_EQ(Plan().GetParentTaskIndex(TaskIndex("3")), TaskIndex("2"));
  EXPECT_EQ(Plan().GetParentTaskIndex(TaskIndex("2")), TaskIndex("1"));
  // A task on the first outline level has no parent, which the plan reports as -1.
  EXPECT_EQ(Plan().GetParentTaskIndex(TaskIndex("5")), -1);

  const CTask& dig = *Plan().GetTask(TaskIndex("3"));
  EXPECT_EQ(dig.Description, "Dig");
  EXPECT_EQ(dig.OriginalDuration, 2) << "16 hours at 480 minutes a day";
  EXPECT_EQ(dig.ExternalUnique, 12);
  // ApplyPendingTaskIds takes final IDs from the comment and clears it, so text left here would
  // mean an ID was never applied.
  EXPECT_EQ(dig.Comment, "");
  EXPECT_NE(dig.ActualStart, 0);
  EXPECT_EQ(Plan().GetCalendars().GetCalendar(dig.Calendar)->Name, "Six Day");
  // Link types 0/1/2/3 become FF/FS/SF/SS; 9600 tenths of a minute are two days.
  EXPECT_EQ(Predecessors("4"), "3:2:2 ");
  // The plan numbers the link kinds in its own way: file type 0 becomes 3, 1 becomes 2, 2 becomes
  // 1 and 3 becomes 4. These three checks together cover all four types.
  EXPECT_EQ(Predecessors("5"), "3:3:0 4:0:0 ");
  EXPECT_EQ(Predecessors("6"), "5:1:0 ");
  // Constraint numbers are translated as well: the file's 4 is 3 in the plan.
  EXPECT_EQ(Plan().GetTask(TaskIndex("5"))->ConstraintType, 3) << "start no earlier than";
  EXPECT_NE(Plan().GetTask(TaskIndex("5"))->ConstraintDate, 0);

  // The resource is named "Crew" in the file; its ID in the plan is in capitals.
  EXPECT_GE(Plan().FindResourceById("CREW"), 0);
  EXPECT_EQ(dig.AssignmentCount, 1);
  ASSERT_GE(dig.DurationRisk, 0);
  const CRisk& risk = *Plan().GetRisk(dig.DurationRisk);
  // The three custom duration fields of "Dig" hold 32, 40 and 64 hours; divided by 8 hours a day
  // they give 4, 5 and 8.
  EXPECT_EQ(risk.Param(kRiskParamMin), 4);
  EXPECT_EQ(risk.Param(kRiskParamMostLikely), 5);
  EXPECT_EQ(risk.Param(kRiskParamMax), 8);

  EXPECT_EQ(Plan().GetPlanDataValue("IMPORT_MSP", "MspRiskAddin", "ProjPath", ""),
            (test_.Files() / "project.xml").string());
  // The flag index counts from zero, so 29 is the flag that formulas call 30.
  EXPECT_EQ(Plan().GetPlanUserFlag(29), 1) << "@PLANFLAG(30)";
  // The import writes the time of each step to the profile. An entry that is present proves that
  // the step ran, whatever time it holds.
  for (const char* step : {"msp 2007 load", "msp 2007 transformation", "msp 2007 validation"})
    EXPECT_NE(test_.GetProfile().GetProfileString(kXmlStepTimesSection, step, "none"), "none") << step;
}

TEST_F(MspXmlImportRun, HourUnitsCountDurationsInHours) {
  // The second option of the units question. The same 16 hour task that counts 2 in days now
  // counts 16.
  prompt_->ScriptChoice({1});
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  EXPECT_EQ(Plan().GetTask(TaskIndex("3"))->OriginalDuration, 16);
  // The choice of unit also sets the plan's date and time format, not only its durations.
  EXPECT_EQ(Plan().GetDates().Settings().m_eDateTimeFormat, 2);
}

TEST_F(MspXmlImportRun, UniqueIdsAsTaskNamesKeepTheSourceUids) {
  // Has to be stored before Import, which reads the mappings from the profile. The next line makes
  // sure that the context sees the same profile the test wrote to.
  ASSERT_TRUE(test_.GetProfile().WriteProfileInt(kMspMappingsSection, "UniqueIdAsTaskName", 1));
  ASSERT_EQ(test_.Context().GetProfile()->GetProfileInt(kMspMappingsSection, "UniqueIdAsTaskName", 0), 1);
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  EXPECT_GE(TaskIndex("12"), 0);
  // "Dig" has UID 12 and ID 3, so finding "12" and missing "3" shows that the IDs were replaced
  // and not added as further tasks.
  EXPECT_EQ(TaskIndex("3"), -1);
  // Links follow the renamed tasks: "Pour" is 13 and still waits for "Dig", now 12, with its two
  // days of lag.
  EXPECT_EQ(Predecessors("13"), "12:2:2 ");
}

TEST(MspPendingTaskIds, AnEmptyCommentKeepsTheId) {
  ImportTestContext test;
  auto plan = test.MakeNewPlan();
  for (const char* id : {"A", "B"}) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    ASSERT_TRUE(plan->AppendTask(task, false));
  }
  // Only the second task gets a pending ID. "A" has an empty comment and must keep its ID, while
  // "B" becomes "Final" and its comment is emptied.
  plan->GetTask(1)->Comment = "Final";
  ApplyPendingTaskIds(*plan);
  EXPECT_EQ(plan->GetTask(0)->ID, "A");
  EXPECT_EQ(plan->GetTask(1)->ID, "Final");
  EXPECT_EQ(plan->GetTask(1)->Comment, "");
}

TEST_F(MspXmlImportRun, MappingsChosenWithoutRememberServeOneImport) {
  prompt_->ScriptChoice({0});
  // Starts from the answer the untouched dialog would give, so the test differs from the default
  // import in one selection only.
  ChoicePromptAnswer answer = OpeningMappingsAnswer();
  answer.selections[kMspGroupTaskIds] = 1;
  prompt_->ScriptChoice(answer.selections, answer.checks);
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  EXPECT_GE(TaskIndex("12"), 0) << "unique IDs chosen for this import";
  // The -1 is the value to return when the key is missing. Getting it back shows that the choice
  // served this import and was not stored.
  EXPECT_EQ(test_.GetProfile().GetProfileInt(kMspMappingsSection, "UniqueIdAsTaskName", -1), -1);
}

TEST_F(MspXmlImportRun, RememberedMappingsAreStoredAndAHiddenDialogIsNotShown) {
  prompt_->ScriptChoice({0});
  ChoicePromptAnswer answer = OpeningMappingsAnswer();
  answer.checks[kMspCheckDistribution] = false;
  // With this box checked the choices are written to the profile; the test above leaves it alone
  // and finds nothing stored.
  answer.checks[kMspCheckRemember] = true;
  prompt_->ScriptChoice(answer.selections, answer.checks);
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  EXPECT_EQ(test_.GetProfile().GetProfileInt(kMspMappingsSection, "DurDistribution", -1), 0);
  // Read with 0 as the value for a missing key, so -1 can only come from a stored entry.
  EXPECT_EQ(test_.GetProfile().GetProfileInt(kMspMappingsSection, "CostDefType2", 0), -1);
  // "Dig" has its three duration fields filled, but with the distribution switched off no risk is
  // made from them.
  EXPECT_LT(Plan().GetTask(TaskIndex("3"))->DurationRisk, 0);
  ASSERT_TRUE(test_.GetProfile().WriteProfileInt(kMspMappingsSection, "ShowMappingDlg", 0));
  // One answer is enough for the second import: with the mappings dialog hidden, only the units
  // question is left.
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject()), "again.xml"), 0);
  // The count runs over both imports, so 1 means that the dialog appeared in the first and not in
  // the second.
  EXPECT_EQ(ChoicesOf(kMspMappingsDialogId), 1);
}

TEST_F(MspXmlImportRun, NoMinimumDurationKeepsTheDialogOpenWithItsMessage) {
  prompt_->ScriptChoice({0});
  ChoicePromptAnswer answer = OpeningMappingsAnswer();
  // -1 leaves the list with nothing selected, which the dialog does not accept for the minimum
  // duration.
  answer.selections[kMspListDurMin] = -1;
  prompt_->ScriptChoice(answer.selections, answer.checks);
  // The answer for the second showing. Without a valid one queued after the refused one, the test
  // could not rely on the dialog closing.
  prompt_->ScriptChoice(OpeningMappingsAnswer().selections);
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  ASSERT_EQ(prompt_->Messages().size(), 1U);
  EXPECT_EQ(prompt_->Messages()[0].text, "You must select a value for the Minimum Duration");
  EXPECT_EQ(ChoicesOf(kMspMappingsDialogId), 2) << "the dialog asked again";
}

TEST_F(MspXmlImportRun, AMissingDataMapIsReportedAndAbandonsTheImport) {
  // Removes the copy in the test's program folder; the source tree keeps its own.
  std::filesystem::remove(test_.Context().m_strProgramFolder / kMspDataMapFileName);
  // The units question comes before the data map is needed, so it still wants an answer.
  prompt_->ScriptChoice({0});
  EXPECT_EQ(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  ASSERT_EQ(prompt_->Messages().size(), 1U);
  // rfind from position 0 tests for a prefix: the message has to begin with this text.
  EXPECT_EQ(prompt_->Messages()[0].text.rfind("ERROR:\n\nCannot find file ", 0), 0U);
  EXPECT_NE(prompt_->Messages()[0].text.find(kMspDataMapFileName), std::string::npos);
  // The empty check has to come first, because Plan() may not be called while the host has no
  // plans.
  EXPECT_TRUE(test_.Host().plans.empty() || Plan().GetTaskCount() == 0);
}

TEST_F(MspXmlImportRun, CancelledMappingsLeaveNoPlan) {
  prompt_->ScriptChoice({0});
  // Answers are used in order: the first settles the units, so this cancel falls on the mappings
  // dialog.
  prompt_->ScriptCancel();
  EXPECT_EQ(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_F(MspXmlImportRun, CancelledUnitsLeaveNoPlanAndNoMessage) {
  prompt_->ScriptCancel();
  EXPECT_EQ(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_F(MspXmlImportRun, OlderSaveVersionIsProjectXmlToo) {
  MspGeneratedProject project = MakeSmallMspProject();
  project.saveVersion = "11";
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(WriteMspProjectXml(project)), 0);
  EXPECT_EQ(Plan().GetTaskCount(), 6);
  // Both checks show which way the file went: no file was asked for, and the style sheet step of
  // the general XML import left no time.
  EXPECT_TRUE(test_.Host().requests.empty()) << "no style sheet asked for";
  EXPECT_EQ(test_.GetProfile().GetProfileString(kXmlStepTimesSection, "xml stylesheet load", "none"), "none");
}

TEST_F(MspXmlImportRun, XmlOfAnotherProgramAsksForAStyleSheet) {
  // The root name and a save version are not enough to be read as project XML. This text declares
  // no namespace, and it goes the general way, where a style sheet has to be chosen.
  EXPECT_EQ(Import("<Project><SaveVersion>14</SaveVersion></Project>", "other.xml"), 0)
      << "the style-sheet prompt is cancelled";
  EXPECT_TRUE(prompt_->Choices().empty());
  EXPECT_EQ(test_.Host().requests.size(), 1U);
  EXPECT_NE(test_.GetProfile().GetProfileString(kXmlStepTimesSection, "xml stylesheet load", "none"), "none");
  EXPECT_EQ(test_.GetProfile().GetProfileString(kXmlStepTimesSection, "msp 2007 load", "none"), "none");
}

TEST_F(MspXmlImportRun, BrokenFileIsRefusedWithTheReadingMessage) {
  EXPECT_EQ(Import("<Project xmlns=\"http://schemas.microsoft.com/project\">\n<SaveVersion>14</Save", "cut.xml"), 0);
  ASSERT_FALSE(prompt_->Messages().empty());
  const std::string& text = prompt_->Messages().back().text;
  EXPECT_NE(text.find(LoadResString(kStrErrorReading)), std::string::npos);
  EXPECT_NE(text.find("cut.xml"), std::string::npos) << text;
  EXPECT_NE(text.find("line 2"), std::string::npos) << text;
}

TEST_F(MspXmlImportRun, TransformedOutputPassesTheSchema) {
  MspGeneratedProject project = MakeSmallMspProject();
  // With a cost function (Text6) the plan gets the cost resource too.
  project.tasks[3].attributes = {{"188743750", "Uniform(3;6)"}, {"188743986", "80"}, {"188743746", "Uniform(1;2)"}};
  // A remaining cost on the summary "Phase" adds cost data to what the schema check covers.
  project.tasks[0].remainingCost = "10";
  const std::filesystem::path input = test_.WriteFile("schema.xml", WriteMspProjectXml(project));
  std::vector<std::string> rows;
  ASSERT_TRUE(LoadMspDataMap(SourceTreePath("resources") / kMspDataMapFileName, rows));
  const MspImportMappings defaults = LoadMspImportMappings(nullptr, rows);
  MspImportMappings onlyCosts = defaults;
  // Sends the style sheet down its other branch for costs, where the assignment goes to a
  // different resource.
  onlyCosts.costRes = true;
  // Two units with the default mappings and one run with costs as a resource. Each round loads the
  // input afresh and calls the transformation directly, without dialogs or plan reading, so a
  // failure here lies with the style sheet or its parameters.
  for (const auto& [unit, mappings] : {std::pair{MspPlanningUnit::Day, defaults},
                                       std::pair{MspPlanningUnit::Hour, defaults},
                                       std::pair{MspPlanningUnit::Day, onlyCosts}}) {
    CXmlDocumentWrapper document(&test_.Context());
    ASSERT_TRUE(document.Load(input.string()));
    CXmlDocumentWrapper output(&test_.Context());
    ASSERT_TRUE(document.TransformToDocument(test_.Context().m_strProgramFolder / "Others/MSProjectTransformation.xslt",
                                             output, MspStyleSheetParameters(unit, mappings)));
    // The resource name depends on costRes: "_MATERIALS" when it is on, the cost distributions
    // resource otherwise. Finding it proves that the cost branch produced output before the schema
    // judges it.
    const char* assigned = mappings.costRes ? "ResourceAssignment Name=\"_MATERIALS\""
                                            : "ResourceAssignment Name=\"MSP COST DISTRIBUTIONS\"";
    ASSERT_NE(output.GetRoot().GetXml().find(assigned), std::string::npos);
    const std::filesystem::path written = test_.Files() / "transformed.plnx";
    ASSERT_TRUE(output.Save(written));
    // Checks the saved file, so the writing of the document is tested along with its content.
    EXPECT_TRUE(ValidatesAgainstPlanSchema(written));
  }
}

TEST_F(MspXmlImportRun, AnExternalEntityStaysUnexpanded) {
  const std::filesystem::path secret = test_.WriteFile("secret.txt", "TOPSECRET");
  std::string xml = WriteMspProjectXml(MakeSmallMspProject());
  const std::size_t body = xml.find("<Project");
  ASSERT_NE(body, std::string::npos);
  // A document type declaration must stand before the root element, hence the insertion right at
  // "<Project".
  xml.insert(body, "<!DOCTYPE Project [<!ENTITY leak SYSTEM \"file://" + secret.string() + "\">]>\n");
  const std::size_t name = xml.find("<Name>Dig</Name>");
  ASSERT_NE(name, std::string::npos);
  // 16 is the length of "<Name>Dig</Name>": 6 for the opening tag, 3 for the name and 7 for the
  // closing tag.
  xml.replace(name, 16, "<Name>Dig&leak;</Name>");
  prompt_->ScriptChoice({0});
  // The result is left unchecked on purpose of the test's scope: refusing the file and importing
  // it without the entity's text both satisfy the loop below.
  Import(xml);
  for (const auto& plan : test_.Host().plans)
    for (int t = 0; t < plan->GetTaskCount(); ++t)
      EXPECT_EQ(plan->GetTask(t)->Description.find("TOPSECRET"), std::string::npos);
}

// The link reader already refuses the link that closes a loop, so the final
// checks find none.
TEST_F(MspXmlImportRun, LoopsInTheFileLoseOneLinkEach) {
  MspGeneratedProject project;
  for (int uid = 1; uid <= 4; ++uid)
    project.tasks.push_back({.uid = uid, .id = uid, .name = "T" + std::to_string(uid), .outlineNumber = std::to_string(uid)});
  // Tasks 1 and 2 wait for each other, and so do 3 and 4. That makes two separate loops of two
  // links each, four links in all.
  project.tasks[0].links = {{2, 1, 0}};
  project.tasks[1].links = {{1, 1, 0}};
  project.tasks[2].links = {{4, 1, 0}};
  project.tasks[3].links = {{3, 1, 0}};
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(WriteMspProjectXml(project)), 0);
  EXPECT_EQ(WarningCount("WARNING: A logical loop was detected and deleted"), 0);
  int links = 0;
  for (const char* id : {"1", "2", "3", "4"}) {
    const std::string predecessors = Predecessors(id);
    // Each entry reads "from:kind:lag" and so holds two colons; half the colons is the number of
    // links. "2:2:0 " counts as one.
    links += static_cast<int>(std::count(predecessors.begin(), predecessors.end(), ':')) / 2;
  }

  // Four links in the file less one for each of the two loops. Which link of a pair survives is
  // left open.
  EXPECT_EQ(links, 2);
  // Shows that the final checks did run, so the absence of loop warnings above is their finding
  // and not the result of a skipped step.
  EXPECT_NE(test_.GetProfile().GetProfileString(kXmlStepTimesSection, "sanity check", "none"), "none");
}

TEST_F(MspXmlImportRun, APlanWithoutLoopsGetsNoLoopWarning) {
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
  EXPECT_EQ(WarningCount("WARNING: A logical loop was detected and deleted"), 0);
}

TEST_F(MspXmlImportRun, SchedulingProblemsAreAskedInOrderAndLogged) {
  MspGeneratedProject project = MakeSmallMspProject();
  project.statusDate = "2024-03-20T08:00:00";
  // One day after the status date of 20 March, so "Dig" has begun in what the plan regards as the
  // future. This brings up the first scheduling question.
  project.tasks[2].actualStart = "2024-03-21T08:00:00";
  // Two days before the status date with no actual start, which brings up the second question for
  // "Pour".
  project.tasks[3].lateStart = "2024-03-18T08:00:00";
  project.tasks[3].earlyStart = "2024-03-18T08:00:00";
  prompt_->ScriptChoice({0});
  // An answer with no selections for the mappings dialog. It has to be queued so that the next two
  // reach the scheduling questions.
  prompt_->ScriptChoice({});
  prompt_->ScriptChoice({0});
  // The second option, whose text is expected in the warnings further down.
  prompt_->ScriptChoice({1});
  ASSERT_NE(Import(WriteMspProjectXml(project)), 0);
  std::vector<int> dialogs;
  for (const ChoicePromptRequest& request : prompt_->Choices()) dialogs.push_back(request.dialogId);
  EXPECT_EQ(dialogs, (std::vector<int>{kMspUnitsDialogId, kMspMappingsDialogId, kMspSanityDialog1, kMspSanityDialog2}));
  ASSERT_GE(prompt_->Choices().size(), 3U);
  // Index 2 is the first scheduling question, after units and mappings. Its list names the tasks
  // concerned, here "Dig" alone.
  const auto& lines = prompt_->Choices()[2].groups[kMspSanityLinesGroup].options;
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].rfind("3 - Dig  ", 0), 0U);
  const CTask& dig = *Plan().GetTask(TaskIndex("3"));
  // The first option moves the actual start to one unit before the data date.
  EXPECT_EQ(dig.ActualStart, Plan().PlanInfo().TimeNow - 1);
  EXPECT_EQ(WarningCount("Task(s) found that have been marked as complete after the Data Date"), 1);
  EXPECT_EQ(WarningCount("Option 2 selected - Schedule tasks to occur after the Data Date"), 1);
  EXPECT_EQ(Plan().GetTask(TaskIndex("4"))->ActualStart, 0) << "option 2 changes nothing";
}

TEST_F(MspXmlImportRun, MappedFunctionAndExistenceFieldsGiveTheirRisks) {
  MspGeneratedProject project = MakeSmallMspProject();
  // Text10 holds a duration function, Number10 the probability of existence.
  project.tasks[3].attributes = {{"188743750", "Uniform(3;6)"}, {"188743986", "80"}};
  // Text in the function field that cannot be read as a function must not stop the import.
  project.tasks[5].attributes = {{"188743750", "no function here"}};
  prompt_->ScriptChoice({0});
  ASSERT_NE(Import(WriteMspProjectXml(project)), 0);
  const CTask& pour = *Plan().GetTask(TaskIndex("4"));
  ASSERT_GE(pour.DurationRisk, 0);
  const CRisk& duration = *Plan().GetRisk(pour.DurationRisk);
  EXPECT_EQ(duration.m_nType, kRiskTypeUniform);
  EXPECT_EQ(duration.Param(kRiskParamMin), 3);
  EXPECT_EQ(duration.Param(kRiskParamMax), 6);
  // The existence risk is looked up by kind and task index, since the task's DurationRisk leads
  // only to the duration one.
  int existence = -1;
  for (int r = 0; r < Plan().GetRiskList().GetCount(); ++r)
    if (Plan().GetRisk(r)->m_nKind == kRiskKindExistence && Plan().GetRisk(r)->m_nTaskIndex == TaskIndex("4")) existence = r;
  ASSERT_GE(existence, 0);
  // The probability is kept in percent: 80 in the file stays 80, not 0.8.
  EXPECT_DOUBLE_EQ(Plan().GetRisk(existence)->GetExistenceProbability(), 80.0);
  EXPECT_LT(Plan().GetTask(TaskIndex("6"))->DurationRisk, 0) << "a text that is no function gives no risk";
  EXPECT_GE(Plan().GetTask(TaskIndex("3"))->DurationRisk, 0) << "the triangle where no function is given";
}

// A plain XML file of another program, read through a style sheet the user
// chooses in the prompt.
class MspStyleSheetImport : public MspXmlImportRun {
 protected:
  int ImportWithSheet(const std::string& sheet) {
    const std::filesystem::path file = test_.WriteFile("sheet.xsl", sheet);
    // Answers the style sheet question in advance, so it has to come before Import.
    test_.Host().ScriptDialog(file.string(), 1);
    return Import("<Other><Item>1</Item></Other>", "other.xml");
  }
  // Looks for the text anywhere in a message, unlike WarningCount, which wants the whole text to
  // match.
  bool MessageShown(const std::string& text) {
    for (const PromptRequest& message : prompt_->Messages())
      if (message.text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(MspStyleSheetImport, AFailingStyleSheetGivesTheTransformationMessageAndNoPlan) {
  // A valid style sheet that loads without trouble and stops only while running, as
  // terminate="yes" ends an XSLT transformation. The message must therefore come from the
  // transformation step.
  const std::string failing =
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">stop</xsl:message></xsl:template>"
      "</xsl:stylesheet>";
  EXPECT_EQ(ImportWithSheet(failing), 0);
  EXPECT_TRUE(MessageShown(LoadResString(kStrTransformProblem)));
  ASSERT_EQ(test_.Host().requests.size(), 1U);
}

TEST_F(MspStyleSheetImport, OutputFailingTheSchemaIsRefusedWhenValidationIsOn) {
  // Switches validation on and hands every other key its default, so nothing else about the import
  // changes.
  test_.Context().iniStringReader = [](std::string_view, std::string_view key, std::string_view defaultValue) {
    return key == "SchemaValidationOn" ? std::string("TRUE") : std::string(defaultValue);
  };
  // The output is well formed and has the plan's root and namespace, but a section the schema does
  // not know. The transformation succeeds, and only the validation can refuse it.
  const std::string wrong =
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:template match=\"/\"><Plan xmlns=\"urn:quellarion:plan\">"
      "<NoSuchSection/></Plan></xsl:template></xsl:stylesheet>";
  const std::size_t before = prompt_->Messages().size();
  EXPECT_EQ(ImportWithSheet(wrong), 0);
  EXPECT_GT(prompt_->Messages().size(), before) << "the schema's message";
}

// The question opens in the program's Others folder, where the shipped style
// sheets are, until the user has chosen a folder for style sheets; Cancel
// says that the import was cancelled.
TEST_F(MspStyleSheetImport, TheQuestionOpensInTheOthersFolderAndCancelSaysSo) {
  // No answer is scripted for the file question, and the host then counts it as cancelled.
  EXPECT_EQ(Import("<Other><Item>1</Item></Other>", "other.xml"), 0);
  ASSERT_EQ(test_.Host().requests.size(), 1U);
  EXPECT_EQ(std::filesystem::path(test_.Host().requests.front().initialFolder),
            test_.Context().m_strProgramFolder / "Others");
  EXPECT_TRUE(MessageShown("other.xml was cancelled: no style sheet was chosen."));

  const std::filesystem::path mine = test_.Files() / "my sheets";
  std::filesystem::create_directories(mine);
  // Folders are remembered by document type, so only the style sheet question is affected by this
  // one.
  test_.Host().folders.Remember(DocTypeStyleSheet, mine.string());
  EXPECT_EQ(Import("<Other><Item>1</Item></Other>", "other.xml"), 0);
  // The requests add up over both imports: the second is the one that has to open in the
  // remembered folder.
  ASSERT_EQ(test_.Host().requests.size(), 2U);
  EXPECT_EQ(test_.Host().requests.back().initialFolder, mine.string()) << "the folder the user chose before";
}

// A Project 2003 file with progress and no status date, tasks starting on
// 3 March 2003: one done, one under way, one waiting for it.
MspGeneratedProject MakeProgressedMspProject(const std::string& projectStart) {
  MspGeneratedProject project;
  project.saveVersion = "11";
  // The only value that differs between the cases; the task dates stay fixed, so the start can be
  // put before, on or after the first task.
  project.startDate = projectStart;
  MspGeneratedTask done{.uid = 1, .id = 1, .name = "Survey", .outlineNumber = "1", .duration = "PT40H0M0S"};
  done.percentComplete = 100;
  done.start = "2003-03-03T08:00:00";
  done.actualStart = "2003-03-03T08:00:00";
  done.actualFinish = "2003-03-07T17:00:00";
  done.remainingDuration = "PT0H0M0S";
  MspGeneratedTask going{.uid = 2, .id = 2, .name = "Design", .outlineNumber = "2", .duration = "PT40H0M0S"};
  going.percentComplete = 40;
  going.start = "2003-03-10T08:00:00";
  going.actualStart = "2003-03-10T08:00:00";
  // 40 percent of 40 hours is done, which leaves 24 hours.
  going.remainingDuration = "PT24H0M0S";
  going.links = {{1, 1, 0}};
  MspGeneratedTask waiting{.uid = 3, .id = 3, .name = "Build", .outlineNumber = "3", .duration = "PT40H0M0S"};
  waiting.start = "2003-03-17T08:00:00";
  waiting.remainingDuration = "PT40H0M0S";
  waiting.links = {{2, 1, 0}};
  project.tasks = {done, going, waiting};
  return project;
}

TEST_F(MspXmlImportRun, PlanStartAndDataDateNeverLieAfterOrBeforeTheFilesProgress) {
  struct Case {
    const char* projectStart;
    bool planStartsWithFirstTask;
  };
  // A project start of 24 March lies after the first actual start of 3 March, so the plan start
  // moves back to it. A start of 24 February is earlier and is kept, and 3 March is the boundary
  // where both agree.
  for (const Case& c : {Case{"2003-03-24T08:00:00", true}, Case{"2003-02-24T08:00:00", false},
                        Case{"2003-03-03T08:00:00", true}}) {
    SCOPED_TRACE(c.projectStart);
    // The prompt keeps the requests of all rounds; this marks where the current one begins, so
    // that the loop at the end looks at its own dialogs only.
    const std::size_t asked = prompt_->Choices().size();
    prompt_->ScriptChoice({0});
    // Characters 6 and 9 are the last digits of month and day, giving "progress34.xml",
    // "progress24.xml" and "progress33.xml", a separate file for each round.
    const std::string name = std::string("progress") + c.projectStart[6] + c.projectStart[9] + ".xml";
    ASSERT_NE(Import(WriteMspProjectXml(MakeProgressedMspProject(c.projectStart)), name), 0);
    const PlanInformation& info = Plan().PlanInfo();
    const CTask& done = *Plan().GetTask(TaskIndex("1"));
    const CTask& going = *Plan().GetTask(TaskIndex("2"));
    ASSERT_NE(done.ActualStart, 0);
    ASSERT_NE(done.ActualFinish, 0);
    ASSERT_NE(going.ActualStart, 0);
    if (c.planStartsWithFirstTask)
      EXPECT_EQ(info.StartDate, done.ActualStart);
    else
      EXPECT_LT(info.StartDate, done.ActualStart);
    // The file has no status date, so the data date has to come from the progress: later than the
    // finish on 7 March and later than the start on 10 March.
    EXPECT_GT(info.TimeNow, done.ActualFinish);
    EXPECT_GT(info.TimeNow, going.ActualStart);
    for (std::size_t i = asked; i < prompt_->Choices().size(); ++i)
      EXPECT_NE(prompt_->Choices()[i].dialogId, kMspSanityDialog1) << "no actual date lies after the data date";
  }
}

}  // namespace
}  // namespace quel
