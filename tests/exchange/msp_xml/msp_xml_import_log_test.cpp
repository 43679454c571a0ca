// The import log of a Project XML import: the plan keeps it, so File >
// Import Log... can show it, and it is shown at the end when the mappings'
// "show the import log" is on.
#include <gtest/gtest.h>

#include <string>

#include "exchange/msp_xml/msp_mapping_settings.h"
#include "model/plan_texts.h"
#include "tests/exchange/msp_xml/msp_xml_import_fixture.h"

namespace quel {
namespace {

class MspXmlImportLogTest : public MspXmlImportRun {
 protected:
  void ChooseShowImportLog(bool show) {
    MspMappingSettings settings = ReadMspMappingSettings(&test_.GetProfile());
    settings.showImportLog = show ? 1 : 0;
    WriteMspMappingSettings(test_.GetProfile(), settings);
  }
};

TEST_F(MspXmlImportLogTest, ThePlanKeepsTheLogAndShowsItWhenTheMappingsAsk) {
  for (const bool show : {false, true}) {
    ChooseShowImportLog(show);
    prompt_->ScriptChoice({0});
    ASSERT_NE(Import(WriteMspProjectXml(MakeSmallMspProject())), 0);
    const std::string log = Plan().GetPlanTexts().GetPlanData("XmlImportWarnings");
    EXPECT_NE(log.find("<ImportLog"), std::string::npos) << log;
    EXPECT_NE(log.find("Title=\"Import Log for Microsoft Project\""), std::string::npos) << log;
    EXPECT_NE(log.find("ItemsImported=\"6\""), std::string::npos) << log;
    EXPECT_EQ(test_.Host().importLogsShown.size(), show ? 1U : 0U) << show;
  }
}

}  // namespace
}  // namespace quel
