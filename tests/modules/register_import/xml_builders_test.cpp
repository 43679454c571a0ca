// The register node builders: their elements, defaults and level positions,
// and a register built from them that the register's schema accepts.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include "companions/common/xml_toolbox.h"
#include "core/app/clock.h"
#include "core/text/user_locale.h"
#include "modules/register_import/xml/xml_mit_action.h"
#include "modules/register_import/xml/xml_risk.h"
#include "tests/support/program_output.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel::regimport {
namespace {

// Builds register nodes with the clsXml builders inside a document loaded from a small
// hand-written register, and checks the serialised XML, so element order and defaults are fixed
// along with the values. GetNode takes a context made from the fixture's document, level lookup,
// locale and clock, and returns a node that the caller appends where it belongs. The skeleton's
// levels include a repeated short name and a level without a position, which the lookup test
// relies on. The last test assembles a whole register from the pieces and has xmllint judge it.
std::string Level(int position, const char* shortName, const char* fullName) {
  return "<Level Position=\"" + std::to_string(position) + "\"><ShortName>" + shortName + "</ShortName><FullName>" +
         fullName + "</FullName><Color>#00FF00</Color></Level>";
}

// The element name serves three times: as the tag, as the Name attribute and as the Name child.
// The level type is Impacts whatever scale is asked for.
std::string Scale(const char* element, const char* type) {
  return std::string("<") + element + " Name=\"" + element + "\"><Thresholds/><Name>" + element +
         "</Name><UseImpact>false</UseImpact><Type>" + type + "</Type><LevelType>Impacts</LevelType></" + element + ">";
}

// A register with its scheme and an empty list of risks.
const std::string kSkeleton =
    "<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\" Version=\"2.1\"><RiskRegister><Risks/><PID><LevelTypes>"
    "<LevelType Name=\"Probability\"><Levels>" +
    Level(0, "L", "Low") + Level(1, "M", "Medium") + Level(2, "M", "Second M") + Level(3, "H", "High") +
    "</Levels></LevelType><LevelType Name=\"Impacts\"><Levels>" + Level(0, "VL", "Very low") + Level(1, "VH", "Very high") +
    "</Levels></LevelType><LevelType Name=\"Manageability\"><Levels>" + Level(0, "E", "Easy") + Level(1, "HA", "Hard") +
    "</Levels></LevelType><LevelType Name=\"Proximity\"><Levels><Level><ShortName>S</ShortName><FullName>Soon</FullName>"
    "<Color>#00FF00</Color></Level></Levels></LevelType></LevelTypes>" +
    Scale("Tolerance", "Tolerance") + Scale("Proximity", "Proximity") + Scale("Manageability", "Manageability") +
    "<ImpactDefinitions/>" + Scale("Probability", "Probability") +
    "<Scores/><Source>8.0</Source><ScoreMethod>Highest</ScoreMethod></PID></RiskRegister></qlrr:Quellarion>";

std::time_t LocalNoonOfFirstJune2024() {
  std::tm noon{};
  // std::tm counts years from 1900 and months from 0, so 2024 is stored as 124 and June as 5.
  noon.tm_year = 2024 - 1900;
  noon.tm_mon = 5;
  noon.tm_mday = 1;
  noon.tm_hour = 12;
  // A negative value lets mktime work out whether daylight saving applies; a fixed 0 or 1 could
  // shift the hour where the test runs.
  noon.tm_isdst = -1;
  return std::mktime(&noon);
}

class XmlBuilders : public ::testing::Test {
 protected:
  // The lookup is constructed while the document is still empty and the skeleton is loaded
  // afterwards, so it has to read the levels when they are asked for. The check is an EXPECT
  // because gtest's ASSERT macros return from the function and cannot be used in a constructor.
  XmlBuilders() : levels(document) {
    EXPECT_TRUE(LoadXMLDoc(document, kSkeleton, RiskRegisterSelectionNamespaces()));
  }
  XmlBuildContext Context() { return {document, levels, locale, clock}; }
  CXmlNodeWrapper Risks() { return document.GetRoot().FindNode("RiskRegister").FindNode("Risks"); }

  CXmlDocumentWrapper document;
  // Has to stay below the document: members are constructed in the order of declaration, and this
  // one is built from it.
  LevelPositionLookup levels;
  // The default locale puts the day before the month, so the tests' 05/03/2024 is 5 March and is
  // written as 2024-03-05.
  UserLocale locale;
  // Noon of 1 June 2024 where the test runs: today's date is the user's
  // local one, which a fixed instant gives as another day in far zones.
  FixedClock clock{std::chrono::system_clock::from_time_t(LocalNoonOfFirstJune2024())};
};

// Positions come back as text. The lookup takes the first match: "m" fits both M levels and gives
// 1, not 2. " M" keeps its space, matches nothing and gives 0, as do an unknown type and an empty
// value, so 0 means either the first level or no match. A level that matches but has no Position
// attribute, such as Soon, gives an empty text.
TEST_F(XmlBuilders, LevelPositionsCompareWithoutCaseOrTrimming) {
  const struct {
    const char* type;
    // Names the child element whose text is compared: HA is a short name, so looking for it among
    // the full names finds nothing and gives 0.
    const char* compared;
    const char* value;
    const char* position;
  } cases[] = {
      {"Probability", "ShortName", "m", "1"},        {"Probability", "ShortName", " M", "0"},
      {"Probability", "ShortName", "H", "3"},        {"Manageability", "FullName", "hard", "1"},
      {"Manageability", "FullName", "HA", "0"},      {"Proximity", "FullName", "Soon", ""},
      {"Missing", "ShortName", "M", "0"},            {"Probability", "ShortName", "", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(levels.Position(c.type, c.compared, c.value), c.position) << c.value;
  // The second lookup of a type reads the kept levels and gives the same.
  EXPECT_EQ(levels.Position("Probability", "ShortName", "m"), "1");
}

// The current values go to Pre-mitigation only: "h" becomes position 3 and "vh" becomes 1, while
// Post-mitigation keeps its zeros. The end date was left unset and becomes the clock's day.
TEST_F(XmlBuilders, AFreshRiskHasItsDefaultsAndItsChildrenInOrder) {
  XmlBuildContext context = Context();
  clsXmlRisk risk;
  risk.m_strID = "R1";
  risk.m_strCurProb = "h";
  // A text that cannot be read as a date leaves StartDate empty; it is neither copied through nor
  // replaced by today.
  risk.m_strStartDate = "not a date";
  clsXmlImpact impact;
  impact.m_strName = "Cost";
  impact.m_strValue = "vh";
  risk.m_colCurImpacts.Add(impact, "Cost");
  const std::string xml = risk.GetNode(context).GetXml();
  EXPECT_EQ(xml,
            "<Risk IsVisible=\"true\" ID=\"R1\"><Historys/><UserFieldValues/><Post-mitigation><Quantitative><TaskImpacts/>"
            "<MeanSchedule>0</MeanSchedule><MeanCost>0</MeanCost><Probability>0</Probability></Quantitative><Impacts/>"
            "<Probability>0</Probability><Score>0</Score></Post-mitigation><Pre-mitigation><Quantitative><TaskImpacts/>"
            "<MeanSchedule>0</MeanSchedule><MeanCost>0</MeanCost><Probability>0</Probability></Quantitative><Impacts>"
            "<Impact Name=\"Cost\"><Name>Cost</Name><Value>1</Value></Impact></Impacts><Probability>3</Probability>"
            "<Score>0</Score></Pre-mitigation><ID>R1</ID><Type>Threat</Type><Title/><Manageability>0</Manageability>"
            "<Proximity>0</Proximity><StartDate/><EndDate>2024-06-01</EndDate><Exposure>0</Exposure>"
            "<Mitigation>Reduce</Mitigation><ResponseTitle/><ResponseTotalCost>0</ResponseTotalCost>"
            "<ResponseHasActions>false</ResponseHasActions><ResponseActions/><Notes/><Owner/><Description/><Cause/>"
            "<Effect/><RBS/><RBSGUID/><Status>Open</Status><Quantifiable>true</Quantifiable>"
            "<Quantified>false</Quantified></Risk>");
  // With true as second argument the same risk is written as a RiskHistory element, without
  // response actions and without a history of its own.
  const std::string history = risk.GetNode(context, true).GetXml();
  // rfind with position 0 can match only at the very start, which makes this a prefix check.
  EXPECT_EQ(history.rfind("<RiskHistory IsVisible=\"true\" ID=\"R1\"><UserFieldValues/>", 0), 0u);
  EXPECT_EQ(history.find("ResponseActions"), std::string::npos);
  // The element's own name, RiskHistory, does not contain the searched text, as no s follows it.
  EXPECT_EQ(history.find("Historys"), std::string::npos);
}

TEST_F(XmlBuilders, ActionsTaskImpactsAndUserFieldsFillTheirDefaults) {
  XmlBuildContext context = Context();
  clsXmlMitAction action;
  // In binary floating point this product is slightly above 7, so the expected plain 7 shows that
  // the noise is removed when the cost is written.
  action.m_dblMitCost = 0.07 * 100;
  // Unset start and finish dates become the clock's day, whereas unset target dates stay empty.
  EXPECT_EQ(action.GetNode(context).GetXml(),
            "<ResponseAction><Description/><Responsibility/><TargetStartDate/><TargetFinishDate/>"
            "<StartDate>2024-06-01</StartDate><FinishDate>2024-06-01</FinishDate><MitigationCost>7</MitigationCost>"
            "<ActualCost>0</ActualCost><Status>Proposed</Status><TaskID/><TaskDescription/><UserText1/><UserText2/>"
            "<UserText3/><UserText4/><UserText5/><AfterAction><Probability>0</Probability><Impacts/><Score>0</Score>"
            "</AfterAction></ResponseAction>");

  clsXmlTaskImpact task;
  task.m_strTaskID = "T1";
  task.m_dblDurMin = 1.5;
  task.m_dblCostMax = 1500;
  const std::string taskXml = task.GetNode(context).GetXml();
  // Each duration and cost is written twice, so 1.5 stands in both DurMin and EnteredDurMin, and
  // 1500 in both CostMax and EnteredCostMax.
  EXPECT_EQ(taskXml,
            "<TaskImpact TaskID=\"T1\"><TaskID>T1</TaskID><TaskDescription/><DurationShape>Uniform</DurationShape>"
            "<DurMin>1.5</DurMin><DurLikely>0</DurLikely><DurMax>0</DurMax><CostShape>Uniform</CostShape>"
            "<CostMin>0</CostMin><CostLikely>0</CostLikely><CostMax>1500</CostMax><Correlate>true</Correlate>"
            "<CorrelateExistence>true</CorrelateExistence><LinkInSeries>false</LinkInSeries>"
            "<EnteredDurMin>1.5</EnteredDurMin><EnteredDurLikely>0</EnteredDurLikely><EnteredDurMax>0</EnteredDurMax>"
            "<EnteredCostMin>0</EnteredCostMin><EnteredCostLikely>0</EnteredCostLikely>"
            "<EnteredCostMax>1500</EnteredCostMax></TaskImpact>");

  // The type is compared with its case: "Start Date" turns 05/03/2024 into 2024-03-05, while
  // "start date" leaves the text as it was typed. An empty date stays empty and does not become
  // today.
  const struct {
    const char* type;
    const char* value;
    const char* written;
  } fields[] = {{"Start Date", "", "<Value/>"},
                {"Start Date", "05/03/2024", "<Value>2024-03-05</Value>"},
                {"start date", "05/03/2024", "<Value>05/03/2024</Value>"},
                {"Text", "a&b", "<Value>a&amp;b</Value>"}};
  for (const auto& f : fields) {
    clsXmlUserfield field;
    field.m_strID = "U1";
    field.m_strName = "Due";
    field.m_strType = f.type;
    field.m_strValue = f.value;
    EXPECT_EQ(field.GetNode(context).GetXml(), std::string("<UserFieldValue ID=\"U1\"><Name>Due</Name>") + f.written +
                                                   "</UserFieldValue>")
        << f.type << " " << f.value;
  }
}

TEST_F(XmlBuilders, CollectionsKeepCopiesAndRefuseADuplicateKey) {
  clsXMLUserfields fields;
  // A null field yields an empty one that is not kept: the count stays 0, and the key U1 is still
  // free for the Add below.
  clsXmlUserfield& empty = fields.Add(nullptr, "U1");
  EXPECT_TRUE(empty.m_strName.empty());
  EXPECT_EQ(fields.Count(), 0);
  clsXmlUserfield field;
  field.m_strName = "Due";
  fields.Add(&field, "U1");
  // Changing the field after Add must not reach the stored one, which is why Item still gives
  // "Due".
  field.m_strName = "Changed";
  EXPECT_EQ(fields.Item("U1").m_strName, "Due");
  // The refused Add leaves the collection as it was, with one item.
  EXPECT_THROW(fields.Add(&field, "U1"), std::exception);
  EXPECT_EQ(fields.Count(), 1);
  // Without a key the item can be reached by its position. Positions start at 1, so this is item
  // 2, and 3 is past the end.
  fields.Add(&field);
  EXPECT_EQ(fields.Item(2).m_strName, "Changed");
  EXPECT_THROW(fields.Item(3), std::exception);
  fields.Remove(1);
  EXPECT_EQ(fields.Count(), 1);
}

TEST_F(XmlBuilders, ARegisterBuiltFromTheBuildersPassesTheSchema) {
  XmlBuildContext context = Context();
  clsXmlRisk risk;
  risk.m_strID = "R1";
  risk.m_strTitle = "Flood";
  risk.m_strStartDate = "05/03/2024";
  clsXmlImpact impact;
  impact.m_strName = "Cost";
  impact.m_strValue = "VL";
  risk.m_colTarImpacts.Add(impact);
  clsXmlUserfield field;
  field.m_strID = "U1";
  field.m_strName = "Due";
  risk.m_colUserfields.Add(&field);
  CXmlNodeWrapper risks = Risks();
  // The returned node is the one in the document, so what is appended to it below becomes part of
  // the register.
  CXmlNodeWrapper element = risks.AppendChild(risk.GetNode(context));

  clsXmlMitAction action;
  action.m_colPostImpacts.Add(impact);
  // The risk's node is written with empty ResponseActions, TaskImpacts and Historys elements; the
  // caller fills them from the other builders.
  element.FindNode("ResponseActions").AppendChild(action.GetNode(context));
  clsXmlTaskImpact task;
  task.m_strTaskID = "T1";
  element.FindNode("Pre-mitigation").FindNode("Quantitative").FindNode("TaskImpacts").AppendChild(task.GetNode(context));
  // The builder makes only the snapshot of the risk. The History element around it and its audit
  // date are added here by hand.
  CXmlNodeWrapper history = element.FindNode("Historys").AppendChildElement("History");
  history.AppendChild(risk.GetNode(context, true));
  history.SetChildText("AuditDate", "2024-01-15");

  // The level without a position (for the lookups above) is no level the format allows.
  document.GetRoot()
      .FindNode("RiskRegister/PID/LevelTypes/LevelType[@Name='Proximity']/Levels/Level")
      .SetAttribute("Position", "0");
  // Has to live until xmllint has read the file, since the register is written inside this folder.
  TempDir folder;
  const std::filesystem::path file = folder.path() / "register.xml";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before xmllint opens it.
  std::ofstream(file) << document.GetXml();
  // The test needs xmllint on the machine; --noout keeps it from printing the document.
  const std::optional<std::string> checked = ProgramOutput(
      "xmllint", {"--noout", "--schema", SourceTreePath("resources/RiskRegister/RiskRegister.xsd").string(), file.string()});
  EXPECT_TRUE(checked.has_value()) << document.GetXml();
}

}  // namespace
}  // namespace quel::regimport
