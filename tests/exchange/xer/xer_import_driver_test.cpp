/*
 * Runs whole XER imports through CImport with scripted dialog answers and checks what they leave
 * behind: the choices, the plan, the stored profile, the log and the messages. The fixture
 * registers a table reader that runs in the middle of the import, copies the choices and task rows
 * it sees, and can add tasks to the plan before the import finishes. Answers, profile values and
 * that hook must therefore be set before Import is called. The last test runs without the fixture
 * and without a prompt, to cover an import with no user.
 */
#include "exchange/xer/xer_import_driver.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "core/text_format.h"
#include "document/plan_settings.h"
#include "exchange/string_ids.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_profile.h"
#include "model/dates/plan_dates.h"
#include "platform/profile/profile.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

const std::filesystem::path kDriverData = SourceTreePath("tests/data/xer");
// The prompt's log holds a choice dialog as "choice:" and its caption, and a message as its bare
// text, so both kinds can be compared in one ordered list.
constexpr std::string_view kProjectCaption = "choice:Varendel XER Import Options";
constexpr std::string_view kMappingCaption = "choice:Varendel XER Import Mappings";

struct ReadTask {
  std::string code;
  std::string name;
};

class XerImportDriverTest : public ::testing::Test {
 protected:
  // The prompt is shared with the context, so a test can add answers before an import and read the
  // log after it.
  XerImportDriverTest() : prompt_(std::make_shared<XerScriptedPrompt>()) { test_.Context().SetPrompt(prompt_); }

  // Imports the file with the reader registered; the run's warnings are
  // kept, the plan made is Plan().
  int Import(const std::filesystem::path& file) {
    XerReaderOptions options;
    options.tableReaders.push_back([this](XerImport& xer) {
      // Copies are kept because the tests look at them after the import has ended. A second Import
      // replaces the choice, the mappings and the warnings, but adds its rows to tasks_.
      choice_ = xer.ProjectChoice();
      mappings_ = xer.Mappings();
      XerTableAccess& tables = xer.Tables();
      if (tables.SeekXERTable(kXerTableTask)) {
        // The field names come first, since values are then asked for by column name.
        tables.ReadXERFieldNames();
        while (tables.ReadXERRecord()) tasks_.push_back({tables.GetXERValue("task_code"), tables.GetXERValue("task_name")});
      }
      // Runs while the import is still under way, so the tasks added here go through its later
      // treatment of actual dates.
      if (makeTasks_) makeTasks_(xer.Plan());
    });
    RegisterXerReader(test_.Readers(), options);
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    ImportOptions importOptions;
    // The target is given in advance and lies in the test's own folder.
    importOptions.saveAsTarget = test_.Files() / "imported.plan";
    const int result = run.Import(file, false, importOptions);
    warnings_ = run.GetWarnings();
    return result;
  }
  CBrenmoDoc& Plan() { return *test_.Host().plans.at(0); }
  std::string Warnings() const {
    std::string all;
    for (const std::string& w : warnings_) all += w + "\n";
    return all;
  }
  std::filesystem::path Copy(const std::string& name, const std::string& content) { return test_.WriteFile(name, content); }

  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  std::function<void(CBrenmoDoc&)> makeTasks_;
  XerProjectChoice choice_;
  XerUdfSettings mappings_;
  std::vector<ReadTask> tasks_;
  std::vector<std::string> warnings_;
};

TEST_F(XerImportDriverTest, ImportsWithScriptedChoicesAndLogsItsProgress) {
  // Index 1 picks the second listed project, NORTH, and the second option turns on organising by
  // WBS. The blanks around 7.5 are deliberate: the plan gets the number 7.5, while the profile
  // keeps the text as typed.
  prompt_->ScriptChoice({1, kXerPlanDays}, {false, true}, {"", " 7.5 "});
  const std::filesystem::path file = kDriverData / "two_projects.xer";
  ASSERT_EQ(Import(file), 1);
  EXPECT_EQ(prompt_->Log(), (std::vector<std::string>{std::string(kProjectCaption), std::string(kMappingCaption)}));
  EXPECT_EQ(prompt_->Choices()[0].groups[0].options, (std::vector<std::string>{"EAST", "NORTH"}));
  EXPECT_EQ(choice_.selectedProjectId, 101);
  EXPECT_TRUE(choice_.organiseByWbs);
  EXPECT_EQ(choice_.listedProjectCount, 2);
  EXPECT_EQ(mappings_.Prefix, 1);
  ASSERT_EQ(tasks_.size(), 2U);
  // The tab belongs to the name and must not split the field, and the quotes within it must
  // survive.
  EXPECT_EQ(tasks_[0].name, "Survey\t\"north\" site");
  EXPECT_DOUBLE_EQ(Plan().GetDates().Settings().m_dHoursPerDay, 7.5);
  EXPECT_EQ(test_.GetProfile().GetProfileString(kXerUdfSection, kXerLastDatabaseKey, ""), "dbA");
  EXPECT_EQ(test_.GetProfile().GetProfileString(kXerSection, kXerImportHoursKey, ""), " 7.5 ");

  const std::string log = ReadImportTestFile(CImport::GetLogFolder() / "MallorImportWarningsXER.txt");
  for (const std::string& text : {"Opening project from..." + file.string(), std::string("Analyzing project"),
                                  std::string("Load complete")})
    EXPECT_NE(log.find(text), std::string::npos) << text;
  EXPECT_LT(log.find("Opening project"), log.find("Load complete"));
}

// An import that never ends (a crash while the tables are read) must not
// take the choices made for it: the profile file holds them before the
// first table is read.
TEST_F(XerImportDriverTest, TheChoicesReachTheProfileFileBeforeTheTablesAreRead) {
  prompt_->ScriptChoice({1, kXerPlanDays}, {false, true}, {"", " 7.5 "});
  std::string databaseOnFile;
  std::string hoursOnFile;
  XerReaderOptions options;
  options.tableReaders.push_back([&](XerImport&) {
    // A second Profile object reads the file itself. Asking the running profile would also find
    // values that are still held in memory and not yet written.
    const Profile onFile(test_.GetProfile().File());
    databaseOnFile = onFile.GetProfileString(kXerUdfSection, kXerLastDatabaseKey, "none");
    hoursOnFile = onFile.GetProfileString(kXerSection, kXerImportHoursKey, "none");
  });
  RegisterXerReader(test_.Readers(), options);
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  ImportOptions importOptions;
  importOptions.saveAsTarget = test_.Files() / "imported.plan";
  ASSERT_EQ(run.Import(kDriverData / "two_projects.xer", false, importOptions), 1);
  EXPECT_EQ(databaseOnFile, "dbA");
  EXPECT_EQ(hoursOnFile, " 7.5 ");
}

TEST_F(XerImportDriverTest, TablesAreReadUnderTheStoredCodePage) {
  // The code page must be stored before the import, which takes it from the profile.
  test_.GetProfile().WriteProfileInt(kXerSection, kXerCodePageKey, 932);
  ASSERT_EQ(Import(kDriverData / "one_project_cp932.xer"), 1);
  ASSERT_EQ(tasks_.size(), 2U);
  // Texts arrive as UTF-8 whatever the file's code page, here three bytes for each of two
  // characters.
  EXPECT_EQ(tasks_[0].name, "\xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(tasks_[1].name, "");  // a lead byte alone does not convert
  EXPECT_EQ(tasks_[1].code, "J2");
  EXPECT_EQ(prompt_->Choices()[0].groups[0].options, std::vector<std::string>{"\xE3\x81\x82PLANT"});
}

TEST_F(XerImportDriverTest, TheSystemCodePageKeepsEveryByte) {
  ASSERT_EQ(Import(kDriverData / "one_project_cp1252.xer"), 1);
  ASSERT_EQ(tasks_.size(), 1U);
  // Bytes 0x81 and 0x8D have no character in code page 1252. They come through as U+0081 and
  // U+008D, two bytes each in UTF-8, and are not dropped.
  EXPECT_EQ(tasks_[0].name, "Cost \xE2\x82\xAC \xC2\x81\xC2\x8D");
}

TEST_F(XerImportDriverTest, ActualDatesFromTheDataDateOnBecomeInterimDates) {
  int dataDate = 0;
  // The hook sets the data date itself, and dataDate is filled only once the import has run it.
  // The checks below rely on that value.
  makeTasks_ = [&](CBrenmoDoc& plan) {
    ASSERT_TRUE(plan.GetDates().PartsToDateChecked(2009, 3, 9, 0, dataDate));
    plan.PlanInfo().TimeNow = dataDate;
    // A date of 0 means that there is none. The five tasks cover a start after the data date, both
    // milestone types exactly on it, a finish without a start, and a task wholly before it.
    auto add = [&](const char* id, int type, int start, int finish) {
      CTask& task = *plan.GetTask(AppendImportTestTask(plan, id, type));
      task.ActualStart = start;
      task.ActualFinish = finish;
    };
    add("LATE", kTaskNormal, dataDate + 2, 0);
    add("FIN", kTaskFinishMilestone, dataDate, dataDate);
    add("START", kTaskStartMilestone, dataDate, dataDate);
    add("NOSTART", kTaskNormal, 0, dataDate - 3);
    add("DONE", kTaskNormal, dataDate - 5, dataDate - 1);
  };
  ASSERT_EQ(Import(kDriverData / "one_project_cp1252.xer"), 1);
  CBrenmoDoc& plan = Plan();
  auto task = [&](const char* id) -> const CTask& {
    for (int i = 0; i < plan.GetTaskCount(); ++i)
      if (plan.GetTask(i)->ID == id) return *plan.GetTask(i);
    // An unknown id ends the test with an exception, as there is no task to return a reference to.
    throw std::runtime_error(id);
  };
  // The start two days after the data date moves to the interim field and the actual start is
  // cleared.
  EXPECT_EQ(task("LATE").ActualStart, 0);
  EXPECT_EQ(task("LATE").InterimActStart, dataDate + 2);
  // A finish milestone on the data date keeps its date, whereas the start milestone on the same
  // day loses both of its actual dates.
  EXPECT_EQ(task("FIN").ActualStart, dataDate);
  EXPECT_EQ(task("FIN").InterimActStart, 0);
  EXPECT_EQ(task("START").ActualStart, 0);
  EXPECT_EQ(task("START").ActualFinish, 0);
  EXPECT_EQ(task("START").InterimActFinish, 0);
  // The finish lies before the data date but has no start beside it, so it is cleared, and no
  // warning is logged for it.
  EXPECT_EQ(task("NOSTART").ActualFinish, 0);
  EXPECT_EQ(task("DONE").ActualStart, dataDate - 5);
  EXPECT_EQ(task("DONE").ActualFinish, dataDate - 1);
  const std::string warnings = Warnings();
  for (const char* id : {"LATE", "START"})
    EXPECT_NE(warnings.find(Format(LoadResString(kStrFutureActualStart), id)), std::string::npos) << id;
  // The id is looked for between "Task " and a blank, so that a short one cannot match inside
  // another word.
  for (const char* id : {"FIN", "NOSTART", "DONE"}) EXPECT_EQ(warnings.find("Task " + std::string(id) + " "), std::string::npos) << id;
  EXPECT_EQ(warnings.find("Actual Finish date in the future"), std::string::npos);
}

TEST_F(XerImportDriverTest, AnotherDatabaseIsToldBeforeTheProjectChoice) {
  const std::string otherDatabase = LoadResString(kStrOtherDatabase);
  ASSERT_EQ(Import(kDriverData / "one_project_cp1252.xer"), 1);
  ASSERT_EQ(Import(kDriverData / "one_project_cp1252.xer"), 1);
  // The first import finds no stored database and the second finds the same one, so neither brings
  // up the message.
  EXPECT_EQ(std::count(prompt_->Log().begin(), prompt_->Log().end(), otherDatabase), 0);
  ASSERT_EQ(Import(kDriverData / "one_project_cp932.xer"), 1);
  const auto& log = prompt_->Log();
  const auto told = std::find(log.begin(), log.end(), otherDatabase);
  // The next line reads the entry after this one, so the test must stop here if the message is
  // absent.
  ASSERT_NE(told, log.end());
  EXPECT_EQ(*(told + 1), kProjectCaption);
  EXPECT_EQ(test_.GetProfile().GetProfileString(kXerUdfSection, kXerLastDatabaseKey, ""), "dbB");
}

struct RefusedFile {
  std::string name;
  std::string content;
  std::string message;
};

TEST_F(XerImportDriverTest, RefusedFilesShowWhyAndImportNothing) {
  // A complete table and end marker, so that the header alone is at fault in the cases that use
  // it.
  const std::string end = "\n%T\tTASK\n%F\ta\n%R\t1\n%E\n";
  // Version 3 has a message of its own, while other unsupported versions are quoted in theirs, as
  // an empty text if there is none. The last two cases lack the end marker, and "cut" also stops
  // inside an open quote.
  const std::vector<RefusedFile> cases{
      {"empty", "", LoadResString(kStrFailedToOpen)},
      {"noheader", "HEADER\t6.0.0" + end, LoadResString(kStrNoHeader)},
      {"three", "ERMHDR\t3.5.1" + end, LoadResString(kStrVersionThree)},
      {"two", "ERMHDR\t2.1\t2001-03-01\tProject" + end, Format(LoadResString(kStrVersionUnsupported), "2.1")},
      {"letters", "ERMHDR\tv8.2\t2" + end, Format(LoadResString(kStrVersionUnsupported), "v8.2")},
      {"noversion", "ERMHDR" + end, Format(LoadResString(kStrVersionUnsupported), "")},
      {"short", "ERMHDR\t8.0", LoadResString(kStrTruncated)},
      {"cut", "ERMHDR\t6.0.0\n%T\tTASK\n%F\ta\tb\n%R\t1\t\"cut", LoadResString(kStrTruncated)},
  };
  for (const RefusedFile& c : cases) {
    const std::filesystem::path file = Copy(c.name + ".xer", c.content);
    // The cases share one prompt, whose messages add up, so each case is measured against the
    // count before it.
    const std::size_t shown = prompt_->Messages().size();
    EXPECT_EQ(Import(file), 0) << c.name;
    ASSERT_EQ(prompt_->Messages().size(), shown + 1) << c.name;
    EXPECT_EQ(prompt_->Messages().back().text, c.message) << c.name;
    EXPECT_TRUE(prompt_->Choices().empty()) << c.name;
    // The stored error names the file in front of the message, while the message shown does not.
    EXPECT_EQ(test_.Context().m_strLastError, file.string() + ": " + c.message) << c.name;
    EXPECT_NE(Warnings().find(file.string()), std::string::npos) << c.name;
  }
  // A refused import has already made a plan, and each of the eight must be closed again.
  EXPECT_EQ(test_.Host().closed.size(), cases.size());
  EXPECT_EQ(test_.GetProfile().GetProfileString(kXerUdfSection, kXerLastDatabaseKey, "none"), "none");
}

TEST_F(XerImportDriverTest, TheVersionIsReadAfterAByteOrderMark) {
  // The literal is split after the mark because E is a hex digit: written together, \xBFE would be
  // read as one escape.
  const std::filesystem::path file = Copy("bom.xer", "\xEF\xBB\xBF" "ERMHDR\t6.0.0\n%T\tPROJECT\n%F\tproj_id\texport_flag\n%R\t1\tY\n%E\n");
  EXPECT_EQ(Import(file), 1);
  EXPECT_TRUE(prompt_->Messages().empty());
}

TEST_F(XerImportDriverTest, CancelOrARefusedChoiceClosesThePlanAndStoresNothing) {
  prompt_->ScriptChoice({-1, 0});  // OK without a project: refused, asked again
  prompt_->ScriptCancel();
  EXPECT_EQ(Import(kDriverData / "two_projects.xer"), 0);
  // The mapping dialog is missing from the log because the import ends at the second project
  // choice.
  EXPECT_EQ(prompt_->Log(), (std::vector<std::string>{std::string(kProjectCaption), LoadResString(kStrNoProject),
                                                      std::string(kProjectCaption)}));
  EXPECT_EQ(test_.Host().closed.size(), 1U);
  EXPECT_EQ(test_.GetProfile().GetProfileString(kXerSection, kXerImportHoursKey, "none"), "none");
}

// The sanity report shows only for activities before the latest data date
// (tests/exchange/enterprise/multiple_data_dates_test.cpp); these projects
// have none.
TEST_F(XerImportDriverTest, SeveralProjectsWithNothingBeforeTheDataDateShowNoSanityReport) {
  // No project is selected here either, but the first option takes all projects, so the choice is
  // accepted and the plan is named "Both".
  prompt_->ScriptChoice({-1, 0}, {true, false}, {"Both", "8"});
  ASSERT_EQ(Import(kDriverData / "two_projects.xer"), 1);
  EXPECT_TRUE(choice_.allProjects);
  EXPECT_EQ(choice_.combinedProjectName, "Both");
  EXPECT_NE(prompt_->Log().back(), "choice:Multiple data dates");
}

// With two projects and nobody to pick one, asking again after the refusal could go on for ever,
// so the import must end with 0.
TEST(XerImportHeadless, WithoutAUserAChoiceOkWouldRefuseCancelsTheImport) {
  ImportTestContext test;
  RegisterXerReader(test.Readers());
  {
    CImport run(test.Context(), test.Host(), test.Readers());
    EXPECT_EQ(run.Import(kDriverData / "two_projects.xer", false), 0);
  }
  // rfind from position 0 yields 0 only if the error begins with the caption of the dialog that
  // could not be answered.
  EXPECT_EQ(test.Context().m_strLastError.rfind("Varendel XER Import Options", 0), 0U);
  {
    CImport run(test.Context(), test.Host(), test.Readers());
    ImportOptions options;
    options.saveAsTarget = test.Files() / "one.plan";
    // A file with a single project needs no pick, so the same context can import it after the
    // cancelled run.
    EXPECT_EQ(run.Import(kDriverData / "one_project_cp1252.xer", false, options), 1);
  }
}

}  // namespace
}  // namespace quel
