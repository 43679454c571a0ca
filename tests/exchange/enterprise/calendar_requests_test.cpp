// The enterprise import asks the bridge for each calendar it needs once,
// however many activities name it, and never again for one the database
// does not have: the bridge's statement log shows every calendar query.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/enterprise/load/vantry_configure.h"
#include "exchange/enterprise/load/vantry_installation.h"
#include "model/plan_texts.h"
#include "tests/exchange/enterprise/kept_import_fixture.h"

namespace quel::enterprise {
namespace {

class EnterpriseCalendarRequestsTest : public testing::EnterpriseKeptImportTest {
 protected:
  // The calendar answers of the last import, in the order they were asked for.
  std::vector<std::filesystem::path> CalendarAnswers() {
    std::vector<std::pair<int, std::filesystem::path>> numbered;
    for (const auto& entry : std::filesystem::directory_iterator(ImportSetup().folders.working)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("CAL") && name.ends_with(".xml")) numbered.emplace_back(std::atoi(name.c_str() + 3), entry.path());
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::filesystem::path> files;
    for (const auto& [number, file] : numbered) files.push_back(file);
    return files;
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

// The calendars the activities name are asked for as soon as their answer
// is read, before the tasks go in; a failed one still ends the import at
// the task that names it, with its own method.
TEST_F(EnterpriseCalendarRequestsTest, AFailedCalendarAskedAheadEndsTheImportAtTheTaskNamingIt) {
  Sql("UPDATE TASK SET clndr_id = '2' WHERE task_id = '5';");
  // The first import stores the settings; from the second on each import
  // names its working files alike.
  ASSERT_NE(Import("101"), nullptr);
  ASSERT_NE(Import("101"), nullptr);
  const std::vector<std::filesystem::path> asked = CalendarAnswers();
  ASSERT_GE(asked.size(), 2u) << "the project's calendar, then the activities' ones";
  const std::filesystem::path refused = asked[1];
  EXPECT_EQ(Import("101", ImporterVersion::V6, [&] { std::filesystem::create_directories(refused); }), nullptr);
  ASSERT_FALSE(host_.plans.empty());
  CBrenmoDoc& made = *host_.plans.back();
  const auto has = [&](const std::string& id) {
    for (int t = 0; t < made.GetTaskCount(); ++t)
      if (made.GetTask(t)->ID == id) return true;
    return false;
  };
  EXPECT_TRUE(has("M1")) << "the tasks before the one naming the calendar went in";
  EXPECT_FALSE(has("C1"));
  const std::string method = "Method CVantryJLink::GetCalendars(" + refused.string() + ") Failed";
  const auto shown = std::find_if(prompt_->shownMessages.begin(), prompt_->shownMessages.end(), [&](const std::string& m) {
    return m.find(method) != std::string::npos && m.find("Is a directory") != std::string::npos;
  });
  EXPECT_NE(shown, prompt_->shownMessages.end());
}

}  // namespace
}  // namespace quel::enterprise
