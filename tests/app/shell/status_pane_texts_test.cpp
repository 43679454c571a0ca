#include "app/shell/status_pane_texts.h"

#include <gtest/gtest.h>

#include "app/shell/program_folder_rules.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

TEST(StatusPaneTexts, PanesAreWidthsAndTextsOfTheStatusBar) {
  EXPECT_EQ(kStatusPaneWidths, (std::array<int, 5>{100, 130, 130, 450, 150}));
  EXPECT_EQ(PadStatusPaneText("12/05/2026"), "  12/05/2026  ");
  EXPECT_EQ(FilterPaneText("Critical"), "Filter: Critical");
  EXPECT_EQ(SortPaneText("ID"), "Sort: ID");
  const auto dollars = [](double value) { return "$" + std::to_string(static_cast<long long>(value)); };
  EXPECT_EQ(CostPaneText(1200.0, 300.0, dollars), "Actual: $1200   Remaining: $300   Total: $1500");
}

TEST(ProgramFolderRules, OpenSamplesNeedsTheSamplesFolder) {
  TempDir program;
  EXPECT_FALSE(CanOpenSamples(program.path()));
  std::filesystem::create_directory(program.path() / "Samples");
  EXPECT_TRUE(CanOpenSamples(program.path()));
  EXPECT_EQ(SamplesFolder(program.path()), program.path() / "Samples");
}

}  // namespace
}  // namespace quel
