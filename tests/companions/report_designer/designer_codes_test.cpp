// The designer's code tables and the texts they stand for.
#include <gtest/gtest.h>

#include "companions/report_designer/cls_field.h"
#include "companions/report_designer/designer_codes.h"
#include "companions/report_designer/xpath_literal.h"

namespace quel {
namespace {

TEST(DesignerCodes, LogicWordsOperatorsAndTypes) {
  // Case and surrounding spaces do not matter. Empty text gives -1 and an unknown word gives 0, so
  // a caller can tell a missing logic word from a wrong one.
  EXPECT_EQ(LogicFromText(" or "), 2);
  EXPECT_EQ(LogicFromText("AND"), 1);
  EXPECT_EQ(LogicFromText(""), -1);
  EXPECT_EQ(LogicFromText("xor"), 0);
  EXPECT_EQ(LogicJoinText(2, true), "Or");
  EXPECT_EQ(LogicJoinText(2, false), " Or ");
  EXPECT_EQ(LogicJoinText(-1, true), "");
  EXPECT_EQ(OperatorText(2, true), "!=");
  EXPECT_EQ(OperatorText(2, false), "<>");
  EXPECT_EQ(OperatorText(7, false), "");
  // An unknown operator such as "=>" gives 0, and " =" gives 0 too, so a result of 0 alone does
  // not show that the text was recognised.
  EXPECT_EQ(OperatorFromText("=>"), 0);
  EXPECT_EQ(OperatorFromText("<="), 5);
  EXPECT_EQ(OperatorFromText(" ="), 0);
  EXPECT_EQ(FieldTypeFromText("qualLevel"), 7);
  EXPECT_EQ(FieldTypeFromText("Cost"), 0);
  // Both functions split at the first dot only, so the second part may hold further dots. Text
  // without a dot gives two empty parts, not the whole text.
  EXPECT_EQ(TextBeforeDot("RISK.Cost.Pre"), "RISK");
  EXPECT_EQ(TextAfterDot("RISK.Cost.Pre"), "Cost.Pre");
  EXPECT_EQ(TextBeforeDot("RISK"), "");
  EXPECT_EQ(TextAfterDot("RISK"), "");
}

TEST(DesignerCodes, OnlyTextLikeTypesAreLimitedToEquality) {
  for (int type = 0; type <= 8; ++type)
    EXPECT_EQ(OffersEqualityOnly(type), type == 1 || type == 3 || type == 7 || type == 8) << type;
}

TEST(DesignerCodes, DateKeysShowDayFirstAndReadBackOnlyInThatForm) {
  EXPECT_EQ(DateKeyToText("20240305"), "05/03/2024");
  EXPECT_EQ(DateKeyToText(""), "");
  // The parts are cut by position: the four digits fill the year, and the month and day stay empty
  // between their slashes.
  EXPECT_EQ(DateKeyToText("2024"), "//2024");
  EXPECT_EQ(DayFirstTextToKey("05/03/2024"), "20240305");
  EXPECT_EQ(DayFirstTextToKey("5/3/2024"), "");
}

TEST(DesignerCodes, LiteralsMeanTheirTextWhateverQuotesItHolds) {
  EXPECT_EQ(XPathLiteral("North"), "'North'");
  EXPECT_EQ(XPathLiteral("Owner's"), "\"Owner's\"");
  // An XPath 1.0 literal has no escape for its own quote, so text holding both kinds is cut at the
  // apostrophe into 'a', "'" and 'b"c' and joined by concat.
  EXPECT_EQ(XPathLiteral("a'b\"c"), "concat('a', \"'\", 'b\"c')");
}

TEST(DesignerRecords, ANewFieldsNodeAndItsSharedValues) {
  CXmlDocumentWrapper document;
  clsField field;
  EXPECT_EQ(field.GetNode(document).GetXml(),
            "<Field><Name/><Path/><Opperator>1</Opperator><Type>1</Type><Opperand>-1</Opperand>"
            "<GridPosition>0</GridPosition><Values/></Field>");
  clsValue high;
  high.m_strValue = "High";
  high.m_dMin = 0.5;
  high.m_dMax = 1;
  EXPECT_EQ(high.GetNode(document).GetXml(), "<Value Min=\"0.5\" Max=\"1\">High</Value>");

  clsFields fields;
  auto values = std::make_shared<clsValues>();
  // Add returns a new record that points to the list passed in, not to the one in field. The value
  // added to that list afterwards is therefore counted through stored.
  const auto stored = fields.Add(field, values);
  values->Add(high);
  EXPECT_EQ(stored->m_colValues->Count(), 1) << "the stored field shares the list it was given";
  EXPECT_NE(stored.get(), &field);
}

}  // namespace
}  // namespace quel
