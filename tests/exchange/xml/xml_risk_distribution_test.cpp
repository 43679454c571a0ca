/*
 * Checks how risk distributions pass through the XML plan file, in both directions. Some tests
 * export a filled plan and read it back or compare the bytes, some call the writer or the importer
 * on a single RiskDistribution element, and others read a hand-built plan text and look at the
 * risks it made. Within a plan an owner points to its risk by list index, in Code or DurationRisk.
 * Across files and in correlations a risk goes by its key, m_strKey.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/xml/quellarion_xml_export.h"
#include "model/fields/task_schedule_fields.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "risk/correlation/correlation_pairs.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/risk_codes.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xml/xml_plan_test_support.h"

namespace quel {
namespace {

// The first is the key of the tested risk, the second that of a correlation partner. Being fixed,
// they let the expected XML be spelled out.
constexpr std::string_view kGuidA = "{00000000-0000-0000-0000-00000000000A}";
constexpr std::string_view kGuidB = "{00000000-0000-0000-0000-00000000000B}";

// Two resources, each with "_COST" as a sub-resource, and one task.
void FillRiskPlan(CBrenmoDoc& plan) {
  // The new plan must already hold _COST, as it is looked up here and not added. A failed ASSERT
  // below leaves only this helper, and the calling test runs on.
  const int cost = plan.FindResourceById("_COST");
  for (const char* id : {"CRANE", "STEEL"}) {
    plan.AddResource(id, "", 2, 0, -1, false, true, false);
    // The resource just added is the last, so count minus one is its index. The amount 50 shows up
    // again in the written description, as "_COST[50]".
    ASSERT_TRUE(plan.AddSubResourceChecked(plan.GetRecords().GetResourceCount() - 1, cost, 50, kSubResourceConstant));
  }
  CTask task = plan.GetRecords().GetDefaultTask();
  task.ID = "A1";
  task.RemainingDuration = task.OriginalDuration = 10;
  plan.AppendTask(task, false);
  // The milestone is a copy of A1 with its own ID, type and zero durations. It is appended second,
  // so A1 is task 0 and M1 is task 1, which the task tests rely on.
  CTask milestone = task;
  milestone.ID = "M1";
  milestone.TaskType = kTaskStartMilestone;
  milestone.RemainingDuration = milestone.OriginalDuration = 0;
  plan.AppendTask(milestone, false);
}

// Gives the owner's first sub-resource a quick risk and returns that risk. The owner must exist
// and have a sub-resource, because entry 0 is read unchecked. Tests keep the reference while they
// add more risks, so a risk must not move when the list grows.
CRisk& SubResourceRisk(CBrenmoDoc& plan, std::string_view owner) {
  const int resource = plan.FindResourceById(owner);
  EXPECT_EQ(plan.AddQuickResourceRisk(resource, 0), 1);
  return *plan.GetRisk(plan.GetResource(resource)->SubResources[0].Code);
}

// Returns the first risk of the kind at or after the given index, or null when there is none. For
// the next one, pass the last hit's index plus one.
const CRisk* FindRiskOfKind(const CBrenmoDoc& plan, int kind, int from = 0) {
  for (int r = from; r < plan.GetRiskList().GetCount(); ++r)
    if (plan.GetRisk(r)->m_nKind == kind) return plan.GetRisk(r);
  return nullptr;
}

// CRANE gets _COST as its one sub-resource, and the given risk markup goes inside that SubResource
// element. Arguments are pasted in unescaped, so they must be well-formed. The version lets a test
// pass the text off as a file of an older program.
std::string RiskPlanFile(const std::string& version, const std::string& subResourceRisk,
                     const std::string& calendar = "") {
  return "<qlp:Plan xmlns:qlp=\"urn:quellarion:plan\" XmlFileVersion=\"2.1\" QuellarionVersion=\"" + version +
         "\">" + calendar +
         "<Resources><Configuration><ProfileDates/></Configuration>"
         "<Resource><Name>_COST</Name></Resource><Resource><Name>CRANE</Name><SubResources><SubResource>"
         "<Amount>50</Amount><ResourceName>_COST</ResourceName>" +
         subResourceRisk + "</SubResource></SubResources></Resource></Resources></qlp:Plan>";
}

std::string Entry(const std::string& children) { return "<RiskDistribution>" + children + "</RiskDistribution>"; }

TEST(XmlRiskDistribution, SubResourceAndCalendarRisksComeBackWithTheirCorrelations) {
  ImportTestContext test;
  const auto source = test.MakeNewPlan();
  FillRiskPlan(*source);
  CRisk& crane = SubResourceRisk(*source, "CRANE");
  CRisk& steel = SubResourceRisk(*source, "STEEL");
  ASSERT_TRUE(SetFromText(crane, "Normal(60;5)", false));
  ASSERT_TRUE(SetFromText(steel, "General(40;60;{40;50;60};{0;100;0})", false));
  // Both kinds of quote mark, an ampersand and angle brackets: characters that XML may have to
  // escape and that must come back unchanged.
  crane.SetNotes("crane's \"note\" & <more>");
  crane.m_bRiskOn = 0;
  // Each side of a correlation is kept on its own risk, under the partner's key, so both maps are
  // set and both are compared after the read.
  crane.m_mapCorrelations.Set(steel.m_strKey, 0.5);
  steel.m_mapCorrelations.Set(crane.m_strKey, 0.5);
  CRisk* calendar = source->GetCalendarRisk(0, true);
  ASSERT_NE(calendar, nullptr);
  const std::string calendarFunction = FormatDistribution(*calendar);

  const std::filesystem::path file = test.Files() / "risks.plnx";
  ASSERT_EQ(CQuellarionXMLExport(*source, file, nullptr).GetResult(), XmlPlanWriteResult::Written);
  ASSERT_TRUE(ValidatesAgainstPlanSchema(file));
  const auto target = test.MakeNewPlan();
  CImport run(test.Context(), *target);
  ASSERT_EQ(run.ReadXmlPlan(*target, file), 1);

  std::vector<const CRisk*> read;
  // Each round starts one past the last hit, so the walk only moves forward and ends at null. Hits
  // at 0 and 1 would mean searches from 0, 1 and 2.
  for (const CRisk* risk = FindRiskOfKind(*target, kRiskKindSubResource); risk != nullptr;
       risk = FindRiskOfKind(*target, kRiskKindSubResource, target->GetRiskList().FindRisk(risk->m_strKey) + 1))
    read.push_back(risk);
  ASSERT_EQ(read.size(), 2u);
  const CRisk* readCrane = target->GetRiskList().GetRisk(target->GetRiskList().FindRisk(crane.m_strKey));
  const CRisk* readSteel = target->GetRiskList().GetRisk(target->GetRiskList().FindRisk(steel.m_strKey));
  ASSERT_NE(readCrane, nullptr);
  ASSERT_NE(readSteel, nullptr);
  EXPECT_EQ(FormatDistribution(*readCrane), FormatDistribution(crane));
  EXPECT_EQ(FormatDistribution(*readSteel), FormatDistribution(steel));
  EXPECT_EQ(readCrane->GetNotes(), crane.GetNotes());
  EXPECT_EQ(readCrane->m_bRiskOn, 0);
  // Only crane was switched off, so a reader that gave both risks the same switch would fail here
  // or on the line before.
  EXPECT_EQ(readSteel->m_bRiskOn, 1);
  EXPECT_EQ(readCrane->m_mapCorrelations, crane.m_mapCorrelations);
  EXPECT_EQ(readSteel->m_mapCorrelations, steel.m_mapCorrelations);
  // Each risk is the one of its own entry.
  EXPECT_EQ(target->GetResource(target->FindResourceById("CRANE"))->SubResources[0].Code,
            target->GetRiskList().FindRisk(crane.m_strKey));
  // Numbers follow the list, never shared.
  for (int r = 0; r < target->GetRiskList().GetCount(); ++r) EXPECT_EQ(target->GetRisk(r)->m_nOwnIndex, r);

  const CRisk* readCalendar = FindRiskOfKind(*target, kRiskKindCalendar);
  ASSERT_NE(readCalendar, nullptr);
  EXPECT_EQ(readCalendar->m_nCalendarIndex, 0);
  EXPECT_EQ(FormatDistribution(*readCalendar), calendarFunction);
  // Its key is the file's, so writing the plan again names the same risk.
  EXPECT_EQ(readCalendar->m_strKey, calendar->m_strKey);
  EXPECT_TRUE(run.GetWarnings().empty());
}

// Pairs that share one coefficient are written as the pairs set one by one,
// byte for byte.
TEST(XmlRiskDistribution, PairsKeptAsOneGroupAreWrittenAsThePairsSetOneByOne) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  FillRiskPlan(*plan);
  std::vector<CRisk*> risks{&SubResourceRisk(*plan, "CRANE"), &SubResourceRisk(*plan, "STEEL")};
  plan->AddQuickTaskRisk(0);
  risks.push_back(plan->GetRisk(plan->GetTask(0)->DurationRisk));
  const auto written = [&](const char* name) {
    const std::filesystem::path file = test.Files() / name;
    EXPECT_EQ(CQuellarionXMLExport(*plan, file, nullptr).GetResult(), XmlPlanWriteResult::Written);
    return ReadImportTestFile(file);
  };
  // Three risks give the pairs 0-1, 0-2 and 1-2. Starting b at a + 1 sets each pair once and pairs
  // no risk with itself.
  for (std::size_t a = 0; a < risks.size(); ++a)
    for (std::size_t b = a + 1; b < risks.size(); ++b) SetCorrelation(*risks[a], *risks[b], -0.3);
  const std::string paired = written("paired.plnx");
  // Without this the coefficients set pair by pair would remain, and the files would match even if
  // the group call did nothing.
  for (CRisk* risk : risks) risk->m_mapCorrelations.clear();
  SetGroupCorrelation(risks, -0.3);
  EXPECT_EQ(written("grouped.plnx"), paired);
  // Two files without correlations would be equal as well, so the coefficient must be seen in the
  // text, with its six decimals.
  EXPECT_NE(paired.find("#-0.300000"), std::string::npos);
}

TEST(XmlRiskDistribution, WrittenElementMatchesTheHandWrittenForm) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  FillRiskPlan(*plan);
  CRisk& crane = SubResourceRisk(*plan, "CRANE");
  ASSERT_TRUE(SetFromText(crane, "Triangle(40;50;70)", false));
  crane.m_strKey = kGuidA;
  // Ascending by GUID text, case and all: "{0}" sorts after "{00".
  crane.m_mapCorrelations = {{std::string(kGuidB), -0.25}, {"{0}", 0.5}};
  CQuellarionXMLExport writer(*plan);
  CXmlDocumentWrapper& document = writer.GetDocument();
  CXmlNodeWrapper root;
  document.CreateRoot("SubResource", root);
  // The same risk is written twice because ID counts the entries this writer has written: 1 for
  // the first, 2 for the second.
  writer.WriteRiskDistribution(document, root, crane);
  writer.WriteRiskDistribution(document, root, crane);
  // Values have six decimals in their own elements but none in RiskFunction. Mean is 50, not the
  // average of the three values, 160 / 3 = 53.33. Empty Notes and Points are written as empty
  // elements, not left out.
  EXPECT_EQ(root.GetChildAt(0).GetXml(),
            "<RiskDistribution><Correlation>{00000000-0000-0000-0000-00000000000B}#-0.250000#{0}#0.500000"
            "</Correlation><Deterministic>50.000000</Deterministic><Description>CRANE - _COST[50], Cost</Description>"
            "<DistributionType>Triangle</DistributionType><GUID>{00000000-0000-0000-0000-00000000000A}</GUID>"
            "<ID>1</ID><LowerPercent>10.000000</LowerPercent><Max>70.000000</Max><Mean>50.000000</Mean>"
            "<Min>40.000000</Min><MostLikely>50.000000</MostLikely><Name>CRANE</Name><Notes/><Points/>"
            "<RiskFunction>Triangle(40;50;70)</RiskFunction><RiskOn>true</RiskOn><Shape>4.000000</Shape>"
            "<StdDeviation>0.000000</StdDeviation><SubRes>_COST</SubRes><Type>S</Type>"
            "<UpperPercent>90.000000</UpperPercent></RiskDistribution>");
  EXPECT_EQ(root.GetChildAt(1).FindNode("ID").GetText(), "2");
}

struct ReadCase {
  const char* label;
  std::string entry;
  bool riskMade;
};

TEST(XmlRiskDistribution, SubResourceEntriesAreTakenOrRefusedByTheirContent) {
  const std::string guid = "<GUID>" + std::string(kGuidA) + "</GUID>";
  // The first entry is the pattern; in the others the sub-resource, the owner or the kind does not
  // fit. The last two also lack a RiskFunction, but that alone refuses nothing:
  // SwitchFallbackAndGuidRules gets a risk from an entry without one.
  const std::vector<ReadCase> cases = {
      {"taken", Entry(guid + "<Name>CRANE</Name><RiskFunction>Uniform(40;60)</RiskFunction><SubRes>_COST</SubRes>"
                             "<Type>S</Type>"),
       true},
      {"sub-resource not of the owner",
       Entry(guid + "<Name>CRANE</Name><RiskFunction>Uniform(40;60)</RiskFunction><SubRes>CRANE</SubRes><Type>S</Type>"),
       false},
      {"unknown owner",
       Entry(guid + "<Name>NOBODY</Name><RiskFunction>Uniform(40;60)</RiskFunction><SubRes>_COST</SubRes><Type>S</Type>"),
       false},
      {"lower-case kind", Entry(guid + "<Name>CRANE</Name><SubRes>_COST</SubRes><Type>s</Type>"), false},
      {"no kind", Entry(guid + "<Name>CRANE</Name><SubRes>_COST</SubRes>"), false},
  };
  for (const ReadCase& c : cases) {
    // A fresh plan for each case, so that a risk made by one case cannot be found in the next.
    ImportTestContext test;
    const auto plan = test.MakeNewPlan();
    CImport run(test.Context(), *plan);
    // The read returns 1 in the refused cases too: a risk entry that does not fit is passed over
    // and the plan still counts as read.
    ASSERT_EQ(run.ReadXmlPlan(*plan, test.WriteFile("s.plnx", RiskPlanFile("8.7.0012", c.entry))), 1) << c.label;
    const CRisk* risk = FindRiskOfKind(*plan, kRiskKindSubResource);
    EXPECT_EQ(risk != nullptr, c.riskMade) << c.label;
    // The sub-resource is there in every case. Its Code tells whether a risk is tied to it, and is
    // negative when none is.
    const CSubResourceEntry& entry = plan->GetResource(plan->FindResourceById("CRANE"))->SubResources.at(0);
    EXPECT_EQ(entry.Code >= 0, c.riskMade) << c.label;
    if (risk != nullptr) {
      EXPECT_EQ(risk->m_strKey, kGuidA) << c.label;
      EXPECT_EQ(risk->m_nType, kRiskTypeUniform) << c.label;
    }
  }
}

TEST(XmlRiskDistribution, SwitchFallbackAndGuidRules) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  CImport run(test.Context(), *plan);
  // "True" is not "true"; no function text with equal values keeps the
  // quick values; no GUID gets a new one with a warning.
  ASSERT_EQ(run.ReadXmlPlan(*plan, test.WriteFile("s.plnx", RiskPlanFile("8.7.0012", Entry(
                                                      "<DistributionType>Triangle</DistributionType><ID>7</ID>"
                                                      "<Max>5</Max><Min>5</Min><MostLikely>5</MostLikely>"
                                                      "<Name>CRANE</Name><RiskOn>True</RiskOn><SubRes>_COST</SubRes>"
                                                      "<Type>S</Type>")))),
            1);
  const CRisk* risk = FindRiskOfKind(*plan, kRiskKindSubResource);
  ASSERT_NE(risk, nullptr);
  EXPECT_FALSE(risk->m_strKey.empty());
  // The file's 5 must not be taken, since minimum, most likely and maximum would then all be the
  // same value.
  EXPECT_NE(risk->Param(kRiskParamMostLikely), 5);
  EXPECT_EQ(risk->m_bRiskOn, 0);
  bool warned = false;
  for (const std::string& warning : run.GetWarnings()) warned = warned || warning.find("GUID") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST(XmlRiskDistribution, CorrelationsOfCurrentAndOlderFiles) {
  const std::string entry = "<GUID>" + std::string(kGuidA) +
                            "</GUID><Name>CRANE</Name><RiskFunction>Uniform(40;60)</RiskFunction>"
                            "<SubRes>_COST</SubRes><Type>S</Type>";
  {
    ImportTestContext test;
    const auto plan = test.MakeNewPlan();
    CImport run(test.Context(), *plan);
    // Keys and coefficients take turns, parted by #. Here a gets 0.5, while b has no coefficient
    // after it and is dropped. The key a is kept although no risk in the file bears it.
    ASSERT_EQ(run.ReadXmlPlan(*plan, test.WriteFile("c.plnx", RiskPlanFile("8.7.0012", Entry(
                                                        "<Correlation>a#0.5#b</Correlation>" + entry)))),
              1);
    const CRisk* risk = FindRiskOfKind(*plan, kRiskKindSubResource);
    ASSERT_NE(risk, nullptr);
    EXPECT_EQ(risk->m_mapCorrelations, (CorrelationMap{{"a", 0.5}}));
  }
  {
    ImportTestContext test;
    const auto plan = test.MakeNewPlan();
    CImport run(test.Context(), *plan);
    // The older form has a single number and the number of a parent risk in place of the list of
    // keys.
    ASSERT_EQ(run.ReadXmlPlan(*plan, test.WriteFile("c.plnx", RiskPlanFile("8.5.0039", Entry(
                                                        "<Correlation>50</Correlation>"
                                                        "<CorrelationParentRisk>3</CorrelationParentRisk>" +
                                                        entry)))),
              1);
    const CRisk* risk = FindRiskOfKind(*plan, kRiskKindSubResource);
    ASSERT_NE(risk, nullptr);
    // The pending pair is used up once read: its partner (risk 3) is not in
    // the file, so no correlation is made.
    EXPECT_EQ(risk->m_nCorrelParent, -1);
    EXPECT_TRUE(risk->m_mapCorrelations.empty());
  }
}

TEST(XmlRiskDistribution, TaskEntriesNeedANormalTaskOfThatId) {
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  FillRiskPlan(*plan);
  CImport run(test.Context(), *plan);
  // Hands one task entry straight to the importer, which works on the plan filled above. Name and
  // type are joined into the GUID, such as {A1D}, so that no two calls share a key.
  const auto read = [&](const std::string& name, const std::string& type) {
    CXmlDocumentWrapper document;
    EXPECT_TRUE(document.LoadXml("<Task>" +
                                 Entry("<DistributionType>Uniform</DistributionType><GUID>{" + name + type +
                                       "}</GUID><Name>" + name +
                                       "</Name><RiskFunction>Uniform(8;12)</RiskFunction><Type>" + type + "</Type>") +
                                 "</Task>"));
    return run.ReadXmlRiskDistribution(document.GetRoot());
  };
  // M1 exists but is a start milestone, so the entry is refused and its DurationRisk stays at -1,
  // no risk.
  EXPECT_FALSE(read("M1", "D"));
  EXPECT_EQ(plan->GetRecords().GetTask(1)->DurationRisk, -1);
  // The kind is matched by case, so d is refused for a task that exists. For a name that no task
  // has the call returns true, so true alone does not prove that a task got a risk.
  EXPECT_FALSE(read("A1", "d"));
  EXPECT_TRUE(read("NONE", "d"));
  EXPECT_TRUE(read("A1", "D"));
  const CRisk* risk = plan->GetRisk(plan->GetRecords().GetTask(0)->DurationRisk);
  ASSERT_NE(risk, nullptr);
  EXPECT_EQ(FormatDistribution(*risk), "Uniform(8;12)");

  // Three values without a function text feed only the entry's own risk:
  // never a task that shares the resource's ID.
  CTask namesake = plan->GetRecords().GetDefaultTask();
  namesake.ID = "CRANE";
  plan->AppendTask(namesake, false);
  CXmlDocumentWrapper document;
  ASSERT_TRUE(document.LoadXml("<SubResource>" +
                               Entry("<DistributionType>Triangle</DistributionType><GUID>{s}</GUID><Max>70</Max>"
                                     "<Min>40</Min><MostLikely>50</MostLikely><Name>CRANE</Name>"
                                     "<SubRes>_COST</SubRes><Type>S</Type>") +
                               "</SubResource>"));
  EXPECT_TRUE(run.ReadXmlRiskDistribution(document.GetRoot()));
  // The namesake was appended last, so count minus one is its index. Its -1 shows that 40, 50 and
  // 70 did not reach it, though the entry's Name equals its ID.
  EXPECT_EQ(plan->GetRecords().GetTask(plan->GetRecords().GetTaskCount() - 1)->DurationRisk, -1);
  // FillRiskPlan adds no risks, so this one can only come from the entry just read.
  EXPECT_NE(FindRiskOfKind(*plan, kRiskKindSubResource), nullptr);
}

}  // namespace
}  // namespace quel
