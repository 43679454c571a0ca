// What a network chart takes of a stored version-7 view block, read through
// the block reader into a real view of a plan window.
#include "views/pert/version7/pert_version7.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "platform/archive.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/version7/view_block7_loading.h"
#include "tests/views/common/version7/view_block7_writer.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_tab_view.h"
#include "views/common/version7/view_load7.h"
#include "views/pert/pert_settings.h"
#include "views/pert/view_pert.h"

namespace quel {
namespace {

namespace fs = std::filesystem;

// A full settings text (no custom bars) with the given tokens set.
std::string NetworkTokens(const std::vector<std::pair<int, std::string>>& set) {
  std::vector<std::string> tokens(158);
  tokens[0] = "0";
  for (const auto& [index, text] : set) tokens.at(static_cast<std::size_t>(index)) = text;
  std::string joined = tokens[0];
  for (std::size_t n = 1; n < tokens.size(); ++n) joined += "#" + tokens[n];
  return joined;
}

class PertVersion7Test : public ::testing::Test {
 protected:
  void SetUp() override {
    ViewFactory factory;
    RegisterPertView(factory);
    plan_ = context_.MakeNewPlan();
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), factory));
  }
  PertSettings Read(View7BlockSample sample, const std::string& options = {}) {
    sample.kind = 'p';
    const fs::path file = folder_.path() / ("network" + std::to_string(++files_) + ".pln");
    return dynamic_cast<CViewPERT&>(*LoadView7BlockFile(*plan_, file, WriteView7Block(sample), options)).Settings();
  }

  TempDir folder_;
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  int files_ = 0;
};

TEST_F(PertVersion7Test, WithoutTokensTheRecordGivesContentsColoursAndSpacing) {
  View7BlockSample sample;
  sample.pert[0] = 2;                  // contents kind
  sample.pert[5 + 1] = 7;              // box contents cell 2
  sample.pert[18 + 3] = 2;             // style 4's line style
  sample.pert[43 + 3] = 12;            // style 4's colour: red
  sample.pert[71] = 80;                // horizontal spacing
  sample.pert[82] = 9;                 // summary colour: blue
  const PertSettings settings = Read(sample);
  EXPECT_EQ(settings.contentsKind, 2);
  EXPECT_EQ(settings.customCells[1], 7);
  EXPECT_EQ(settings.styles[3].lineStyle, 2);
  EXPECT_EQ(settings.styles[3].colour, 0x0000FFu);
  EXPECT_EQ(settings.horizontalSpacing, 80);
  EXPECT_EQ(settings.summaryColour, 0xFF0000u);
}

TEST_F(PertVersion7Test, TheTokenGroupsOverrideTheRecordsContentsAndColours) {
  View7BlockSample sample;
  sample.pert[5 + 1] = 7;
  sample.pert[43 + 3] = 12;
  sample.pert[82] = 9;
  std::vector<std::pair<int, std::string>> tokens{{40, "1"}, {41, "33"}, {140, "4242"}};
  for (int style = 0; style < 25; ++style) tokens.push_back({60 + style, std::to_string(1000 + style)});
  sample.settings = NetworkTokens(tokens);
  const PertSettings settings = Read(sample);
  EXPECT_EQ(settings.customCells[1], 33);
  EXPECT_EQ(settings.styles[3].colour, 1003u);
  EXPECT_EQ(settings.summaryColour, 4242u);
}

// The Gantt chart's font numbers of the six task kinds (K+84 on) are the
// network's, with the Gantt chart styles' switch.
TEST_F(PertVersion7Test, TheBarFontNumbersGiveTheTaskKindsFontVariants) {
  View7BlockSample sample;
  sample.settings = NetworkTokens({{85, "1"}, {86, "3"}, {87, "7"}, {88, "0"}, {89, "2"}, {90, "4"}});
  const PertSettings taken = Read(sample);
  const std::uint8_t expected[] = {1, 3, 7, 0, 2, 4};
  for (std::size_t kind = 0; kind < 6; ++kind) EXPECT_EQ(taken.fonts[kind].style, expected[kind]) << kind;
  const PertSettings kept = Read(sample, "BARSTYLES=0");
  for (std::size_t kind = 0; kind < 6; ++kind) EXPECT_EQ(kept.fonts[kind].style, PertSettings().fonts[kind].style);
}

TEST_F(PertVersion7Test, TheLogicViewIsAlwaysTakenTheRestOnlyWithItsSwitch) {
  View7BlockSample sample;
  sample.pert[71] = 80;
  sample.settings = NetworkTokens({{18, "1"}, {19, "3"}, {24, "1"}});  // logic view, 3 levels back, track self
  const PertSettings settings = Read(sample, "PERT=0");
  EXPECT_TRUE(settings.logicView);
  EXPECT_EQ(settings.backwardRelationships, 3);
  EXPECT_TRUE(settings.trackLogicWithinItself);
  EXPECT_EQ(settings.horizontalSpacing, PertSettings().horizontalSpacing);
}

}  // namespace
}  // namespace quel
