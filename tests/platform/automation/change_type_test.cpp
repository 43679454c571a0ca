#include "platform/automation/change_type.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quel {
namespace {

struct ChangeTypeCase {
  const char* name;
  Variant in;
  VarType to;
  HRESULT hr;
  Variant out;
};

Variant ByRefToFiveInChangeTypeTest() {
  static Variant five = Variant::I4(5);
  return Variant::ByRef(five);
}

class ChangeTypeTable : public ::testing::TestWithParam<ChangeTypeCase> {};

TEST_P(ChangeTypeTable, ConvertsAsThePlatformDoes) {
  const ChangeTypeCase& c = GetParam();
  Variant out = Variant::Text("unchanged");
  EXPECT_EQ(ChangeType(out, c.in, c.to), c.hr);
  if (Succeeded(c.hr)) {
    EXPECT_EQ(out.Type(), c.out.Type()) << VarTypeName(out.Type());
    EXPECT_TRUE(out == c.out) << VarTypeName(out.Type()) << " " << out.IntValue() << " " << out.RealValue() << " '"
                              << out.TextValue() << "'";
  } else {
    EXPECT_EQ(out.TextValue(), "unchanged") << "a failed conversion leaves the target alone";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeTypeTable,
    ::testing::Values(
        ChangeTypeCase{"R8_2_4_to_I4", Variant::R8(2.4), VT_I4, S_OK, Variant::I4(2)},
        ChangeTypeCase{"R8_1_5_half_even_up", Variant::R8(1.5), VT_I4, S_OK, Variant::I4(2)},
        ChangeTypeCase{"R8_2_5_half_even_down", Variant::R8(2.5), VT_I4, S_OK, Variant::I4(2)},
        ChangeTypeCase{"R8_minus_2_5", Variant::R8(-2.5), VT_I4, S_OK, Variant::I4(-2)},
        ChangeTypeCase{"R8_minus_3_5", Variant::R8(-3.5), VT_I4, S_OK, Variant::I4(-4)},
        ChangeTypeCase{"CY_2_5_half_even", Variant::Currency(25000), VT_I4, S_OK, Variant::I4(2)},
        ChangeTypeCase{"CY_3_5_half_even", Variant::Currency(35000), VT_I4, S_OK, Variant::I4(4)},
        ChangeTypeCase{"R8_too_large_for_I4", Variant::R8(3e9), VT_I4, DISP_E_OVERFLOW, {}},
        ChangeTypeCase{"I4_too_large_for_I2", Variant::I4(40000), VT_I2, DISP_E_OVERFLOW, {}},
        ChangeTypeCase{"text_5_to_I4", Variant::Text("5"), VT_I4, S_OK, Variant::I4(5)},
        ChangeTypeCase{"text_with_blanks", Variant::Text(" 7 "), VT_I4, S_OK, Variant::I4(7)},
        ChangeTypeCase{"text_point_decimal", Variant::Text("2.5"), VT_R8, S_OK, Variant::R8(2.5)},
        ChangeTypeCase{"text_comma_is_no_decimal", Variant::Text("2,5"), VT_R8, DISP_E_TYPEMISMATCH, {}},
        ChangeTypeCase{"text_x_to_I4", Variant::Text("x"), VT_I4, DISP_E_TYPEMISMATCH, {}},
        ChangeTypeCase{"empty_text_to_I4", Variant::Text(""), VT_I4, DISP_E_TYPEMISMATCH, {}},
        ChangeTypeCase{"R8_to_text_point", Variant::R8(1234.5), VT_BSTR, S_OK, Variant::Text("1234.5")},
        ChangeTypeCase{"R8_to_text_15_digits", Variant::R8(0.1 + 0.2), VT_BSTR, S_OK, Variant::Text("0.3")},
        ChangeTypeCase{"CY_to_text", Variant::Currency(-12500), VT_BSTR, S_OK, Variant::Text("-1.25")},
        ChangeTypeCase{"bool_to_text", Variant::Bool(true), VT_BSTR, S_OK, Variant::Text("True")},
        ChangeTypeCase{"text_false_to_bool", Variant::Text("false"), VT_BOOL, S_OK, Variant::Bool(false)},
        ChangeTypeCase{"number_to_bool", Variant::I4(2), VT_BOOL, S_OK, Variant::Bool(true)},
        ChangeTypeCase{"bool_to_I4", Variant::Bool(true), VT_I4, S_OK, Variant::I4(-1)},
        ChangeTypeCase{"empty_to_I4", Variant(), VT_I4, S_OK, Variant::I4(0)},
        ChangeTypeCase{"empty_to_text", Variant(), VT_BSTR, S_OK, Variant::Text("")},
        ChangeTypeCase{"null_to_I4", Variant::Null(), VT_I4, DISP_E_TYPEMISMATCH, {}},
        ChangeTypeCase{"date_to_text", Variant::Date(45000.5), VT_BSTR, S_OK, Variant::Text("2023-03-15 12:00:00")},
        ChangeTypeCase{"text_to_date", Variant::Text("2023-03-15"), VT_DATE, S_OK, Variant::Date(45000.0)},
        ChangeTypeCase{"bad_date_text", Variant::Text("2023-13-40"), VT_DATE, DISP_E_TYPEMISMATCH, {}},
        ChangeTypeCase{"by_ref_source", ByRefToFiveInChangeTypeTest(), VT_BSTR, S_OK, Variant::Text("5")},
        ChangeTypeCase{"error_to_I4", Variant::Error(DISP_E_PARAMNOTFOUND), VT_I4, DISP_E_TYPEMISMATCH, {}},
        ChangeTypeCase{"empty_to_object", Variant(), VT_DISPATCH, S_OK, Variant::Object(nullptr)},
        ChangeTypeCase{"text_to_object", Variant::Text("a"), VT_DISPATCH, DISP_E_TYPEMISMATCH, {}},
        ChangeTypeCase{"R8_to_CY", Variant::R8(1.23456), VT_CY, S_OK, Variant::Currency(12346)}),
    [](const ::testing::TestParamInfo<ChangeTypeCase>& param) { return std::string(param.param.name); });

TEST(AnsiRoundTripKey, KeepsWesternTextAndMarksWhatTheCodePageLacks) {
  EXPECT_EQ(AnsiRoundTripKey("Grüße €"), "Grüße €");
  EXPECT_EQ(AnsiRoundTripKey("A\xCE\xB1"), "A?");  // Greek alpha
  EXPECT_EQ(AnsiRoundTripKey(std::string("S12.5\t\x7F\0z", 10)), std::string("S12.5\t\x7F\0z", 10));
  EXPECT_EQ(AnsiRoundTripKey("S1\xE2\x82\xAC\xCE\xB1"), "S1\xE2\x82\xAC?");  // euro kept, alpha lost
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(0.5), 0.0);
  EXPECT_EQ(RoundHalfEven(1.5), 2.0);
  EXPECT_EQ(RoundHalfEven(2.5000001), 3.0);
  EXPECT_EQ(RoundHalfEven(-0.5), 0.0);
}

}  // namespace
}  // namespace quel
