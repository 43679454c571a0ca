// Risk selection: the statements of the levels, the marks and the refined
// register, checked against xmllint's counts and the register's schema.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "companions/common/xml_toolbox.h"
#include "core/text.h"
#include "companions/report_designer/risk_selection.h"
#include "register/window/risk_register_dlg.h"
#include "tests/register/register_test_plan.h"
#include "tests/companions/report_designer/selection_support.h"
#include "tests/support/program_output.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// The identifiers r1 and R1 differ only in case and share one history. r1 has a planned and a
// complete action, R1 has none, and R2 has one complete action. Exposures are 40, 5 and 25, and
// two owners contain quotes. The expected results below rest on these differences.
constexpr const char* kSelectionRegister =
    R"(<qlrr:Quellarion xmlns:qlrr="urn:quellarion:riskregister" Version="2.1"><RiskRegister><Risks>)"
    R"(<Risk IsVisible="true" ID="r1"><ID>r1</ID><Title>Flood</Title><Proximity>1</Proximity><Exposure>40</Exposure>)"
    R"(<ResponseActions><ResponseAction><Description>Pump</Description><Status>Planned</Status></ResponseAction>)"
    R"(<ResponseAction><Description>Wall</Description><Status>Complete</Status></ResponseAction></ResponseActions>)"
    R"(<Owner>Say "hi"</Owner><Status>Open</Status></Risk>)"
    R"(<RiskHistory IsVisible="true" ID="r1"><ID>r1</ID><Title>Old flood</Title></RiskHistory>)"
    R"(<Risk IsVisible="true" ID="R1"><ID>R1</ID><Title>Flood again</Title><Proximity>0</Proximity><Exposure>5</Exposure>)"
    R"(<Owner>Ann</Owner><Status>Closed</Status></Risk>)"
    R"(<Risk IsVisible="true" ID="R2"><ID>R2</ID><Title>Strike</Title><Proximity>2</Proximity><Exposure>25</Exposure>)"
    R"(<ResponseActions><ResponseAction><Description>Talk</Description><Status>Complete</Status></ResponseAction>)"
    R"(</ResponseActions><Owner>O'Neill "Jo"</Owner><Status>Open</Status></Risk>)"
    R"(</Risks><PID><LevelTypes><LevelType Name="Proximity"><Levels>)"
    R"(<Level Position="0"><ShortName>I</ShortName><FullName>Imminent</FullName><Color>#FF0000</Color></Level>)"
    R"(<Level Position="1"><ShortName>S</ShortName><FullName>Soon</FullName><Color>#FFFF00</Color></Level>)"
    R"(<Level Position="2"><ShortName>L</ShortName><FullName>Later</FullName><Color>#00FF00</Color></Level>)"
    R"(</Levels></LevelType></LevelTypes></PID></RiskRegister></qlrr:Quellarion>)";

class RiskSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The namespaces are needed because the statements name the root with the qlrr prefix, which
    // XPath cannot resolve unless it is registered. A failed load here keeps the test body from
    // running.
    ASSERT_TRUE(LoadXMLDoc(register_, kSelectionRegister, RiskRegisterSelectionNamespaces()));
  }
  // Runs the two steps in the order they need: SelectRisks decides on the register, then
  // BuildRefinedDocument copies what was selected. The last argument is true when the risk level
  // has no conditions. The identifiers come back in document order, and the copy stays in refined_
  // for closer checks.
  std::vector<std::string> SelectedIds() {
    build_.SelectRisks(register_, selection_.levels, selection_.risk->m_colFields->Count() == 0);
    refined_ = build_.BuildRefinedDocument(register_, selection_.levels);
    std::vector<std::string> ids;
    const CXmlNodeListWrapper risks = SelectNodes(refined_.GetRoot(), "RiskRegister/Risks/Risk");
    for (int i = 0; i < risks.GetCount(); ++i) ids.push_back(risks.GetItem(i).GetAttribute("ID"));
    return ids;
  }
  // xmllint's own count of the nodes the statement selects.
  std::string XmllintCount(std::string statement) {
    const auto file = folder_.path() / "register.xml";
    std::ofstream(file) << kSelectionRegister;
    // xmllint's XPath knows no prefixes: the wrapper is named by its local name.
    const std::string prefixed = "/qlrr:Quellarion";
    // Only the first occurrence is rewritten, which is the root step of the statement. A statement
    // without that root would make replace throw instead of being counted wrongly.
    statement.replace(statement.find(prefixed), prefixed.size(), "/*[local-name()='Quellarion']");
    const auto out = ProgramOutput("xmllint", {"--xpath", "count(" + statement + ")", file.string()});
    // The output is trimmed so that it can be compared with a plain number, and the failure text
    // can never equal one.
    return out ? Trim(*out) : "(xmllint failed)";
  }

  TempDir folder_;
  CXmlDocumentWrapper register_;
  // Holds the levels together with pointers to the risk and action levels among them, so a
  // condition added through a pointer is seen when the levels are evaluated.
  SelectionLevels selection_;
  clsBuildReport build_;
  CXmlDocumentWrapper refined_;
};

// Checks the text of the statements. Each condition becomes path, operator and quoted value,
// number fields are wrapped in number(), and a condition's own And/Or joins it to the one before.
TEST_F(RiskSelectionTest, StatementsJoinTheConditionsOfALevel) {
  clsLevel level;
  level.m_strXPath = "Risk";
  AddCondition(level, "Title", "P1", kFieldText, 1, "A");
  // Operator 4 is the greater-than sign, so the second condition reads number(P2)>"5", and its
  // kLogicOr puts "or" in front.
  AddCondition(level, "Cost", "P2", kFieldNumber, 4, "5", kLogicOr);
  EXPECT_EQ(build_.GetLevelXPath(level, "/r/"), "/r/Risk[P1=\"A\" or number(P2)>\"5\"]");

  clsLevel range;
  range.m_strXPath = "Risk";
  // The last arguments are the joining word, here none, and the bounds 0 and 30. With bounds the
  // statement tests the range, and the text "Low" does not appear in it. XPath turns both sides of
  // <= into numbers, so the upper bound is compared as a number although P is not wrapped.
  AddCondition(range, "Score", "P", kFieldNumber, 1, "Low", -1, 0, 30);
  EXPECT_EQ(build_.GetLevelXPath(range, ""), "Risk[(number(P)>=\"0\" and P<=\"30\")]");
  // The same level gets a second condition; the range keeps its brackets and stays one operand of
  // the "and".
  AddCondition(range, "Title", "T", kFieldText, 2, "x", kLogicAnd);
  EXPECT_EQ(build_.GetLevelXPath(range, ""), "Risk[(number(P)>=\"0\" and P<=\"30\") and T!=\"x\"]");
}

// XPath 1.0 string literals have no escape character, so a value holding both kinds of quote
// cannot be written as one literal. Each owner occurs on one risk, hence the count of 1 from the
// wrapper and from xmllint.
TEST_F(RiskSelectionTest, QuotesInValuesSelectWhatTheySay) {
  for (const std::string& owner : {std::string("Say \"hi\""), std::string("O'Neill \"Jo\"")}) {
    clsLevel level;
    level.m_strXPath = "Risk";
    AddCondition(level, "Owner", "Owner", kFieldText, 1, owner);
    const std::string statement = build_.GetLevelXPath(level, kRegisterRoot);
    EXPECT_EQ(SelectNodes(register_.GetRoot(), statement).GetCount(), 1) << statement;
    EXPECT_EQ(XmllintCount(statement), "1") << statement;
  }
}

TEST_F(RiskSelectionTest, ProximityComparesTheLevelsPosition) {
  // The value "soon" is matched to the level named Soon without regard to case, and its Position 1
  // is what is compared. Only r1 has Proximity 1; R1 comes along because it has the same
  // identifier apart from case.
  AddCondition(*selection_.risk, "Proximity", "Proximity", kFieldQualLevel, 1, "soon");
  EXPECT_EQ(SelectedIds(), (std::vector<std::string>{"r1", "R1"}));
  const std::string statement = build_.GetLevelXPath(*selection_.risk, kRegisterRoot);
  EXPECT_NE(statement.find("number(Proximity)=\"1\""), std::string::npos);
  EXPECT_EQ(XmllintCount(statement), "1");
}

TEST_F(RiskSelectionTest, NoConditionsCopyTheWholeRegister) {
  // With no conditions anywhere the history entry is copied too, so the whole text of the two
  // roots can be compared.
  EXPECT_EQ(SelectedIds(), (std::vector<std::string>{"r1", "R1", "R2"}));
  EXPECT_EQ(refined_.GetRoot().GetXml(), register_.GetRoot().GetXml()) << "histories included";
}

TEST_F(RiskSelectionTest, RiskConditionsCopyWholeRisksAndMarkEveryRiskOfTheIdentifier) {
  // Operator 3 is >=, so of the exposures 40, 5 and 25 only the 40 of r1 meets the condition.
  AddCondition(*selection_.risk, "Exposure", "Exposure", kFieldNumber, 3, "30");
  EXPECT_EQ(SelectedIds(), (std::vector<std::string>{"r1", "R1"})) << "r1 and R1 are one identifier";
  // A condition on the risk itself does not thin out its parts: both of r1's actions are copied.
  // Its history is left out, as the next check shows.
  EXPECT_EQ(SelectNodes(refined_.GetRoot(), "RiskRegister/Risks/Risk[1]/ResponseActions/ResponseAction").GetCount(), 2);
  EXPECT_EQ(SelectNodes(refined_.GetRoot(), "RiskRegister/Risks/RiskHistory").GetCount(), 0);
  // The statement alone finds one risk, so R1 was added by the matching of identifiers and not by
  // the condition.
  EXPECT_EQ(XmllintCount(build_.GetLevelXPath(*selection_.risk, kRegisterRoot)), "1");
}

// With ANY, one matching action is enough for a risk. Wall qualifies r1 and Talk qualifies R2, and
// the planned Pump is dropped from the copy of r1.
TEST_F(RiskSelectionTest, AnySubLevelKeepsOnlyTheMatchingParts) {
  AddCondition(*selection_.actions, "Status", "Status", kFieldList, 1, "Complete");
  selection_.actions->m_bAny = true;
  const std::vector<std::string> ids = SelectedIds();
  ASSERT_EQ(ids, (std::vector<std::string>{"r1", "R2"})) << "R1, of r1's identifier, has no actions of its own";
  const CXmlNodeListWrapper kept =
      SelectNodes(refined_.GetRoot(), "RiskRegister/Risks/Risk[1]/ResponseActions/ResponseAction");
  ASSERT_EQ(kept.GetCount(), 1);
  EXPECT_EQ(GetNodeText(kept.GetItem(0), "Description"), "Wall");
  // Parts are removed from the copy only. Were they taken out of the register, a later selection
  // would work on what the earlier one left.
  EXPECT_EQ(SelectNodes(register_.GetRoot(), "RiskRegister/Risks/Risk[1]/ResponseActions/ResponseAction").GetCount(), 2)
      << "the register itself keeps its parts";
}

// With ALL, the planned Pump rules out r1 although Wall is complete. R2's only action is complete,
// so it passes, and R1, which has no actions, is not taken either.
TEST_F(RiskSelectionTest, AllSubLevelNeedsEveryPart) {
  AddCondition(*selection_.actions, "Status", "Status", kFieldList, 1, "Complete");
  selection_.actions->m_bAny = false;
  const std::vector<std::string> ids = SelectedIds();
  EXPECT_EQ(ids, std::vector<std::string>{"R2"});
  EXPECT_EQ(SelectNodes(refined_.GetRoot(), "RiskRegister/Risks/Risk/ResponseActions/ResponseAction").GetCount(), 1);
}

TEST_F(RiskSelectionTest, ARiskPassesEveryLevelWithConditionsWhateverGridsTheyUse) {
  // Conditions on levels 1 and 3 and none on level 2: level 2 is not asked.
  clsLevel third;
  // Points at the same action nodes as level 2 but has grid 3, so the levels with conditions are
  // not next to each other.
  third.m_strSearchLevelName = "ACTIONS";
  third.m_strXPath = "Risk/ResponseActions/ResponseAction";
  third.m_strParentNodeName = "ResponseActions";
  third.m_nGrid = 3;
  third.m_bAny = true;
  // The condition below goes to the level that Add returned, the one in the collection, and not to
  // the local variable.
  auto level3 = selection_.levels.Add(third);
  AddCondition(*selection_.risk, "Status", "Status", kFieldList, 1, "Open");
  AddCondition(*level3, "Description", "Description", kFieldText, 1, "Talk");
  // Open leaves r1 and R2, and Talk is an action of R2 alone, so only R2 meets both levels. If the
  // empty level 2 had to be met as well, nothing could pass.
  EXPECT_EQ(SelectedIds(), std::vector<std::string>{"R2"});
}

TEST_F(RiskSelectionTest, ARefinedRegisterIsStillAValidRegister) {
  // A register as the program's register window writes it.
  std::ifstream in(SourceTreePath("tests/data/register_export/two_impacts_one_user_field.xml"));
  const std::string fixture((std::istreambuf_iterator<char>(in)), {});
  RegisterTestPlan plan;
  CRiskRegisterDlg window(&plan.Doc(), false);
  window.LoadRegisterXml(fixture);
  std::string written;
  ASSERT_TRUE(window.BuildRegisterXml({}, &written));
  // Replaces the register loaded by SetUp, so the selections below run on the window's output.
  ASSERT_TRUE(LoadXMLDoc(register_, written, RiskRegisterSelectionNamespaces()));
  const auto schema = SourceTreePath("resources/RiskRegister/RiskRegister.xsd").string();
  struct Case {
    const char* what;
    // The conditions are given as functions because each case gets its own SelectionLevels, whose
    // level pointers do not exist until the loop creates it.
    std::function<void(SelectionLevels&)> conditions;
  };
  const Case cases[] = {
      {"risk level", [](SelectionLevels& s) { AddCondition(*s.risk, "Status", "Status", kFieldList, 1, "Open"); }},
      {"actions, any",
       [](SelectionLevels& s) { AddCondition(*s.actions, "Description", "Description", kFieldText, 1, "First step"); }},
  };
  for (const Case& c : cases) {
    SelectionLevels selection;
    c.conditions(selection);
    clsBuildReport build;
    // Both cases select from the same register_, so the second must not be influenced by what the
    // first one selected.
    build.SelectRisks(register_, selection.levels, selection.risk->m_colFields->Count() == 0);
    CXmlDocumentWrapper refined = build.BuildRefinedDocument(register_, selection.levels);
    EXPECT_EQ(SelectNodes(refined.GetRoot(), "RiskRegister/Risks/Risk").GetCount(), 1) << c.what;
    const auto file = folder_.path() / "refined.xml";
    ASSERT_TRUE(refined.Save(file));
    // The copy is checked in its saved form, once with a whole risk and once with its actions
    // filtered, since leaving parts out could break the structure the schema asks for.
    EXPECT_TRUE(ProgramOutput("xmllint", {"--noout", "--schema", schema, file.string()}).has_value()) << c.what;
  }
}

// The path "[[" makes a predicate that is not valid XPath. The level still has a condition, so
// this is not the case that copies everything: the failed statement has to give an empty
// selection.
TEST_F(RiskSelectionTest, AStatementThatDoesNotEvaluateSelectsNothing) {
  AddCondition(*selection_.risk, "Bad", "[[", kFieldText, 1, "x");
  EXPECT_TRUE(SelectedIds().empty());
}

}  // namespace
}  // namespace quel
