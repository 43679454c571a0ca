// The risk id format text: parsing, its error and what OK writes back.
#include <gtest/gtest.h>

#include <string>

#include "register/commands/risk_id_dialog.h"
#include "tests/register/commands/register_command_fixture.h"

namespace quel {
namespace {

// Checks the text form of the risk id settings, which is a prefix, a zero-padded number, a plus
// sign and an increment. Each case gives the register known settings, puts a text in the editor,
// parses it and presses OK, then compares the register's four members with the parsed format or
// the old settings. An accepted text is shown again in its normal form, while a refused one stays
// as typed.
struct RiskIdTextCase {
  const char* name;
  const char* text;
  bool parses;
  RiskIdFormat format;
  const char* shown;
};

// Shown as OLD04+3: number 4 padded to 2 digits, then increment 3.
const RiskIdFormat kRiskIdBefore{"OLD", 4, 2, 3};

class RiskIdFormatTest : public RegisterCommandTest, public ::testing::WithParamInterface<RiskIdTextCase> {};

TEST_P(RiskIdFormatTest, ParseThenOk) {
  const RiskIdTextCase& c = GetParam();
  auto dlg = OpenCommandRegister();
  dlg->m_strRiskIDPref = kRiskIdBefore.prefix;
  dlg->m_nRiskIDNum = kRiskIdBefore.number;
  dlg->m_nRiskIDNumLen = kRiskIdBefore.digits;
  dlg->m_nRiskIDInc = kRiskIdBefore.increment;
  CRiskRegisterRiskID editor(*dlg);
  editor.OnInitDialog();
  EXPECT_EQ(editor.m_strFormat, "OLD04+3");
  editor.m_strFormat = c.text;
  EXPECT_EQ(editor.ParseFormat(), c.parses);
  EXPECT_EQ(editor.m_strFormat, c.shown);
  // OK parses the text once more, which is why a refused text counts two messages below.
  editor.OnOK();
  // A refused text changes none of the four members, not even a prefix that could be read.
  const RiskIdFormat expected = c.parses ? c.format : kRiskIdBefore;
  EXPECT_EQ((RiskIdFormat{dlg->m_strRiskIDPref, dlg->m_nRiskIDNum, dlg->m_nRiskIDNumLen, dlg->m_nRiskIDInc}), expected);
  // A refused text shows edit error 27 each time it is parsed.
  const std::size_t errors = c.parses ? 0u : 2u;
  ASSERT_EQ(prompt_->Messages().size(), errors);
  if (errors > 0) {
    EXPECT_EQ(prompt_->Messages()[0].text, "The default task name is invalid.\n\ne.g. AB125+5");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RiskIdFormatTest,
    ::testing::Values(RiskIdTextCase{"LowerCasePrefix", "r007+2", true, {"R", 7, 3, 2}, "R007+2"},
                      RiskIdTextCase{"PrefixWithDash", "RISK-12+1", true, {"RISK-", 12, 2, 1}, "RISK-12+1"},
                      RiskIdTextCase{"NoDigits", "ABC+1", true, {"ABC", 0, 0, 1}, "ABC+1"},
                      RiskIdTextCase{"LastPlusCounts", "A+B12+3", true, {"A+B", 12, 2, 3}, "A+B12+3"},
                      RiskIdTextCase{"NineDigits", "X000000012+1", true, {"X", 12, 9, 1}, "X000000012+1"},
                      RiskIdTextCase{"NoPlus", "R001", false, {}, "R001"},
                      RiskIdTextCase{"ZeroIncrement", "R001+0", false, {}, "R001+0"},
                      RiskIdTextCase{"TextIncrement", "R001+x", false, {}, "R001+x"},
                      RiskIdTextCase{"TenDigits", "R0000000001+1", false, {}, "R0000000001+1"}),
    [](const ::testing::TestParamInfo<RiskIdTextCase>& param) { return std::string(param.param.name); });

TEST(RiskIdFormatTextTest, ALongerNumberIsNotCut) {
  // The digit count is a least width: 1234 with width 2 is written whole, while 7 with width 3
  // becomes 007.
  EXPECT_EQ(RiskIdFormatText({"X", 1234, 2, 1}), "X1234+1");
  EXPECT_EQ(RiskIdFormatText({"", 7, 3, 10}), "007+10");
}

}  // namespace
}  // namespace quel
