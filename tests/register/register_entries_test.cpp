// Breakdown entries and register user fields: their XML forms and values.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_list_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "register/risk_rbs.h"
#include "register/user_field.h"
#include "tests/register/register_test_plan.h"

namespace quel {
namespace {

// The caller supplies the document so that it outlives the returned element. A failed parse is
// reported with EXPECT because ASSERT cannot be used in a function that returns a value.
CXmlNodeWrapper ParsedEntryElement(CXmlDocumentWrapper& document, const std::string& text) {
  EXPECT_TRUE(document.LoadXml(text));
  return document.GetRoot();
}

// Names come in document order, so comparing the whole vector checks the order of the children as
// well as their presence.
std::vector<std::string> EntryChildNames(const CXmlNodeWrapper& node) {
  std::vector<std::string> names;
  for (int i = 0; i < node.GetChildCount(); ++i) names.push_back(node.GetChildAt(i).GetBaseName());
  return names;
}

TEST(RiskBreakdownEntry, NewEntriesHaveTheirOwnGuidsAndReadBack) {
  std::set<std::string> guids;
  // A set drops duplicates, so a size of 50 means that no GUID came up twice.
  for (int i = 0; i < 50; ++i) guids.insert(CRiskRBS().guid);
  EXPECT_EQ(guids.size(), 50u);

  const CRiskRBS fresh;
  // The braced form of a GUID: 32 hex digits, 4 hyphens and 2 braces.
  EXPECT_EQ(fresh.guid.size(), 38u);
  EXPECT_EQ(fresh.guid.front(), '{');
  CXmlDocumentWrapper document;
  CXmlNodeWrapper item;
  document.CreateRoot("RBSItem", item);
  fresh.WriteXml(item);
  // The parent and the description are empty here and still get their elements.
  EXPECT_EQ(EntryChildNames(item), (std::vector<std::string>{"RBSGUID", "RBSPARENTGUID", "RBSDescription"}));
  const CRiskRBS read(item);
  EXPECT_EQ(read.guid, fresh.guid);
  EXPECT_TRUE(read.IsTopLevel());
  EXPECT_EQ(read.description, "");
}

TEST(RiskBreakdownEntry, MissingChildrenReadAsEmptyTexts) {
  CXmlDocumentWrapper document;
  const CRiskRBS read(ParsedEntryElement(
      document, "<RBSItem><RBSGUID>{A}</RBSGUID><RBSDescription>Technical</RBSDescription></RBSItem>"));
  EXPECT_EQ(read.guid, "{A}");
  EXPECT_EQ(read.parentGuid, "");
  EXPECT_TRUE(read.IsTopLevel());
  EXPECT_EQ(read.description, "Technical");
  // The arguments are GUID, description and parent, in that order.
  CRiskRBS child("{B}", "Design", "{A}");
  EXPECT_FALSE(child.IsTopLevel());
  CRiskRBS copy;
  // CopyFrom takes over the GUID too, replacing the fresh one that the default constructor gave
  // the copy.
  copy.CopyFrom(child);
  EXPECT_EQ(copy.guid, "{B}");
  EXPECT_EQ(copy.parentGuid, "{A}");
}

// Numbers lose trailing zeros but keep their grouping, and brackets around a cost mean a negative
// amount. Integers take the leading digits after blanks and an optional sign, or 0 if there are
// none. Plain text keeps its spaces, while an unreadable date or an unknown type leaves an empty
// value.
TEST(RegisterUserField, ValuesAreNormalisedByType) {
  RegisterTestPlan plan;
  const struct {
    int type;
    const char* text;
    std::string value;
  } cases[] = {
      {kUserFieldNumberType, "1,234.500", "1,234.5"},
      {kUserFieldCostType, "(12.50)", "-12.5"},
      {kUserFieldIntegerType, "12abc", "12"},
      {kUserFieldIntegerType, "abc", "0"},
      {kUserFieldIntegerType, "  -7 days", "-7"},
      {kUserFieldTextType, "  as typed ", "  as typed "},
      {kUserFieldCodeType, "Z", "Z"},
      {kUserFieldStartDateType, "not a date", ""},
      {kUserFieldFinishDateType, "", ""},
      {42, "anything", ""},
  };
  for (const auto& c : cases) {
    CUserField definition("Field");
    definition.Type = c.type;
    // Starts with a text that no case expects, so a value left untouched would show up.
    CRiskUserField value(&definition, "before");
    // True is expected even where the text could not be read and the value ends up empty.
    EXPECT_TRUE(value.SetValueFromText(c.text, plan.Doc()));
    EXPECT_EQ(value.GetValueText(), c.value) << c.type << " " << c.text;
    EXPECT_EQ(value.GetUserField(), &definition);
  }
}

TEST(RegisterUserField, DatesTakeThePlansForm) {
  RegisterTestPlan plan;
  CUserField definition("Due");
  definition.Type = kUserFieldStartDateType;
  const int date = 40;
  // The text comes from the plan's own formatter, so the test holds for whatever date form the
  // plan uses: reading it and writing it again must give the same text.
  const std::string text = plan.Doc().FormatDate(date, false);
  CRiskUserField value(&definition, "");
  value.SetValueFromText(text, plan.Doc());
  EXPECT_EQ(value.GetValueText(), text);
}

TEST(RegisterUserField, NumbersInACommaDecimalPlan) {
  RegisterTestPlan plan;
  // Must come before the value is set, since the text is read by the plan's separators. The point
  // then groups thousands and the comma marks decimals, so only the two trailing zeros go.
  plan.UseCommaDecimals();
  CUserField definition("Amount");
  definition.Type = kUserFieldNumberType;
  CRiskUserField value(&definition, "");
  value.SetValueFromText("1.234,500", plan.Doc());
  EXPECT_EQ(value.GetValueText(), "1.234,5");
}

TEST(RegisterUserField, DefinitionsReadTheirType) {
  const struct {
    const char* element;
    int type;
  } cases[] = {
      {"<UserFieldDefinition><ID>{X}</ID><Type>integer</Type></UserFieldDefinition>", kUserFieldIntegerType},
      {"<UserFieldDefinition><ID>{X}</ID><Type>FINISH DATE</Type></UserFieldDefinition>", kUserFieldFinishDateType},
      {"<UserFieldDefinition><ID>{X}</ID><Type>Colour</Type></UserFieldDefinition>", kUserFieldTextType},
      {"<UserFieldDefinition><ID>{X}</ID></UserFieldDefinition>", kUserFieldTextType},
  };
  // Type names are matched without regard to case, and an unknown or missing one falls back to
  // text.
  for (const auto& c : cases) {
    CXmlDocumentWrapper document;
    const CUserField field(ParsedEntryElement(document, c.element));
    EXPECT_EQ(field.Type, c.type) << c.element;
    EXPECT_EQ(field.ID, "{X}");
  }
  EXPECT_EQ(CUserField::TypeToText(kUserFieldCostType), "Cost");
  // Going the other way, a number that is no known type gives "Unknown" and not the name of the
  // text type.
  EXPECT_EQ(CUserField::TypeToText(9), "Unknown");
}

// Only the ID child element counts when reading. The ID attribute is passed over, so each read of
// this element makes up its own GUID.
TEST(RegisterUserField, DefinitionWithoutIdGetsAFreshGuid) {
  CXmlDocumentWrapper document;
  const CXmlNodeWrapper element =
      ParsedEntryElement(document, "<UserFieldDefinition ID='{OLD}'><Name>Owner</Name></UserFieldDefinition>");
  const CUserField first(element);
  const CUserField second(element);
  EXPECT_EQ(first.Name, "Owner");
  EXPECT_NE(first.ID, "{OLD}");
  EXPECT_EQ(first.ID.front(), '{');
  EXPECT_NE(first.ID, second.ID);
}

TEST(RegisterUserField, CodeFieldWritesItsListBeforeTheTypeAndReadsBack) {
  CUserField code("Area");
  code.Type = kUserFieldCodeType;
  code.ListValues = {"A", "B", "C"};
  CXmlDocumentWrapper document;
  CXmlNodeWrapper element;
  document.CreateRoot("UserFieldDefinition", element);
  code.WriteXml(element);
  EXPECT_EQ(EntryChildNames(element), (std::vector<std::string>{"ID", "Name", "ListValues", "Type"}));
  // The ID is written twice, as a child element and as an attribute.
  EXPECT_EQ(element.GetAttribute("ID"), code.ID);
  EXPECT_EQ(element.GetChildText("Type"), "Code");
  const CXmlNodeListWrapper values = element.SelectNodes("ListValues/Value");
  ASSERT_EQ(values.GetCount(), 3);
  EXPECT_EQ(values.GetItem(2).GetText(), "C");
  const CUserField read(element);
  EXPECT_EQ(read.ID, code.ID);
  EXPECT_EQ(read.ListValues, code.ListValues);

  CUserField text("Notes");
  CXmlDocumentWrapper other;
  CXmlNodeWrapper textElement;
  other.CreateRoot("UserFieldDefinition", textElement);
  // Values set on a field that is not a code field are left out of the XML.
  text.ListValues = {"ignored"};
  text.WriteXml(textElement);
  EXPECT_EQ(EntryChildNames(textElement), (std::vector<std::string>{"ID", "Name", "Type"}));
}

TEST(RegisterUserField, RepeatedAssignmentKeepsOneCodeList) {
  CUserField source("Area");
  source.Type = kUserFieldCodeType;
  source.ListValues = {"A", "B"};
  CUserField target;
  target.ListValues = {"old"};
  target = source;
  // Assignment replaces the list instead of adding to it: "old" is gone after the first one, and
  // the second does not turn A, B into A, B, A, B. The ID is copied as well, so both objects stand
  // for the same field.
  target = source;
  EXPECT_EQ(target.ListValues, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(target.ID, source.ID);
  EXPECT_EQ(target.Type, kUserFieldCodeType);
}

}  // namespace
}  // namespace quel
