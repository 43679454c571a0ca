// What a resource sheet takes of a stored version-7 view block, read
// through the block reader into a real view of a plan window.
#include "views/ressheet/res_sheet_version7.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "tests/document/document_test_context.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/version7/view_block7_loading.h"
#include "tests/views/common/version7/view_block7_writer.h"
#include "views/common/plan_workspaces.h"
#include "views/ressheet/res_sheet_settings.h"
#include "views/ressheet/view_res_sheet.h"

namespace quel {
namespace {

class ResSheetVersion7Test : public ::testing::Test {
 protected:
  void SetUp() override {
    plan_ = context_.MakeNewPlan();
    plan_->SetPlanViews(std::make_unique<PlanWorkspaces>(plan_.get(), EveryViewKind()));
  }
  const ResSheetSettings& Read(View7BlockSample sample, const std::string& options = {}) {
    sample.kind = 's';
    const std::filesystem::path file = folder_.path() / ("sheet" + std::to_string(++files_) + ".pln");
    return dynamic_cast<CViewResSheet&>(*LoadView7BlockFile(*plan_, file, WriteView7Block(sample), options)).Settings();
  }

  TempDir folder_;
  DocumentTestContext context_;
  std::unique_ptr<CBrenmoDoc> plan_;
  int files_ = 0;
};

TEST_F(ResSheetVersion7Test, TheSheetTakesItsColumnsDecimalsListAndTiers) {
  View7BlockSample sample;
  sample.sheetColumns = 3;
  sample.sheetDecimals = 4;
  // The plan's own resources, in the stored order.
  sample.sheetText = "_LABOR\t_COST";
  sample.timescale[5] = 3;   // tier 1's value
  sample.timescale[11] = 3;  // tier 1's colour: shifted 3, green (code 2)
  const ResSheetSettings& settings = Read(sample);
  EXPECT_EQ(settings.columnCount, 3);
  EXPECT_EQ(settings.columns[2].m_nWidth, 80);
  EXPECT_EQ(settings.decimalPlaces, 4);
  EXPECT_EQ(settings.displayList.rfind("_LABOR\t_COST", 0), 0u) << settings.displayList;
  EXPECT_EQ(settings.fixedAreaWidth, 150);
  EXPECT_EQ(settings.lines[0].style, 3);
  EXPECT_EQ(settings.lines[0].colour, 0x008000u);
}

// After the Gantt chart's six, the line kinds' font numbers: six in a full
// settings text, five in one of exactly 157 tokens.
TEST_F(ResSheetVersion7Test, TheBarFontNumbersAfterTheGanttsGiveTheLineKindsFontVariants) {
  struct SheetFontCase {
    std::size_t tokens;
    std::size_t given;
  };
  for (const SheetFontCase& c : {SheetFontCase{158, 6}, SheetFontCase{157, 5}}) {
    SCOPED_TRACE(c.tokens);
    std::vector<std::string> tokens(c.tokens);
    tokens[0] = "0";
    for (std::size_t kind = 0; kind < c.given; ++kind) tokens[91 + kind] = std::to_string(kind + 1);
    View7BlockSample sample;
    sample.settings = tokens[0];
    for (std::size_t n = 1; n < tokens.size(); ++n) sample.settings += "#" + tokens[n];
    const ResSheetSettings& settings = Read(sample);
    for (std::size_t kind = 0; kind < c.given; ++kind) EXPECT_EQ(settings.lineFonts[kind].variant, kind + 1) << kind;
    if (c.given < 6) {
      EXPECT_EQ(settings.lineFonts[5].variant, ResSheetSettings().lineFonts[5].variant);
    }
  }
}

TEST_F(ResSheetVersion7Test, WithTheGraphSwitchOffTheSheetKeepsItsOwnColumnsAndLines) {
  View7BlockSample sample;
  sample.sheetColumns = 3;
  sample.sheetDecimals = 4;
  const ResSheetSettings& settings = Read(sample, "GRAPH=0");
  const ResSheetSettings defaults;
  EXPECT_EQ(settings.columnCount, defaults.columnCount);
  EXPECT_EQ(settings.decimalPlaces, defaults.decimalPlaces);
  EXPECT_EQ(settings.showLines, defaults.showLines);
}

}  // namespace
}  // namespace quel
