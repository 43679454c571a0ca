// The enterprise import asks the bridge for each calendar it needs once,
// however many activities name it, and never again for one the database
// does not have: the bridge's statement log shows every calendar query.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "document/brenmo_doc.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "model/plan_texts.h"
#include "tests/exchange/enterprise/enterprise_import_fixture.h"

namespace quel::enterprise {
namespace {

class EnterpriseCalendarRequestsTest : public testing::EnterpriseImportTest {
 protected:
  void SetUp() override {
    EnterpriseImportTest::SetUp();
    SetInterfaceVersion(root_.path() / "vantry", "7.0.1");
  }
  std::string BridgeStatements() const {
    std::ifstream in(root_.path() / "run" / "Quellarion" / "Log Files" / "QuellarionVantryStdout.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// Project 101 and seven of its activities name calendar 1; two activities
// each name 99, which the database does not have, and the "<No Calendar>"
// calendar 4: three calendars, each asked for once.
TEST_F(EnterpriseCalendarRequestsTest, AsksForEachCalendarOnce) {
  OpenTargetDatabase(database_.string())
      ->ExecuteScript("UPDATE TASK SET clndr_id = '99' WHERE task_id = '9';"
                      "UPDATE TASK SET clndr_id = '4' WHERE task_id = '6';");
  ScriptLogin();
  prompt_->ScriptText(kTextPromptOk, "101");
  CBrenmoDoc* plan = nullptr;
  {
    CVantryJImport importer(ImporterVersion::V6, ImportSetup());
    ASSERT_EQ(importer.Import(), 1);
    plan = importer.NewPlan();
  }  // the importer leaves its warnings in the plan as it ends
  int calendarQueries = 0;
  std::istringstream lines(BridgeStatements());
  for (std::string line; std::getline(lines, line);)
    if (line.find(" FROM CALENDAR ") != std::string::npos) ++calendarQueries;
  EXPECT_EQ(calendarQueries, 3);
  const std::string warnings = plan->GetPlanTexts().GetPlanData("ImportWarnings");
  ASSERT_NE(warnings.find("Calendar not found"), std::string::npos);
  EXPECT_EQ(warnings.find("Calendar not found"), warnings.rfind("Calendar not found")) << "told once";
}

}  // namespace
}  // namespace quel::enterprise
