/*
 * Checks that the style sheet flag on the import decides which of two workspace files lays out the
 * plan. The same small plan is read once with the flag off and once with it on, and the first
 * window title tells which workspace was used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/framework/import.h"
#include "exchange/xml/xml_plan_reader.h"
#include "platform/xml/xml_document_wrapper.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/framework/imported_plan_windows.h"

namespace quel {
namespace {

const std::string kPlanFile =
    "<?xml version='1.0' encoding='UTF-8'?><qlp:Plan xmlns:qlp=\"urn:quellarion:plan\" XmlFileVersion=\"2.1\" "
    "QuellarionVersion=\"8.7.0012\"></qlp:Plan>";

// Our own XML lays the plan out as a standard plan; another program's file
// read through a style sheet as that program's plans.
TEST(XmlPlanWorkspace, TheStyleSheetFlagChoosesTheWorkspace) {
  for (const bool styleSheet : {false, true}) {
    SCOPED_TRACE(styleSheet);
    // Built anew in each pass, so no window or file of the first pass can affect the second.
    ImportTestContext test;
    ImportedPlanWindows windows(test);
    // Both files exist in both passes, and each carries its own title, so the outcome depends on
    // the flag and not on which file is there.
    ASSERT_TRUE(windows.Write(windows.OthersFolder() / "Standard.wkspc", "Standard"));
    ASSERT_TRUE(windows.Write(windows.OthersFolder() / "MSP.wkspc", "MSP"));
    const auto plan = test.MakeNewPlan();
    ImportedPlanWindows::ShowIn(*plan);
    CImport run(test.Context(), *plan);
    const std::filesystem::path file = test.WriteFile("plan.plnx", kPlanFile);
    if (styleSheet) {
      CXmlDocumentWrapper document(&test.Context());
      ASSERT_TRUE(document.Load(file.string()));
      // Set before the sections are read, on a document loaded by hand.
      run.SetXmlStyleSheetImport(true);
      ASSERT_EQ(run.ReadXmlPlanSections(document), 1);
    } else {
      ASSERT_EQ(run.ReadXmlPlan(*plan, file), 1);
    }
    const std::vector<std::string> titles = ImportedPlanWindows::TitlesOf(*plan);
    // Stops here on an empty list, since front() needs at least one title.
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), styleSheet ? "MSP" : "Standard");
  }
}

}  // namespace
}  // namespace quel
