/*
 * Checks the value conversions of the database import by themselves, then runs whole imports on
 * small SQLite databases built from SQL text. An import test sets its profile values and scripted
 * prompt answers first, calls Import(), and then looks at the result (1 for success, 0 for
 * failure), the prompts shown, the warnings logged and the plan made. The last test puts its own
 * progress window in place, which records the texts shown and cancels at a chosen one.
 */
#include "exchange/msproject/dbimport/msp_database_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "exchange/framework/import.h"
#include "exchange/msp_xml/msp_import_mappings.h"
#include "exchange/msproject/dbimport/msp_db_conversions.h"
#include "exchange/string_ids.h"
#include "model/dates/plan_number_format.h"
#include "platform/widgets/progress_window.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/msproject/database/msp_import_run.h"
#include "tests/exchange/msproject/database/sqlite_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

TEST(MspDatabaseConversions, DurationsWeekDaysAndTimeStamps) {
  struct Case {
    long tenths;
    int minutesPerDay, perDay;
    bool elapsed;
    int expected;
  };
  // At one sub-unit a day the unit is the project's working day, otherwise it is 1440 minutes
  // divided by the sub-units. So 4800 tenths, 480 minutes, give 1 day, 8 hours or 32 quarter
  // hours. Halves round up: 2400 is half a day and gives 1, 2300 gives 0. An elapsed day counts
  // 1440 minutes, and a day length of 0 gives 0 instead of a division by zero.
  for (const Case& c : {Case{4800, 480, 1, false, 1}, Case{4800, 480, 24, false, 8}, Case{4800, 480, 96, false, 32},
                        Case{2300, 480, 1, false, 0}, Case{2400, 480, 1, false, 1}, Case{7200, 480, 1, false, 2},
                        Case{14400, 480, 1, true, 1}, Case{4800, 0, 1, false, 0}})
    EXPECT_EQ(ConvertMSPDuration(c.tenths, c.minutesPerDay, c.perDay, c.elapsed), c.expected) << c.tenths << "/" << c.perDay;
  // The text form keeps the fraction that the conversion above rounds away: 7200 tenths are 720
  // minutes, shown as 1.50 days where ConvertMSPDuration gives 2.
  EXPECT_EQ(FormatMSPDuration(7200, 480, 1), "1.50 days");
  EXPECT_EQ(FormatMSPDuration(7200, 480, 24), "12.00 hours");
  EXPECT_EQ(FormatMSPDuration(7200, 480, 96), "720 mins");
  // Stored days run from 1 for Sunday to 7 for Saturday, plan days from 0 for Monday to 6 for
  // Sunday. Values outside 1 to 7 fall back to 0.
  for (const auto& [stored, day] : std::vector<std::pair<int, int>>{{1, 6}, {2, 0}, {7, 5}, {0, 0}, {9, 0}})
    EXPECT_EQ(ConvertWeekDay(stored), day) << stored;
  EXPECT_EQ(FormatServerTimestamp("200605181430"), "18/05/06 14:30");
  // Month 13 is refused, and so is the next text, which stops after the hour. Both give an empty
  // result, not a partly filled one.
  EXPECT_FALSE(FormatServerTimestamp("200613181430"));
  EXPECT_FALSE(FormatServerTimestamp("2006051814"));
  // The two numberings run in opposite directions, so the plan's kind is 3 minus the stored type.
  for (const auto& [stored, kind] : std::vector<std::pair<int, int>>{{0, 3}, {1, 2}, {2, 1}, {3, 0}}) {
    int converted = -1;
    EXPECT_TRUE(ConvertLinkType(stored, converted));
    EXPECT_EQ(converted, kind) << stored;
  }
  // A refused type must leave the caller's variable as it was, so the 7 has to survive both calls.
  int untouched = 7;
  EXPECT_FALSE(ConvertLinkType(4, untouched));
  EXPECT_FALSE(ConvertLinkType(-1, untouched));
  EXPECT_EQ(untouched, 7);
}

// A project's slot is its number minus 1, and numbers without a project leave an empty name. The
// position in the list thus leads back to the project number.
TEST(MspProjectSlots, OneSlotPerProjectNumberGrowingOnly) {
  EXPECT_EQ(MspProjectSlots({{1, "A"}}), (std::vector<std::string>{"A"}));
  EXPECT_EQ(MspProjectSlots({{2, "B"}}), (std::vector<std::string>{"", "B"}));
  EXPECT_EQ(MspProjectSlots({{1, "A"}, {3, "C"}}), (std::vector<std::string>{"A", "", "C"}));
  EXPECT_EQ(MspProjectSlots({{3, "C"}, {1, "A"}}), (std::vector<std::string>{"A", "", "C"})) << "a smaller id later";
  // Numbers below 1 have no slot, and a huge one is dropped because it would ask for a list of
  // that length.
  EXPECT_TRUE(MspProjectSlots({{0, "zero"}, {-4, "minus"}, {2000000000, "huge"}}).empty());
}

// The %s stands for a calendar name, so callers pass the text through WithPlanCalendarName()
// first. Calendar 3 is no base calendar and calendar 4 belongs to project 2; the import must leave
// out both.
constexpr std::string_view kOneProjectSql = R"(
CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT, PROJ_INFO_START_DATE DATETIME,
  PROJ_OPT_MINUTES_PER_DAY INTEGER, PROJ_OPT_CURRENCY_POSITION INTEGER, PROJ_OPT_CURRENCY_SYMBOL TEXT,
  PROJ_OPT_WEEK_START_DAY INTEGER, PROJ_PROP_AUTHOR TEXT, PROJ_PROP_COMPANY TEXT, PROJ_INFO_CAL_NAME TEXT,
  PROJ_OPT_CRITICAL_SLACK_LIMIT INTEGER);
INSERT INTO MSP_PROJECTS VALUES (1, 'Harbour wall', 45292.0, 480, 3, 'EUR', 0, 'Ann', 'Docks Ltd', 'Night', 2);
CREATE TABLE MSP_CALENDARS (PROJ_ID INTEGER, CAL_UID INTEGER, CAL_NAME TEXT, CAL_IS_BASE_CAL BIT);
INSERT INTO MSP_CALENDARS VALUES (1, 1, '%s', -1);
INSERT INTO MSP_CALENDARS VALUES (1, 2, 'Night', -1);
INSERT INTO MSP_CALENDARS VALUES (1, 3, 'Ann', 0);
INSERT INTO MSP_CALENDARS VALUES (2, 4, 'Other project', -1);
)";

TEST_F(MspDatabaseImportRun, OneProjectGivesItsHeaderAndBaseCalendarsWithoutAChoice) {
  test_.GetProfile().WriteProfileInt(kMspMappingsSection, "LastPlanningUnit", 24);
  ASSERT_EQ(Import(Database(WithPlanCalendarName(kOneProjectSql))), 1);
  // Other choices may be asked during the import; only the project choice is ruled out.
  for (const ChoicePromptRequest& request : prompt_->Choices())
    EXPECT_NE(request.dialogId, kMspProjectChoiceDialogId) << "one project 1: no choice";
  EXPECT_TRUE(Warned(LoadResString(kStrImportSuccessful)));
  EXPECT_EQ(progressTitle_, "Reading MS Project data");
  EXPECT_TRUE(std::filesystem::exists(CImport::GetLogFolder() / "QuellarionMSPWarnings.txt"));
  CBrenmoDoc& plan = *test_.Host().plans.back();
  EXPECT_EQ(plan.PlanInfo().Planner, "Ann");
  EXPECT_EQ(plan.PlanInfo().Company, "Docks Ltd");
  // Stored position 3 becomes two settings: a space in front of the symbol and position 1.
  EXPECT_EQ(plan.GetNumberFormat().Settings().currencySymbol, " EUR");
  EXPECT_EQ(plan.GetNumberFormat().Settings().currencyPosition, 1);
  // The stored week start 0 is Sunday, which is day 6 in a plan that counts from Monday.
  EXPECT_EQ(plan.Settings().display.m_nWeekDay, 6) << "Sunday";
  EXPECT_EQ(plan.Settings().options.CriticalFloat, 2);
  EXPECT_EQ(plan.GetSubUnitsPerDay(), 24);
  const std::vector<std::string> names = plan.GetCalendarNames();
  // The first calendar's name is already taken in the new plan, so the imported one gets the
  // suffix; "Night" clashes with nothing and keeps its name.
  EXPECT_NE(std::find(names.begin(), names.end(), firstCalendar_ + "_MSP"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "Night"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "Ann"), names.end()) << "not a base calendar";
  EXPECT_EQ(std::find(names.begin(), names.end(), "Other project"), names.end()) << "another project's";
}

TEST_F(MspDatabaseImportRun, SeveralProjectsAskWhichAndReadTheChosenOne) {
  // The answer is an index from 0 into the options, so 2 picks "Bridge", project number 3. The
  // empty option at index 1 is the gap left by number 2.
  prompt_->ScriptChoice({2});
  ASSERT_EQ(Import(Database(kTwoProjectsSql)), 1);
  ASSERT_FALSE(prompt_->Choices().empty());
  const ChoicePromptRequest& choice = prompt_->Choices().front();
  EXPECT_EQ(choice.dialogId, kMspProjectChoiceDialogId);
  ASSERT_EQ(choice.groups.size(), 1u);
  EXPECT_EQ(choice.groups[0].options, (std::vector<std::string>{"Tunnel", "", "Bridge"}));
  const std::vector<std::string> names = test_.Host().plans.back()->GetCalendarNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Night"), 0) << "project 1's calendar";
}

TEST_F(MspDatabaseImportRun, CancelledMappingsFailWithoutABox) {
  prompt_->ScriptCancel();
  EXPECT_EQ(Import(Database(WithPlanCalendarName(kOneProjectSql))), 0);
  // A cancel is the user's own act, so no message box appears, but the failure is still logged.
  EXPECT_TRUE(prompt_->Messages().empty());
  EXPECT_TRUE(Warned(LoadResString(kStrMspImportFailed)));
}

TEST_F(MspDatabaseImportRun, ADatabaseWithoutProjectsIsRefusedWithTheProject2000Message) {
  EXPECT_EQ(Import(Database("CREATE TABLE MSP_TASKS (TASK_UID INTEGER);")), 0);
  ASSERT_FALSE(prompt_->Messages().empty());
  EXPECT_EQ(prompt_->Messages().front().text, LoadResString(kStrMspNotProject2000));
  EXPECT_TRUE(Warned(LoadResString(kStrMspImportFailed)));
}

TEST_F(MspDatabaseImportRun, AFileThatIsNoDatabaseShowsTheErrorBox) {
  const std::filesystem::path file = test_.WriteFile("notes.mpd", "just some text");
  EXPECT_EQ(Import(file), 0);
  ASSERT_FALSE(prompt_->Messages().empty());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(prompt_->Messages().front().text.rfind("Error:\nCode = 80004005\n", 0), 0u) << prompt_->Messages().front().text;
  EXPECT_FALSE(Warned(LoadResString(kStrMspImportFailed)));
}

// Records what it shows into the test's list and answers Cancel once it has
// shown `cancelAt`.
class CancellingProgressWindow final : public IProgressWindow {
 public:
  // Keeps a reference to the caller's list, which must outlive the window; the test reads it after
  // the import.
  CancellingProgressWindow(std::vector<std::string>& texts, std::string cancelAt)
      : texts_(texts), cancelAt_(std::move(cancelAt)) {}
  void SetTitle(std::string_view) override {}
  void SetRange(int, int) override {}
  // Records the format as passed, without filling in the last argument, so cancelAt has to equal
  // the unfilled text.
  int SetProgress(int, std::string_view format, std::string_view) override {
    texts_.emplace_back(format);
    return 0;
  }
  void Close() override { closed_ = true; }
  bool IsClosed() const override { return closed_; }
  // The list only grows, so once the text has been shown each later call answers Cancel as well.
  bool PumpProgressMessages() override {
    return std::find(texts_.begin(), texts_.end(), cancelAt_) != texts_.end();
  }

 private:
  std::vector<std::string>& texts_;
  std::string cancelAt_;
  bool closed_ = false;
};

TEST_F(MspDatabaseImportRun, CancelOnceTheTablesStartedFailsTheImport) {
  std::vector<std::string> shown;
  // Has to come before Import(), so that the import gets its window from this factory.
  RegisterProjectDatabaseReader(test_.Readers(), [&shown] {
    return std::make_unique<CancellingProgressWindow>(shown, "Reading from table...MSP_TASKS");
  });
  // The SQL text creates no MSP_TASKS table, so the cancel depends on the progress text alone and
  // not on rows read.
  EXPECT_EQ(Import(Database(WithPlanCalendarName(kOneProjectSql))), 0);
  EXPECT_NE(std::find(shown.begin(), shown.end(), LoadResString(kStrMspImportFailed)), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), LoadResString(kStrImportSuccessful)), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), "Reading from table...MSP_LINKS"), shown.end())
      << "no table after the cancel";
}

}  // namespace
}  // namespace quel
