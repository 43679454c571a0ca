/*
 * Checks three text helpers by exact result: placeholder filling, constraint type names and the
 * text form of variants. The first two depend on their arguments alone, while the third also reads
 * the locale's decimal symbol, which its test sets first and puts to a point again before the
 * dates.
 */
#include "modules/common/report_texts.h"

#include <gtest/gtest.h>

#include "companions/common/locale_values.h"

namespace quel {
namespace {

TEST(ReportTextsTest, PlaceholdersAreFilledOneValueEachInOrder) {
  struct Case {
    const char* text;
    std::vector<Variant> values;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"Resource %x, Amount Changed", {Variant::Text("Crane")}, "Resource Crane, Amount Changed"},
      {"Resource %x, Amount Changed", {Variant::Text("Crane"), Variant::Text("Labour")},
       "Resource Crane, Amount Changed"},
      {"Resource %x, Amount Changed", {}, "Resource %x, Amount Changed"},
      {"%x and %x", {Variant::Text("a%xb"), Variant::Text("c")}, "acb and %x"},
      {"Value Changed for Date (%x)", {Variant::I4(-12)}, "Value Changed for Date (-12)"},
      {"%X stays", {Variant::Text("no")}, "%X stays"},
      {"flag %x", {Variant::Bool(true)}, "flag True"},
  };
  // A value goes into the first %x of the text as it then stands, inserted text included: "a%xb"
  // gives "a%xb and %x", so "c" lands inside it and the last %x stays.
  for (const Case& c : cases) EXPECT_EQ(ReplacePlaceholders(c.text, c.values), c.result) << c.text;
}

TEST(ReportTextsTest, ConstraintTypesHaveTheirNamesAndOthersNone) {
  EXPECT_EQ(ConstraintTypeName(0), "None");
  EXPECT_EQ(ConstraintTypeName(3), "Start On Or After");
  EXPECT_EQ(ConstraintTypeName(9), "As Late As Possible");
  EXPECT_EQ(ConstraintTypeName(10), "");
  EXPECT_EQ(ConstraintTypeName(-1), "");
}

TEST(ReportTextsTest, ValuesTakeTheUsersGeneralForm) {
  SetLocaleValue(kLocaleDecimalSymbol, ",");
  EXPECT_EQ(LocaleValueText(Variant::R8(-1.5)), "-1,5");
  // The sum is 0.30000000000000004 as a double, so this fails if the text shows every stored
  // digit.
  EXPECT_EQ(LocaleValueText(Variant::R8(0.1 + 0.2)), "0,3");
  EXPECT_EQ(LocaleValueText(Variant::I4(42)), "42");
  EXPECT_EQ(LocaleValueText(Variant::Bool(false)), "False");
  EXPECT_EQ(LocaleValueText(Variant{}), "");
  SetLocaleValue(kLocaleDecimalSymbol, ".");
  // 1 Jan 2010 at midnight, and at 06:30.
  const std::string day = LocaleValueText(Variant::Date(40179.0));
  EXPECT_NE(day.find("2010"), std::string::npos);
  EXPECT_EQ(day.find(':'), std::string::npos);
  // 6.5 / 24 of a day is 06:30, added to the day's text after a space.
  EXPECT_EQ(LocaleValueText(Variant::Date(40179.0 + 6.5 / 24)), day + " 06:30:00");
  // A date without a day part is its time of day.
  EXPECT_EQ(LocaleValueText(Variant::Date(0.75)), "18:00:00");
}

}  // namespace
}  // namespace quel
