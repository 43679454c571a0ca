// The cost panel's profile file: the risk function a file gives, what is
// written, the round trip through a file, and files and lines it cannot use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/resources/cost_profile_file.h"
#include "document/resources/resource_grid_texts.h"
#include "model/dates/plan_number_format.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/document/resources/resource_dialog_test_plan.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// R1 holds R2 with a cost distribution, set to the text each test gives.
class CostProfileFileTest : public ::testing::Test, public ResourceDialogPlan {
 protected:
  // Order matters here. The entry is created with the constant code, AddQuickResourceRisk then
  // gives entry 0 its distribution, and the Code read afterwards is what GetRisk takes to find
  // that distribution.
  CostProfileFileTest() {
    plan->AddSubResource(Index("R1"), Index("R2"), 10.0, kSubResourceConstant);
    plan->AddQuickResourceRisk(Index("R1"), 0);
    risk = plan->GetRisk(Resource("R1").SubResources[0].Code);
  }
  // ASSERT_TRUE ends this helper, not the test that called it. A refused text is therefore
  // recorded as a failure while the test body runs on with the previous distribution.
  void SetRisk(const std::string& text) { ASSERT_TRUE(SetFromText(*risk, text, false)) << text; }
  // Converts the content without touching the disk. The callback stands in for the user: it notes
  // a question as "line:text", for example "2:€5;10", and gives the same answer to all of them. An
  // empty optional means the conversion was given up.
  std::optional<std::string> Built(const std::string& content, std::vector<std::string>* asked = nullptr,
                                   bool answer = true) {
    return CostProfileDistributionText(content, *risk, [&](int line, const std::string& text) {
      if (asked != nullptr) asked->push_back(std::to_string(line) + ":" + text);
      return answer;
    });
  }
  // Binary mode keeps the \r\n and \n of the test text as given. The stream is a temporary, so it
  // is flushed and closed at the end of the statement, before the path is handed to the loader.
  std::filesystem::path Write(const std::string& name, const std::string& content) {
    const std::filesystem::path path = folder.path() / name;
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  // Read in binary as well, so that the expected texts can spell out \r\n byte for byte.
  static std::string ReadBack(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // back() on an empty list is undefined, hence the check. An empty result means that nothing has
  // been shown yet.
  std::string LastShown() { return context.Prompt().Shown().empty() ? "" : context.Prompt().Shown().back().text; }

  TempDir folder;
  // Borrowed from the plan; the fixture does not delete it.
  CRisk* risk = nullptr;
};

// The first and last points have weight 0 and become the minimum and maximum of a General risk,
// leaving 5,10 and 8,30 as its inner points.
constexpr const char* kGeneralProfileLines = "Quellarion - User defined profile\r\n0,0\r\n5,10\r\n8,30\r\n12,0\r\n";

// The risk is General beforehand because its present shape decides how the lines are read; its old
// numbers 0, 1, 0.5 and 10 do not survive into the text.
TEST_F(CostProfileFileTest, FourGeneralLinesGiveMinimumMaximumAndTheTwoPointsBetween) {
  SetRisk("General(0;1;{0.5};{10})");
  const auto text = Built(kGeneralProfileLines);
  ASSERT_TRUE(text);
  // The points stay apart in the risk function's own list separator.
  EXPECT_EQ(*text, "General(0;12;{5;8};{10;30})");
  // Setting the text back shows that the risk accepts what was built. The minimum 0 and maximum 12
  // are kept outside m_lstPoints, so four lines leave two points there.
  ASSERT_TRUE(SetFromText(*risk, *text, false));
  ASSERT_EQ(risk->m_lstPoints.size(), 2u);
  EXPECT_EQ(risk->m_lstPoints[0], (CRiskPoints{5, 10}));
  EXPECT_EQ(risk->m_lstPoints[1], (CRiskPoints{8, 30}));
  EXPECT_EQ(FormatDistribution(*risk), "General(0;12;{5;8};{10;30})");
}

// A Discrete shape has no separate ends, so the first and last lines stay in the lists: three
// lines give three values and three weights.
TEST_F(CostProfileFileTest, ADiscreteRiskTakesEveryLineAsAPoint) {
  SetRisk("Discrete({1;2};{50;50})");
  const auto text = Built("Quellarion - User defined profile\r\n1,20\r\n2,30\r\n3,50\r\n");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Discrete({1;2;3};{20;30;50})");
}

struct ProfileLayoutCase {
  const char* name;
  const char* content;
};

// WithParamInterface adds GetParam without a second ::testing::Test base, which the fixture
// already brings in.
class CostProfileLayoutTest : public CostProfileFileTest, public ::testing::WithParamInterface<ProfileLayoutCase> {};

// The contents hold the same four points as kGeneralProfileLines, so the result must be the same
// text. The empty list of questions shows that the header was recognised and that trailing empty
// lines do not count as malformed.
TEST_P(CostProfileLayoutTest, LoadsLikeTheCommaFile) {
  SetRisk("General(0;1;{0.5};{10})");
  std::vector<std::string> asked;
  const auto text = Built(GetParam().content, &asked);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "General(0;12;{5;8};{10;30})");
  EXPECT_TRUE(asked.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, CostProfileLayoutTest,
    ::testing::Values(
        ProfileLayoutCase{"Tabs", "Quellarion - User defined profile\r\n0\t0\r\n5\t10\r\n8\t30\r\n12\t0\r\n"},
        ProfileLayoutCase{"NoLastLineBreak", "Quellarion - User defined profile\r\n0,0\r\n5,10\r\n8,30\r\n12,0"},
        ProfileLayoutCase{"LoneCarriageReturns", "Quellarion - User defined profile\r0,0\r5,10\r8,30\r12,0\r"},
        ProfileLayoutCase{"LineFeedsAndTrailingEmptyLines", "Quellarion - User defined profile\n0,0\n5,10\n8,30\n12,0\n\n\n"}),
    [](const ::testing::TestParamInfo<ProfileLayoutCase>& caseInfo) { return std::string(caseInfo.param.name); });

struct ProfileRoundTripCase {
  const char* name;
  const char* risk;
};

class CostProfileRoundTripTest : public CostProfileFileTest,
                                 public ::testing::WithParamInterface<ProfileRoundTripCase> {};

// Saving writes the ends of a General or Cumulative risk as lines of their own, and loading has to
// take them off again. Otherwise the reloaded list would hold two points too many.
TEST_P(CostProfileRoundTripTest, SaveThenLoadGivesTheSamePoints) {
  SetRisk(GetParam().risk);
  const std::string before = FormatDistribution(*risk);
  const std::vector<CRiskPoints> points = risk->m_lstPoints;
  const std::filesystem::path path = folder.path() / "profile.csv";
  ASSERT_TRUE(SaveCostProfile(*risk, path, context.Context()));
  // Emptied so that the comparison below rests on what the file supplies and not on points left in
  // the risk.
  risk->m_lstPoints.clear();
  ASSERT_TRUE(LoadCostProfile(*risk, path, context.Context()));
  EXPECT_EQ(risk->m_lstPoints, points);
  EXPECT_EQ(FormatDistribution(*risk), before);
}

// The shapes differ in their ends: General and Cumulative have a minimum and a maximum beside
// their points, Discrete has points alone. The fractions 9.5 and 2.25 have exact binary forms, so
// comparing the reloaded values for equality is sound.
INSTANTIATE_TEST_SUITE_P(Shapes, CostProfileRoundTripTest,
                         ::testing::Values(ProfileRoundTripCase{"General", "General(0;12;{5;8};{10;30})"},
                                           ProfileRoundTripCase{"Cumulative", "Cumulative(2;20;{5;9.5};{25%;70%})"},
                                           ProfileRoundTripCase{"Discrete", "Discrete({1;2.25;3};{20;30;50})"}),
                         [](const ::testing::TestParamInfo<ProfileRoundTripCase>& caseInfo) {
                           return std::string(caseInfo.param.name);
                         });

// With grouping, 25000 would be written as 25,000 and its comma would split the number into two
// fields. The same applies to 12345.5.
TEST_F(CostProfileFileTest, PointsAreWrittenAsPlainNumbersWithoutGrouping) {
  SetRisk("General(0;25000;{12345.5};{40})");
  const std::filesystem::path path = folder.path() / "big.csv";
  ASSERT_TRUE(SaveCostProfile(*risk, path, context.Context()));
  EXPECT_EQ(ReadBack(path), "Quellarion - User defined profile\r\n0,0\r\n12345.5,40\r\n25000,0\r\n");
  // Other values are set first, so that finding 12345.5 afterwards proves the load replaced them.
  SetRisk("General(0;1;{0.5};{10})");
  ASSERT_TRUE(LoadCostProfile(*risk, path, context.Context()));
  ASSERT_EQ(risk->m_lstPoints.size(), 1u);
  EXPECT_EQ(risk->m_lstPoints[0], (CRiskPoints{12345.5, 40}));
}

TEST_F(CostProfileFileTest, APlanWithADecimalCommaStillWritesAndReadsPlainNumbers) {
  PlanNumberFormat& numbers = plan->GetNumberFormat();
  // The symbols must be set before SetRisk, because the text is parsed with them: {1234,5} is one
  // value, 1234.5, and not two. The ASSERT after it confirms this before the file is tested.
  numbers.SetDecimalSymbol(",");
  numbers.SetThousandsSeparator(".");
  numbers.SetRegional(true);
  SetRisk("General(0;2500;{1234,5};{40,5})");
  ASSERT_EQ(risk->m_lstPoints[0], (CRiskPoints{1234.5, 40.5}));
  const std::filesystem::path path = folder.path() / "comma.csv";
  ASSERT_TRUE(SaveCostProfile(*risk, path, context.Context()));
  // Written with the plan's decimal comma, the middle line would be 1234,5,40,5 and fall into four
  // fields. The file therefore uses the point whatever the plan's format is.
  EXPECT_EQ(ReadBack(path), "Quellarion - User defined profile\r\n0,0\r\n1234.5,40.5\r\n2500,0\r\n");
  risk->m_lstPoints.clear();
  ASSERT_TRUE(LoadCostProfile(*risk, path, context.Context()));
  ASSERT_EQ(risk->m_lstPoints.size(), 1u);
  EXPECT_EQ(risk->m_lstPoints[0], (CRiskPoints{1234.5, 40.5}));
}

// 1e70 is a 1 with 70 zeros, so 71 digits without an exponent. The double nearest to it is not an
// exact power of ten, which is why the test checks the leading digits and the length instead of
// the whole text.
TEST_F(CostProfileFileTest, AHugeValueIsWrittenInFull) {
  EXPECT_EQ(PlainDecimal(1e70).substr(0, 2), "10");
  EXPECT_EQ(PlainDecimal(1e70).size(), 71u);
  EXPECT_EQ(PlainDecimal(-2.5), "-2.5");
}

TEST_F(CostProfileFileTest, WithoutTheHeaderTheUserIsAskedAndNoLeavesTheRisk) {
  SetRisk("General(0;12;{5;8};{10;30})");
  const std::string before = FormatDistribution(*risk);
  const auto path = Write("bare.csv", "0,0\r\n4,10\r\n9,0\r\n");
  // Answers are scripted before the call that asks for them.
  context.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(LoadCostProfile(*risk, path, context.Context()));
  EXPECT_EQ(LastShown(), "Varendel Risk Analysis did not find the expected header.\n\nContinue to load the values anyway?");
  EXPECT_EQ(FormatDistribution(*risk), before);
  context.Prompt().Script(PromptResult::Yes);
  EXPECT_TRUE(LoadCostProfile(*risk, path, context.Context()));
  // The first line counts as a point when there is no header: 0,0 gives the minimum 0. Had it been
  // skipped as a header, the minimum would be 4.
  EXPECT_EQ(FormatDistribution(*risk), "General(0;9;{4};{10})");
}

TEST_F(CostProfileFileTest, AMalformedLineIsNamedByItsPositionFromTheHeader) {
  SetRisk("General(0;12;{5;8};{10;30})");
  const std::string before = FormatDistribution(*risk);
  std::vector<std::string> asked;
  EXPECT_FALSE(Built("Quellarion - User defined profile\r\n0,0\r\n€5;10\r\n12,0,7\r\n", &asked, false));
  ASSERT_EQ(asked, std::vector<std::string>{"2:€5;10"});
  asked.clear();
  // Answering yes goes on to the next malformed line and still yields a text at the end.
  EXPECT_TRUE(Built("Quellarion - User defined profile\r\n0,0\r\n€5;10\r\n12,0,7\r\n", &asked, true));
  EXPECT_EQ(asked, (std::vector<std::string>{"2:€5;10", "3:12,0,7"}));

  const auto path = Write("odd.csv", "Quellarion - User defined profile\r\n0,0\r\n€5;10\r\n12,0\r\n");
  context.Prompt().Script(PromptResult::No);
  EXPECT_FALSE(LoadCostProfile(*risk, path, context.Context()));
  // The file is UTF-8: the line is quoted as it was written.
  EXPECT_EQ(LastShown(), "Varendel Risk Analysis could not understand line 2: €5;10\n\nContinue anyway?");
  EXPECT_EQ(FormatDistribution(*risk), before);
}

// The header and the line are readable here, but one point cannot give a General risk both of its
// ends. The refusal comes when the text is set on the risk, and the old distribution has to
// outlast that attempt.
TEST_F(CostProfileFileTest, ATextTheRiskRefusesSaysUnknownErrorAndKeepsTheRisk) {
  SetRisk("General(0;12;{5;8};{10;30})");
  const std::string before = FormatDistribution(*risk);
  const auto path = Write("one.csv", "Quellarion - User defined profile\r\n5,10\r\n");
  EXPECT_FALSE(LoadCostProfile(*risk, path, context.Context()));
  EXPECT_EQ(LastShown(), "Unknown error!");
  EXPECT_EQ(FormatDistribution(*risk), before);
}

TEST_F(CostProfileFileTest, AFileThatCannotBeOpenedShowsItsErrorAndChangesNothing) {
  SetRisk("General(0;12;{5;8};{10;30})");
  const std::string before = FormatDistribution(*risk);
  EXPECT_FALSE(LoadCostProfile(*risk, folder.path() / "missing.csv", context.Context()));
  // Searched for as a part, since the message may hold more than these words, such as the folder
  // in front of the name.
  EXPECT_NE(LastShown().find("missing.csv could not be read"), std::string::npos) << LastShown();
  EXPECT_EQ(FormatDistribution(*risk), before);
  // The parent folder does not exist, so opening for writing fails without relying on file
  // permissions. The last check shows that saving does not create the folder either.
  const std::filesystem::path blocked = folder.path() / "no such folder" / "p.csv";
  EXPECT_FALSE(SaveCostProfile(*risk, blocked, context.Context()));
  EXPECT_NE(LastShown().find("could not be written"), std::string::npos) << LastShown();
  EXPECT_FALSE(std::filesystem::exists(blocked));
}

}  // namespace
}  // namespace quel
