/*
 * Runs files of several planning formats through the opener and the importer and checks the plans
 * that come out. The opener hands a path to the importer, which picks a reader by the file's kind;
 * the reader fills a new plan, and a result of 0 makes the import fail and the plan go away. Some
 * tests register a small reader of their own to steer that step, others write a real file and use
 * the readers already in place. The plan list, the recorded prompts and the shell show what is
 * left after success or failure.
 */
#include "app/plans/plan_importer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <fstream>
#include <string>
#include <vector>

#include "app/plans/plan_document_list.h"
#include "app/plans/plan_opener.h"
#include "app/plans/recent_file_list.h"
#include "core/prompt.h"
#include "exchange/msproject/facade/msp_application.h"
#include "platform/automation/class_registry.h"
#include "platform/automation/ipc/create_object.h"
#include "model/fields/task_fields.h"
#include "model/sorting/task_list.h"
#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "document/plan_settings.h"
#include "model/records/plan_records.h"
#include "model/dates/plan_dates.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"
#include "tests/exchange/msproject/database/sqlite_fixture.h"
#include "tests/support/recording_shell.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/resgraph/view_res_graph.h"

namespace fs = std::filesystem;

namespace quel {
namespace {

// The program's open gate with the import run behind it, as the
// application wires them.
class PlanImporterTest : public ::testing::Test {
 protected:
  PlanImporterTest() {
    // The lambda reaches the importer through this, although that member is built after the
    // opener. That works because it is called only when a file is opened, when the whole fixture
    // exists.
    opener.SetImporter([this](const fs::path& path) { return importer.Import(path); });
  }

  // The text is no valid plan in any format. It serves tests whose own reader ignores the content,
  // and tests that need a broken file.
  fs::path WriteFile(const std::string& name) {
    const fs::path path = files.path() / name;
    std::ofstream(path) << "content";
    return path;
  }

  std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (const PromptRequest& request : test.Prompt().Shown()) texts.push_back(request.text);
    return texts;
  }

  // Members are built from the top down and destroyed from the bottom up, so the directory exists
  // before the variable names it and the variable is set before the context and the importer are
  // made. Keep this order.
  TempDir runtimeDir;
  ScopedEnvironmentVariable runtime{"XDG_RUNTIME_DIR", runtimeDir.path().c_str()};
  TempDir files;
  DocumentTestContext test;
  RecentFileList recent{&test.GetProfile()};
  PlanDocumentList plans{test.Context(), recent};
  PlanOpener opener{test.Context(), plans};
  PlanImporter importer{test.Context(), plans};
};

// A close of every plan that comes while the import asks its questions (a
// termination signal handled in a dialog's loop) leaves the plan the import
// is filling, and the import finishes it.
TEST_F(PlanImporterTest, APlanBeingImportedIsNotClosedFromTheImportsDialogs) {
  // Each flag starts at the opposite of what the test expects, so the test also fails if the
  // reader is never called.
  bool closedAll = true;
  bool stillHeld = false;
  bool importing = false;
  importer.Readers().Register(ImportReaderKind::Mpx, [&](CImport& run, const ImportReaderCall&) {
    CBrenmoDoc* plan = run.GetDocument();
    importing = plans.IsAnyPlanBeingImported();
    closedAll = plans.CloseAll();
    stillHeld = plans.Contains(plan);
    // If the close did take the plan, the pointer is no longer valid, so the reader must stop
    // before it uses it.
    if (!stillHeld) return 0;
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = "A1";
    return plan->AppendTask(task, false) ? 1 : 0;
  });

  CBrenmoDoc* plan = opener.OpenDocumentFile(WriteFile("asking.mpx"));

  EXPECT_TRUE(importing);
  EXPECT_FALSE(closedAll);
  ASSERT_TRUE(stillHeld);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->GetTaskCount(), 1);
  EXPECT_FALSE(plans.IsAnyPlanBeingImported()) << "the import's end lets the plan go";
  // The import has added a task, so the flag is cleared to keep unsaved changes out of this close.
  plan->SetModifiedFlag(false);
  EXPECT_TRUE(plans.Close(*plan)) << "closed as any other plan";
}

TEST_F(PlanImporterTest, AFailedImportLetsItsPlanGo) {
  // A reader reports failure by returning 0, and the hold on the plan must end on this path as
  // well as after success.
  importer.Readers().Register(ImportReaderKind::Mpx, [](CImport&, const ImportReaderCall&) { return 0; });
  EXPECT_EQ(opener.OpenDocumentFile(WriteFile("failing.mpx")), nullptr);
  EXPECT_FALSE(plans.IsAnyPlanBeingImported());
  EXPECT_TRUE(plans.Plans().empty());
}

TEST_F(PlanImporterTest, AnImportedFileBecomesAPlanOfTheProgram) {
  std::vector<fs::path> read;
  importer.Readers().Register(ImportReaderKind::Mpx, [&](CImport& run, const ImportReaderCall& call) {
    read.push_back(call.path);
    CTask task = run.GetDocument()->GetRecords().GetDefaultTask();
    task.ID = "A1";
    return run.GetDocument()->AppendTask(task, false) ? 1 : 0;
  });
  const fs::path file = WriteFile("bridge.mpx");

  CBrenmoDoc* plan = opener.OpenDocumentFile(file);

  ASSERT_NE(plan, nullptr);
  // Comparing the whole vector checks two things at once: the reader ran exactly once, and it got
  // the path the opener was given.
  EXPECT_EQ(read, std::vector<fs::path>{file});
  EXPECT_TRUE(plans.Contains(plan));
  ASSERT_EQ(plan->GetTaskCount(), 1);
  EXPECT_EQ(plan->GetTask(0)->ID, "A1");
  EXPECT_NE(plan->PlanInfo().Notes.find("MPX"), std::string::npos) << plan->PlanInfo().Notes;
}

TEST_F(PlanImporterTest, AnImportWithWarningsShowsItsLogAtTheEnd) {
  auto shell = std::make_shared<RecordingShell>();
  test.Context().SetShell(shell);
  importer.Readers().Register(ImportReaderKind::Mpx, [](CImport& run, const ImportReaderCall&) {
    CTask task = run.GetDocument()->GetRecords().GetDefaultTask();
    task.ID = "A1";
    run.AddWarning("Task A1: lag dropped");
    // The reader both adds a warning and asks for the log. The log then reaches the user as a file
    // opened through the shell, which the recording shell only notes.
    run.SetShowImportLog(true);
    return run.GetDocument()->AppendTask(task, false) ? 1 : 0;
  });
  ASSERT_NE(opener.OpenDocumentFile(WriteFile("warned.mpx")), nullptr);
  ASSERT_EQ(shell->opened.size(), 1u);
  EXPECT_EQ(shell->opened[0].target.filename(), "ImportWarnings.txt");
  // The log file must still exist once the import has returned, because the shell is only handed
  // its path.
  std::ifstream in(shell->opened[0].target);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, "Task A1: lag dropped");
}

TEST_F(PlanImporterTest, AnXmlPlanSavedByTheProgramOpensAsThatPlan) {
  CBrenmoDoc& source = plans.Create();
  source.OnNewDocument();
  CTask task = source.GetRecords().GetDefaultTask();
  task.ID = "A1";
  ASSERT_TRUE(source.AppendTask(task, false));
  // The same record is appended again with only its ID changed, so the two tasks differ in nothing
  // else that the test sets.
  task.ID = "B2";
  ASSERT_TRUE(source.AppendTask(task, false));
  // The link makes the task at index 0 a predecessor of the one at index 1, which is the count
  // checked after reopening.
  ASSERT_TRUE(source.AddLink(0, 1, 2, 2, false));
  const fs::path file = files.path() / "saved.plnx";
  ASSERT_TRUE(source.OnSaveDocument(file));
  // The source leaves the list before the file is opened, so the plan found below can only come
  // from the file and not from a plan that is still open.
  plans.Discard(source);

  CBrenmoDoc* plan = opener.OpenDocumentFile(file);

  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(plans.Contains(plan));
  ASSERT_EQ(plan->GetTaskCount(), 2);
  EXPECT_EQ(plan->GetTask(1)->ID, "B2");
  EXPECT_EQ(plan->GetTask(1)->PredecessorCount, 1);
}

TEST_F(PlanImporterTest, AFailedImportLeavesNoPlanBehind) {
  importer.Readers().Register(ImportReaderKind::Mpx, [](CImport&, const ImportReaderCall&) { return 0; });
  EXPECT_EQ(opener.OpenDocumentFile(WriteFile("broken.mpx")), nullptr);
  EXPECT_TRUE(plans.Plans().empty());

  // A format without a reader fails with the import's own message.
  EXPECT_EQ(opener.OpenDocumentFile(WriteFile("other.xyz")), nullptr);
  EXPECT_TRUE(plans.Plans().empty());
  // The count covers both opens of this test, so the reader that returned 0 may not have added a
  // message of its own.
  ASSERT_EQ(ShownTexts().size(), 1u);
  EXPECT_NE(ShownTexts()[0].find("Failure to Import"), std::string::npos) << ShownTexts()[0];
}

TEST_F(PlanImporterTest, AMissingFileOpensNothingAndShowsNothing) {
  EXPECT_EQ(opener.OpenDocumentFile(files.path() / "gone.mpx"), nullptr);
  EXPECT_TRUE(plans.Plans().empty());
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(PlanImporterTest, AnXerFileOpensAsAPlanWithItsActivitiesAndLinks) {
  // Current planners write later versions, with columns of their own.
  for (const std::string version : {"6.0.0", "20.12"}) {
    // Names the version in a failure message, as both rounds run the same checks.
    SCOPED_TRACE(version);
    // The version is part of the name because the plan of the first round stays open while the
    // second file is read.
    const fs::path file = files.path() / ("bridge " + version + ".xer");
    // Binary mode keeps the line ends exactly as written. The stream is a temporary that closes at
    // the end of the statement, so the file is complete before the opener reads it. In the text,
    // %T names a table, %F its columns, %R a row and %E the end.
    std::ofstream(file, std::ios::binary)
        << "ERMHDR\t" << version << "\t2009-03-01\tProject\ta\tb\tdb\tProject Management\tUSD\r\n"
        << "%T\tPROJECT\r\n%F\tproj_id\tproj_short_name\texport_flag\tplan_start_date\r\n"
           "%R\t1\tBRIDGE\tY\t2009-03-02 08:00\r\n"
           "%T\tTASK\r\n%F\ttask_id\tproj_id\ttask_code\tfloat_path\ttask_name\tremain_drtn_hr_cnt\r\n"
           "%R\t10\t1\tA1\t1\tPiers\t16\r\n%R\t11\t1\tA2\t1\tDeck\t8\r\n"
           "%T\tTASKPRED\r\n%F\ttask_id\tpred_task_id\tproj_id\tpred_proj_id\tpred_type\tlag_hr_cnt\r\n"
           "%R\t11\t10\t1\t1\tPR_FS\t0\r\n%E\r\n";

    CBrenmoDoc* plan = opener.OpenDocumentFile(file);

    ASSERT_NE(plan, nullptr);
    EXPECT_TRUE(plans.Contains(plan));
    ASSERT_EQ(plan->GetTaskCount(), 2);
    EXPECT_EQ(plan->GetTask(0)->ID, "A1");
    EXPECT_EQ(plan->GetTask(1)->Description, "Deck");
    // The TASKPRED row gives task 11 the predecessor 10, so the link counts on A2, the second
    // task.
    EXPECT_EQ(plan->GetTask(1)->PredecessorCount, 1);
    // The file gives 16 hours, which become 2 days at 8 hours a day.
    EXPECT_EQ(plan->GetTask(0)->RemainingDuration, 2);
  }
}

// The window's views were made before the import filled the plan: they
// start at the plan's first week, not at the start of the time axis.
TEST_F(PlanImporterTest, AnXerPlanOf2014OpensWith2014InItsChartAndGraph) {
  const fs::path file = files.path() / "works.xer";
  std::ofstream(file, std::ios::binary)
      << "ERMHDR\t6.0.0\t2014-03-01\tProject\ta\tb\tdb\tProject Management\tUSD\r\n"
         "%T\tPROJECT\r\n%F\tproj_id\tproj_short_name\texport_flag\tplan_start_date\r\n"
         "%R\t1\tWORKS\tY\t2014-03-04 08:00\r\n"
         "%T\tTASK\r\n%F\ttask_id\tproj_id\ttask_code\ttask_name\tremain_drtn_hr_cnt\r\n"
         "%R\t10\t1\tA1\tFooting\t40\r\n%E\r\n";

  CBrenmoDoc* plan = opener.OpenDocumentFile(file);

  ASSERT_NE(plan, nullptr);
  const int start = plan->PlanInfo().StartDate;
  ASSERT_EQ(plan->GetDates().GetYearOfDate(start), 2014);
  const CQuelSplitterView& sheet = *GetPlanWorkspaces(*plan)->Window(0)->GetTabWnd(0);
  // The casts are to references, so a pane holding another kind of view throws and fails the test
  // instead of giving a null pointer. Pane 0 is the chart and pane 1 the graph.
  const int chart = dynamic_cast<const CViewBarchart&>(*sheet.GetPane(0)).Settings().m_firstVisibleTime;
  const int graph = dynamic_cast<const CViewResGraph&>(*sheet.GetPane(1)).Settings().firstVisibleDate;
  // Both views must begin one to seven days before the plan's start: with a start of day 100, days
  // 93 to 99 pass and day 100 does not.
  for (const int first : {chart, graph}) {
    EXPECT_LT(first, start);
    EXPECT_GE(first, start - 7);
  }
}

// A project database goes through the progress window, the mappings and
// the project choice (two projects: the first by name) to a plan with the
// chosen project's header and base calendars.
TEST_F(PlanImporterTest, AProjectDatabaseOpensAsAPlanWithItsHeaderAndCalendars) {
  // The mappings read the data map the program ships beside itself.
  test.Context().m_strProgramFolder = SourceTreePath("resources");
  const fs::path file = files.path() / "works.mpd";
  // The fixture holds two projects, Bridge and Tunnel, so the checks below can tell which one was
  // chosen by what is missing from the plan.
  ASSERT_TRUE(WriteSqliteFixture(file, kTwoProjectsSql));

  CBrenmoDoc* plan = opener.OpenDocumentFile(file);

  ASSERT_NE(plan, nullptr) << ::testing::PrintToString(ShownTexts());
  EXPECT_TRUE(plans.Contains(plan));
  EXPECT_EQ(plan->PlanInfo().Planner, "") << "Bridge, first by name, has no author";
  const std::vector<std::string> names = plan->GetCalendarNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Night"), 0) << "Tunnel's calendar";
}

TEST_F(PlanImporterTest, AnMpxFileOpensAsAPlanWithItsTasksAndLinks) {
  const fs::path file = files.path() / "bridge.mpx";
  // The 61 record lists the task columns that the 70 records fill: number, name, duration and
  // predecessors. In the last row 1SS+1d links Deck to task 1, start to start with a lag of one
  // day.
  std::ofstream(file, std::ios::binary) << "MPX,Other Planner,4.0,ANSI\r\n"
                                           "12,1,1,480,/,:,am,pm,1\r\n30,Bridge,,,,02/03/09\r\n"
                                           "61,90,1,40,70\r\n70,1,Piers,2d\r\n70,2,Deck,1d,1SS+1d\r\n";

  CBrenmoDoc* plan = opener.OpenDocumentFile(file);

  ASSERT_NE(plan, nullptr);
  EXPECT_TRUE(plans.Contains(plan));
  ASSERT_EQ(plan->GetTaskCount(), 2);
  // The task number 1 in the file becomes an ID padded with zeros to five digits.
  EXPECT_EQ(plan->GetTask(0)->ID, "00001");
  EXPECT_EQ(plan->GetTask(1)->Description, "Deck");
  EXPECT_EQ(plan->GetTask(1)->PredecessorCount, 1);
  EXPECT_EQ(plan->GetTask(0)->RemainingDuration, 2);
  EXPECT_EQ(plan->PlanInfo().Title, "Bridge");
}

// A file that is not an XER file is refused and leaves no plan behind.
TEST_F(PlanImporterTest, ABrokenXerFileOpensNothing) {
  const std::size_t plansBefore = plans.Plans().size();
  // The file holds one plain word and no ERMHDR line, so it fails although its ending picks the
  // XER reader.
  EXPECT_EQ(opener.OpenDocumentFile(WriteFile("bridge.xer")), nullptr);
  EXPECT_EQ(plans.Plans().size(), plansBefore);
}

// A file that is not an XML plan is refused with the reader's message and
// leaves no plan behind.
TEST_F(PlanImporterTest, ABrokenXmlPlanOpensNothing) {
  EXPECT_EQ(opener.OpenDocumentFile(WriteFile("broken.plnx")), nullptr);
  EXPECT_TRUE(plans.Plans().empty());
  ASSERT_FALSE(ShownTexts().empty());
}

// A Microsoft Project file read through Microsoft Project opens with its
// barchart sorted in Microsoft Project's task order, summary tasks keeping
// their structure.
TEST_F(PlanImporterTest, AMicrosoftProjectFileOpensSortedInItsTaskOrder) {
  test.Context().m_strProgramFolder = SourceTreePath("resources");
  ClassRegistry registry;
  RegisterMSProjectClass(registry);
  // The registry is a local object, but the process keeps a pointer to it, so the pointer must be
  // taken back before this function returns.
  SetProcessClassRegistry(&registry);
  // Builds one task of eight hours whose UID and ID are the same number. The tasks are written in
  // the order 1, 2, 3.
  const auto task = [](int uid, const std::string& name, const std::string& outline) {
    return "<Task><UID>" + std::to_string(uid) + "</UID><ID>" + std::to_string(uid) + "</ID><Name>" + name +
           "</Name><OutlineNumber>" + outline + "</OutlineNumber><Duration>PT8H0M0S</Duration></Task>";
  };
  // The file has the .mpp ending but holds project XML, which is what the registered automation
  // class is given to open.
  const fs::path file = files.path() / "works.mpp";
  std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?><Project xmlns="http://schemas.microsoft.com/project">)"
                         "<SaveVersion>12</SaveVersion><Name>Works</Name><StartDate>2024-03-04T08:00:00</StartDate>"
                         "<Calendars><Calendar><UID>1</UID><Name>Standard</Name><IsBaseCalendar>1</IsBaseCalendar>"
                         "</Calendar></Calendars><Tasks>" +
                             task(1, "Dig", "1") + task(2, "Pour", "2") + task(3, "Cure", "3") +
                             "</Tasks><Resources/></Project>";

  // This test calls the importer directly, without the opener in front of it.
  CBrenmoDoc* plan = importer.Import(file);
  // The reset stands before the first ASSERT, because a failed ASSERT returns at once and would
  // leave the process pointing at a destroyed registry.
  SetProcessClassRegistry(nullptr);

  ASSERT_NE(plan, nullptr) << ::testing::PrintToString(ShownTexts());
  auto* barchart = dynamic_cast<CViewBarchart*>(GetActivePlanView(*plan));
  ASSERT_NE(barchart, nullptr);
  CTaskList& tasks = *barchart->GetTaskList();
  CSortSpec& sort = tasks.GetSortSpec();
  EXPECT_EQ(sort.GetName(), "Microsoft Project Import");
  EXPECT_TRUE(sort.GetKeepSummaryStructure());
  ASSERT_EQ(sort.GetKeyCount(), 1);
  const CSortKey& key = sort.GetKey(0);
  EXPECT_EQ(key.Field.GetDisplayName(plan->GetTaskFields()), "MSP Task Order");
  EXPECT_FALSE(key.Descending);
  // Position 1 with the largest possible length makes the key compare the whole value and not just
  // a part of it.
  EXPECT_EQ(key.Position, 1);
  EXPECT_EQ(key.Length, std::numeric_limits<std::int32_t>::max());
  ASSERT_EQ(tasks.GetVisibleCount(), 3);
  // The list gives an index into the plan's tasks for each visible row, so rows 0 and 2 show the
  // first and the last task of the sorted order.
  EXPECT_EQ(plan->GetTask(tasks.GetVisibleTaskAt(0))->Description, "Dig");
  EXPECT_EQ(plan->GetTask(tasks.GetVisibleTaskAt(2))->Description, "Cure");
}

}  // namespace
}  // namespace quel
