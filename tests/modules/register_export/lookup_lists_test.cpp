// The export's lookup lists and level names, and the element lookups by
// literal names, over small register documents.
#include <gtest/gtest.h>

#include "companions/common/xml_toolbox.h"
#include "modules/common/register_toolbox.h"
#include "modules/register_export/lookup_lists.h"
#include "modules/register_export/register_elements.h"

namespace quel::regexport {
namespace {

// Builds small registers in memory and checks what the export looks up in them: the lists behind
// the drop-downs, the names of numbered levels, and elements found by names that contain quotes.
// Each text is wrapped in the namespaced root and loaded with the register's selection namespaces,
// so path lookups work as on a full register. The lists are built once from a document and then
// asked by level number.
CXmlDocumentWrapper RegisterOf(const std::string& riskRegister) {
  CXmlDocumentWrapper document;
  EXPECT_TRUE(LoadXMLDoc(document,
                         "<qlrr:Quellarion xmlns:qlrr=\"urn:quellarion:riskregister\"><RiskRegister>" + riskRegister +
                             "</RiskRegister></qlrr:Quellarion>",
                         RiskRegisterSelectionNamespaces()));
  return document;
}

// The names are inserted as raw markup, so a caller has to escape them itself, as in
// "V&lt;CRLF&gt;H".
std::string Levels(const char* type, std::vector<std::pair<const char*, const char*>> levels) {
  std::string text = std::string("<LevelType Name=\"") + type + "\"><Levels>";
  for (const auto& [shortName, fullName] : levels) {
    text += std::string("<Level><ShortName>") + shortName + "</ShortName><FullName>" + fullName + "</FullName></Level>";
  }
  return text + "</Levels></LevelType>";
}

// The impact list runs from the highest level to the lowest, yet level numbers count in document
// order: "0" is VL, the last entry of the list. The written marker in the fifth short name comes
// back as a line feed. Manageability keeps the document's order and uses the full names.
TEST(ExportLookupLists, LevelNamesCountFromTheFirstLevelOfTheDocument) {
  const CXmlDocumentWrapper document = RegisterOf(
      "<PID><LevelTypes>" +
      Levels("Impacts", {{"VL", "a"}, {"L", "b"}, {"M", "c"}, {"H", "d"}, {"V&lt;CRLF&gt;H", "e"}}) +
      Levels("Probability", {{"P0", "x"}, {"P1", "y"}}) + Levels("Manageability", {{"E", "Easy"}, {"H", "Hard"}}) +
      "</LevelTypes><ImpactDefinitions><ImpactDefinition Name=\"Owner's cost\"/><ImpactDefinition Name=\"Time\"/>"
      "</ImpactDefinitions></PID><UserFieldDefinitions><UserFieldDefinition><Name>Say \"hi\"</Name>"
      "</UserFieldDefinition></UserFieldDefinitions>");
  const RegisterElements elements;
  const RegisterLookupLists lists = BuildLookupLists(document, elements);
  EXPECT_EQ(lists.impactLevels, (std::vector<std::string>{"V\nH", "H", "M", "L", "VL"}));
  // Halves go to the even neighbour: "2.5" becomes 2 and gives M, "3.5" becomes 4 and gives the
  // fifth level. Numbers outside 0 to 4 and texts that are no number give an empty name instead of
  // an error.
  const std::pair<const char*, const char*> cases[] = {{"0", "VL"}, {"4", "V\nH"}, {"2.5", "M"}, {"3.5", "V\nH"},
                                                       {"5", ""},   {"-1", ""},    {"abc", ""}, {"", ""}};
  for (const auto& [level, name] : cases) EXPECT_EQ(ImpactLevelName(lists, level), name) << level;
  EXPECT_EQ(ProbabilityLevelName(lists, "1"), "P1");
  EXPECT_EQ(lists.manageability, (std::vector<std::string>{"Easy", "Hard"}));
  // The document has no level type of this kind, which leaves its list empty without disturbing
  // the others.
  EXPECT_TRUE(lists.proximity.empty());
  EXPECT_EQ(lists.impactNames, (std::vector<std::string>{"Owner's cost", "Time"}));
  EXPECT_EQ(lists.userFields, (std::vector<std::string>{"Say \"hi\""}));
  EXPECT_EQ(lists.trueFalse, (std::vector<std::string>{"true", "false"}));
  // A second run reads the same lists, not grown ones.
  const RegisterLookupLists again = BuildLookupLists(document, elements);
  EXPECT_EQ(again.impactLevels, lists.impactLevels);
  EXPECT_EQ(again.userFields, lists.userFields);
}

// Lists read from the register come out empty, and asking for level 0 of an empty list is allowed.
// The shapes do not depend on the document and keep their five entries.
TEST(ExportLookupLists, ARegisterWithoutLevelsGivesEmptyLists) {
  const RegisterLookupLists lists = BuildLookupLists(RegisterOf("<Risks/>"), RegisterElements());
  EXPECT_TRUE(lists.impactLevels.empty());
  EXPECT_TRUE(lists.impactNames.empty());
  EXPECT_EQ(ImpactLevelName(lists, "0"), "");
  EXPECT_EQ(lists.shapes.size(), 5u);
}

// An XPath 1.0 literal has no escape for its own quote character, so names with an apostrophe or
// double quotes are the hard case. "Owner" stands beside "Owner's cost" to catch a name cut off at
// the apostrophe, and "Owner'" must find nothing.
TEST(ExportElements, NamesWithQuotesFindExactlyTheirElement) {
  const CXmlDocumentWrapper document = RegisterOf(
      "<Risks><Risk><Impacts><Impact Name=\"Owner\"><Value>1</Value></Impact><Impact Name=\"Owner's cost\"><Value>2"
      "</Value></Impact><Impact Name='Say \"hi\"'><Value>3</Value></Impact></Impacts></Risk></Risks>");
  const RegisterElements elements;
  const CXmlNodeWrapper impacts = elements.Find(document.GetRoot(), "RiskRegister/Risks/Risk/Impacts");
  EXPECT_EQ(elements.Text(elements.ChildWithAttribute(impacts, "Impact", "Name", "Owner's cost"), "Value"), "2");
  EXPECT_EQ(elements.Text(elements.ChildWithAttribute(impacts, "Impact", "Name", "Say \"hi\""), "Value"), "3");
  EXPECT_FALSE(elements.ChildWithAttribute(impacts, "Impact", "Name", "Owner'").IsValid());
  EXPECT_EQ(elements.Text(impacts, "Missing/Value"), "");
  EXPECT_GT(elements.Lookups(), 0u);
}

// Case is ignored but blanks are not trimmed: "Deleted " counts as an ordinary status, which is
// why such a risk still gets its row in the sheets.
TEST(ExportElements, OnlyDeletedInAnyCaseIsADeletion) {
  const std::pair<const char*, bool> cases[] = {
      {"DELETED", true}, {"deleted", true}, {"Deleted", true}, {"Deleted ", false}, {"", false}, {"Open", false}};
  for (const auto& [status, deleted] : cases) EXPECT_EQ(IsDeletedStatus(status), deleted) << status;
}

// A raw line feed in the text becomes &#10;, which keeps the markup on one line and survives the
// next parse. A carriage return must stay &#13;, because a parser turns a raw one into a line
// feed. The path "." gives the node itself, and a path without a match gives an empty text.
TEST(RegisterNodeXml, MarkupOnOneLineWithLineBreaksAsReferences) {
  CXmlDocumentWrapper document;
  ASSERT_TRUE(LoadXMLDoc(document, "<a><b x=\"1&#10;2\">one\ntwo&#13;</b><c/></a>", ""));
  EXPECT_EQ(GetNodeXML(document.GetRoot(), "b"), "<b x=\"1&#10;2\">one&#10;two&#13;</b>");
  EXPECT_EQ(GetNodeXML(document.GetRoot(), "."), "<a><b x=\"1&#10;2\">one&#10;two&#13;</b><c/></a>");
  EXPECT_EQ(GetNodeXML(document.GetRoot(), "missing"), "");
}

}  // namespace
}  // namespace quel::regexport
