// The point list file: its text, reading it back, and the questions about
// what it cannot understand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/prompt.h"
#include "document/task_edit/risk/distribution_grid_rows.h"
#include "document/task_edit/risk/risk_point_file.h"
#include "platform/grid/grid_cell_model.h"
#include "risk/risk.h"
#include "risk/texts/risk_text_forms.h"
#include "tests/support/scripted_prompt.h"

namespace quel {
namespace {

// Stands in for the user: it notes the line number of each question and gives the preset answer.
struct Asked {
  std::vector<int> lines;
  bool answer = true;
  // The returned function keeps a pointer to this object, so the object must outlive it. The
  // answer is read when the question is asked, not when the function is made.
  PointFileQuestion Question() {
    return [this](int line, const std::string& /*text*/) {
      lines.push_back(line);
      return answer;
    };
  }
};

TEST(PointFile, CumulativeLinesGiveTheRiskFunction) {
  Asked asked;
  const auto text = ParsePointFile("Quellarion - User defined profile\r\n0;0%\r\n5;40%\r\n10;100%\r\n",
                                   kRiskTypeCumulative, asked.Question());
  ASSERT_TRUE(text);
  // The first and last lines become the ends 0 and 10, and their 0% and 100% are left out of the
  // text. Only the point between them, 5 at 40%, appears in the lists.
  EXPECT_EQ(*text, "Cumulative(0;10;{5};{40%})");
  EXPECT_TRUE(asked.lines.empty());
}

TEST(PointFile, LastCharacterKeptWithoutAFinalLineEnd) {
  Asked asked;
  // The text stops right after "50", so a reader that cuts off a line end unseen would give 5.
  const auto text = ParsePointFile("Quellarion - User defined profile\n1;20\n3;50", kRiskTypeDiscrete, asked.Question());
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Discrete({1;3};{20;50})");
}

TEST(PointFile, TabsCountAsSeparators) {
  Asked asked;
  // The lines here end in a single carriage return, the third line ending accepted beside the pair
  // and the line feed.
  const auto text = ParsePointFile("Quellarion - User defined profile\r1\t20\r3\t50\r", kRiskTypeDiscrete, asked.Question());
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Discrete({1;3};{20;50})");
}

TEST(PointFile, MissingHeaderAsksAndReadsTheFirstLine) {
  Asked asked;
  const auto text = ParsePointFile("1;20\n3;50\n", kRiskTypeDiscrete, asked.Question());
  // Line -1 marks the question about the heading. After a yes the first line counts as data, so
  // the point 1;20 is not lost; after a no there is no text at all.
  EXPECT_EQ(asked.lines, std::vector<int>{-1});
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Discrete({1;3};{20;50})");
  asked.answer = false;
  EXPECT_FALSE(ParsePointFile("1;20\n", kRiskTypeDiscrete, asked.Question()));
}

TEST(PointFile, UnreadableLineAsksAndKeepsTheValue) {
  Asked asked;
  const auto text = ParsePointFile("Quellarion - User defined profile\n1;20\n5\n", kRiskTypeDiscrete, asked.Question());
  EXPECT_EQ(asked.lines, std::vector<int>{2});
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Discrete({1;5};{20;})");
  asked.answer = false;
  asked.lines.clear();
  // Too many fields on a line are asked about just like too few.
  EXPECT_FALSE(ParsePointFile("Quellarion - User defined profile\n1;2;3\n", kRiskTypeDiscrete, asked.Question()));
  EXPECT_EQ(asked.lines, std::vector<int>{1});
}

class PointFileOnDisk : public ::testing::Test {
 protected:
  // Removing a file that does not exist is no error, so this also suits the test that never writes
  // one.
  void TearDown() override { std::filesystem::remove(path); }
  // The test's name is part of the file name, so tests of this fixture do not share a file.
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("quel-points-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".csv");
  ScriptedPrompt prompt;
};

TEST_F(PointFileOnDisk, SavedCumulativeLoadsBackTheSamePoints) {
  CRisk saved(nullptr, kRiskKindAssignment, kRiskTypeTriangle);
  ASSERT_TRUE(SetFromText(saved, "Cumulative(0;10;{4;6};{30%;70%})", false));
  GridCellModel grid;
  // Saving works from the grid's rows and not from the risk, so the grid is filled first.
  FillDistributionGrid(saved, grid);
  ASSERT_TRUE(SavePointFile(grid, path.string(), prompt));
  // The file holds points but no distribution type, so the risk to load into must already be
  // cumulative.
  CRisk loaded(nullptr, kRiskKindAssignment, kRiskTypeCumulative);
  ASSERT_TRUE(LoadPointFile(loaded, path.string(), prompt));
  EXPECT_EQ(FormatDistribution(loaded), FormatDistribution(saved));
  EXPECT_TRUE(prompt.Shown().empty());
}

TEST_F(PointFileOnDisk, RefusedTextKeepsTheRisk) {
  {
    // Binary mode keeps the line ends exactly as written. The block closes the file, so its
    // contents are on disk before it is loaded.
    std::ofstream file(path, std::ios::binary);
    file << "Quellarion - User defined profile\r\n1;2\r\n";
  }
  CRisk risk(nullptr, kRiskKindAssignment, kRiskTypeTriangle);
  // The single point in the file does not make a General distribution, so loading fails, and the
  // risk must still hold this text afterwards.
  ASSERT_TRUE(SetFromText(risk, "General(0;10;{5};{2})", false));
  EXPECT_FALSE(LoadPointFile(risk, path.string(), prompt));
  EXPECT_EQ(FormatDistribution(risk), "General(0;10;{5};{2})");
}

TEST_F(PointFileOnDisk, MissingFileIsReported) {
  CRisk risk(nullptr, kRiskKindAssignment, kRiskTypeDiscrete);
  // The path itself was never created, so nothing can exist below it.
  EXPECT_FALSE(LoadPointFile(risk, (path / "none").string(), prompt));
  ASSERT_EQ(prompt.Shown().size(), 1u);
  EXPECT_NE(prompt.Shown()[0].text.find("could not be read"), std::string::npos);
}

}  // namespace
}  // namespace quel
