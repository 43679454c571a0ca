// Whole files of the XER writer compared byte for byte with hand-checked
// golden files.
#include <gtest/gtest.h>

#include "document/brenmo_doc.h"
#include "tests/exchange/xer/xer_export_test_support.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

const std::filesystem::path kGoldenData = SourceTreePath("tests/data/xer");

TEST_F(XerExportTest, AnEmptyPlanMatchesItsGoldenFileInEachVersion) {
  plan_->SetTitle("Site works.plan");
  for (const auto& [version, golden] : {std::pair{1, "empty_plan_v5.xer"}, {2, "empty_plan_v6.xer"}, {3, "empty_plan_v7.xer"}}) {
    const std::string written = ReadImportTestFile(Write(golden, version));
    EXPECT_EQ(written, ReadImportTestFile(kGoldenData / golden)) << golden;
  }
}

}  // namespace
}  // namespace quel
