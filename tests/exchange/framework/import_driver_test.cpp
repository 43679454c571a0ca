/*
 * Runs whole imports through CImport::Import with fake readers registered per reader kind, and
 * checks what the import leaves behind. A run picks its file from the argument, preset options or
 * a scripted dialog, gets a plan from the host, calls the reader for the file's kind, and then
 * finishes or closes the plan. The outcome is read from the Import section of the profile, the
 * plan's texts, the warnings file and the calls recorded by the host and prompt. Readers must be
 * registered before Import is called.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/resource_strings.h"
#include "document/plan_settings.h"
#include "document/view_notification.h"
#include "exchange/framework/import_log_file.h"
#include "exchange/string_ids.h"
#include "model/plan_texts.h"
#include "model/records/link_record.h"
#include "platform/profile/profile.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/support/case_names.h"

namespace quel {
namespace {

// What the fake readers saw and are told to do.
struct FakeReaderScript {
  // Becomes the reader's return value: with 1 the import succeeds, with 0 it fails and the plan is
  // closed.
  int result = 1;
  // Added to the test context's time while the reader runs, so a long import can be simulated
  // without waiting.
  std::chrono::seconds takes{0};
  std::vector<std::string> warnings;
  std::string warningsFileName;
  bool addStartMilestone = false;
  bool throws = false;
  // Filled by the reader.
  std::vector<std::filesystem::path> paths;
  // Sampled inside the reader, because after the import the suspension is expected to be lifted
  // again and could no longer be seen.
  bool suspendedWhileReading = false;
};

class ImportDriverTest : public ::testing::Test {
 protected:
  // The script is captured by reference, so it must outlive the import; in return, fields changed
  // after registering still count, and what the reader saw can be read from the same object.
  void Register(ImportReaderKind kind, FakeReaderScript& script) {
    test_.Readers().Register(kind, [this, &script](CImport& run, const ImportReaderCall& call) {
      script.paths.push_back(call.path);
      script.suspendedWhileReading = run.Context().IsTimeAnalysisSuspended();
      for (const std::string& warning : script.warnings) run.AddWarning(warning);
      if (!script.warningsFileName.empty()) run.SetWarningsFileName(script.warningsFileName);
      if (script.addStartMilestone) {
        const int task = AppendImportTestTask(*run.GetDocument(), "M1", kTaskStartMilestone);
        run.GetDocument()->GetTask(task)->ActualStart = 100;
        run.GetDocument()->GetTask(task)->ActualFinish = 100;
      }
      // Time passes and warnings are added before the throw, so a reader that breaks has already
      // left its traces in the run.
      test_.Advance(script.takes);
      if (script.throws) throw std::runtime_error("reader broke");
      return script.result;
    });
  }

  // The fallback "absent" separates a key that was not written from one written with an empty
  // value, which several tests rely on.
  std::string ImportKey(std::string_view key) { return test_.GetProfile().GetProfileString("Import", key, "absent"); }

  ImportTestContext test_;
  FakeReaderScript xer_;
};

TEST_F(ImportDriverTest, ImportedXerFileLeavesItsOutcomeWarningsAndScheduledPlan) {
  // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds, which the profile must show as
  // 01:02:05.
  xer_.takes = std::chrono::seconds(3725);
  xer_.warnings = {"WARNING - one", "WARNING - two"};
  xer_.warningsFileName = "MallorImportWarningsXER";
  xer_.addStartMilestone = true;
  Register(ImportReaderKind::Xer, xer_);
  const std::filesystem::path file = test_.WriteFile("x.xer");
  const std::filesystem::path saved = test_.Files() / "x.plan";
  // Taken out of the block so the plan can be inspected after the run object is destroyed; the
  // host's list of plans keeps it alive.
  CBrenmoDoc* plan = nullptr;
  {
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    ImportOptions options;
    options.saveAsTarget = saved;
    ASSERT_EQ(run.Import(file, false, options), 1);
    plan = run.GetDocument();
    ASSERT_NE(plan, nullptr);
  }
  EXPECT_EQ(xer_.paths, std::vector<std::filesystem::path>{file});
  EXPECT_TRUE(xer_.suspendedWhileReading);
  // The suspension belongs to the shared context, so one left behind would outlast this run.
  EXPECT_FALSE(test_.Context().IsTimeAnalysisSuspended());

  EXPECT_EQ(ImportKey("ImportFileExt"), "XER");
  EXPECT_EQ(ImportKey("ImportSuccessful"), "true");
  EXPECT_EQ(ImportKey("ImportTime"), "01:02:05");
  EXPECT_EQ(ImportKey("ImportFileName"), file.string());
  EXPECT_EQ(ImportKey("ImportType"), "5");
  // In the settings file itself, not only in the run's profile.
  Profile written(test_.GetProfile().File());
  EXPECT_EQ(written.GetProfileString("Import", "ImportFileName"), file.string());
  EXPECT_EQ(written.GetProfileInt("Import", "ImportType", 0), 5);

  EXPECT_EQ(plan->PlanInfo().Notes, "Original source of the imported data is XER");
  EXPECT_EQ(plan->PlanInfo().DCFStartDate, plan->PlanInfo().StartDate);
  // The reader set both actual dates of the start milestone to 100; the import moves the finish to
  // 99, one before the start.
  EXPECT_EQ(plan->GetTask(0)->ActualFinish, 99);
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("ImportWarnings"), "WARNING - one\nWARNING - two\n");
  EXPECT_EQ(plan->GetPlanTexts().GetPlanData("XmlImportWarnings"), "");
  // The same two warnings end in LF in the plan's text but in CRLF in the file, and the file name
  // given by the reader gets .txt appended.
  EXPECT_EQ(ReadImportTestFile(CImport::GetLogFolder() / "MallorImportWarningsXER.txt"), "WARNING - one\r\nWARNING - two\r\n");

  EXPECT_EQ(plan->GetPathName(), saved);
  EXPECT_TRUE(std::filesystem::exists(saved));
  EXPECT_EQ(test_.Context().options.currentPlanFolder, file.string());
  EXPECT_EQ(test_.Host().scrolled, std::vector<CBrenmoDoc*>{plan});
  EXPECT_TRUE(test_.Host().closed.empty());
  EXPECT_TRUE(test_.Prompt().Shown().empty());
}

// The mixed-case extension in plan.Xer must still find the Xer reader and be recorded as XER. The
// outcome keys are written on failure too, with an empty time, while ImportType is not written at
// all.
TEST_F(ImportDriverTest, FailedReaderRecordsTheOutcomeButNotTheImportType) {
  xer_.result = 0;
  xer_.warnings = {"WARNING - kept"};
  Register(ImportReaderKind::Xer, xer_);
  const std::filesystem::path file = test_.WriteFile("plan.Xer");
  {
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    EXPECT_EQ(run.Import(file, false), 0);
    EXPECT_EQ(run.GetDocument(), nullptr);
  }
  EXPECT_EQ(ImportKey("ImportFileExt"), "XER");
  EXPECT_EQ(ImportKey("ImportSuccessful"), "false");
  EXPECT_EQ(ImportKey("ImportTime"), "");
  EXPECT_EQ(ImportKey("ImportFileName"), file.string());
  EXPECT_EQ(ImportKey("ImportType"), "absent");
  // The plan is created before the reader runs, so a failed reader leaves one that has to be
  // closed. The test host keeps closed plans in its list, which allows the pointers to be
  // compared.
  ASSERT_EQ(test_.Host().plans.size(), 1U);
  EXPECT_EQ(test_.Host().closed, std::vector<CBrenmoDoc*>{test_.Host().plans[0].get()});
  // The warnings still reach their file, under the default name.
  EXPECT_EQ(ReadImportTestFile(CImport::GetLogFolder() / "ImportWarnings.txt"), "WARNING - kept\r\n");
  EXPECT_FALSE(test_.Context().IsTimeAnalysisSuspended());
}

// The exception must not leave Import: it counts as result 0, and its text joins the run's
// warnings.
TEST_F(ImportDriverTest, ReaderThatThrowsHasFailed) {
  xer_.throws = true;
  Register(ImportReaderKind::Xer, xer_);
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  EXPECT_EQ(run.Import(test_.WriteFile("x.xer"), false), 0);
  EXPECT_EQ(ImportKey("ImportSuccessful"), "false");
  // A fresh Profile on the same file shows that the failure was written to disk and not just held
  // in memory.
  EXPECT_EQ(Profile(test_.GetProfile().File()).GetProfileString("Import", "ImportSuccessful"), "false");
  EXPECT_EQ(run.GetWarnings(), std::vector<std::string>{"reader broke"});
  EXPECT_EQ(test_.Host().closed.size(), 1U);
}

// Takes file names for which no reader can be found. Unlike a reader that fails, this case shows a
// message and writes nothing to the Import section.
class ImportWithoutReader : public ImportDriverTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ImportWithoutReader, FailsToImportAndClosesThePlan) {
  // With the Xer reader present, plan.xer.old proves that the last extension decides: a match on
  // the inner .xer would call the fake and fill its paths.
  Register(ImportReaderKind::Xer, xer_);
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  EXPECT_EQ(run.Import(test_.WriteFile(GetParam()), false), 0);
  ASSERT_EQ(test_.Prompt().Shown().size(), 1U);
  EXPECT_EQ(test_.Prompt().Shown()[0].text, "Failure to Import");
  EXPECT_EQ(test_.Host().closed.size(), 1U);
  EXPECT_EQ(run.GetDocument(), nullptr);
  EXPECT_TRUE(test_.GetProfile().ListKeys("Import").empty());
  EXPECT_TRUE(xer_.paths.empty());
  EXPECT_FALSE(test_.Context().IsTimeAnalysisSuspended());
}

// "a.mpx" has a reader kind whose reader is not registered.
INSTANTIATE_TEST_SUITE_P(Files, ImportWithoutReader, ::testing::Values("noext", "a.mpx", "plan.xer.old"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return CaseName(param.param); });

// A time of zero whole seconds is stored as an empty string, not as 00:00:00; the key itself is
// still written.
TEST_F(ImportDriverTest, ImportUnderOneSecondHasAnEmptyTime) {
  xer_.takes = std::chrono::seconds(0);
  Register(ImportReaderKind::Xer, xer_);
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  ASSERT_EQ(run.Import(test_.WriteFile("x.xer"), false), 1);
  EXPECT_EQ(ImportKey("ImportTime"), "");
}

// A type set beforehand wins over the one derived from the extension: the same kind of file is
// recorded as 8 here but as 5 when nothing is preset. A file passed directly also leaves the
// source folder empty, since no dialog was involved.
TEST_F(ImportDriverTest, GivenFileKeepsThePresetImportType) {
  Register(ImportReaderKind::Xer, xer_);
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  run.SetImportType(kImportEntryXer);
  ASSERT_EQ(run.Import(test_.WriteFile("x.xer"), false), 1);
  EXPECT_EQ(ImportKey("ImportType"), "8");
  EXPECT_TRUE(test_.Host().requests.empty());
  EXPECT_TRUE(run.GetSourceFolder().empty());
}

TEST_F(ImportDriverTest, DialogChoiceRoutesXmlByItsEntry) {
  FakeReaderScript projectXml;
  Register(ImportReaderKind::ProjectXml, projectXml);
  // The file need not exist on disk: a scripted dialog answer goes to the reader as it is. The
  // entry chosen with it selects the reader, as the .xml extension alone does not settle the kind.
  test_.Host().ScriptDialog("/plans/from/a.xml", kImportEntryMsProjectXml);
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  ASSERT_EQ(run.Import("", false), 1);
  EXPECT_EQ(projectXml.paths, std::vector<std::filesystem::path>{"/plans/from/a.xml"});
  EXPECT_EQ(run.GetSourceFolder(), "/plans/from");
  EXPECT_EQ(ImportKey("ImportType"), "11");
  ASSERT_EQ(test_.Host().requests.size(), 1U);
  const FileDialogRequest& request = test_.Host().requests[0];
  EXPECT_FALSE(request.save);
  EXPECT_EQ(request.documentType, 37);
  EXPECT_EQ(request.title, "Open");
  EXPECT_EQ(request.filter, LoadResString(kStrPlanOpenFilter));
  EXPECT_EQ(request.filterIndex, 5);
}

// Same extension and same registered reader as for a successful XML import, but under the Xer
// entry the pair matches no reader, so the import ends with one message.
TEST_F(ImportDriverTest, XmlChosenUnderTheXerEntryFailsToImport) {
  FakeReaderScript projectXml;
  Register(ImportReaderKind::ProjectXml, projectXml);
  test_.Host().ScriptDialog("/plans/a.xml", kImportEntryXer);
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  EXPECT_EQ(run.Import("", false), 0);
  EXPECT_TRUE(projectXml.paths.empty());
  EXPECT_EQ(test_.Prompt().Shown().size(), 1U);
}

TEST_F(ImportDriverTest, PresetDialogAnswerNeedsNoWindow) {
  Register(ImportReaderKind::Xer, xer_);
  const std::filesystem::path file = test_.WriteFile("chosen.xer");
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  // The preset answer replaces the window but is otherwise handled like a dialog choice: the
  // source folder is filled, which does not happen for a file passed to Import directly.
  ImportOptions options;
  options.dialogFile = file;
  options.dialogEntry = kImportEntryXer;
  ASSERT_EQ(run.Import("", false, options), 1);
  EXPECT_TRUE(test_.Host().requests.empty());
  EXPECT_EQ(xer_.paths, std::vector<std::filesystem::path>{file});
  EXPECT_EQ(run.GetSourceFolder(), test_.Files());
}

// Covers two ways to stop before a reader is called. A given file that does not exist falls back
// to the dialog, with its path as the starting folder, and the unscripted dialog counts as
// cancelled. Then the file exists but the host refuses to supply a plan. Neither may write a
// profile key.
TEST_F(ImportDriverTest, CancelledDialogOrNoPlanChangesNothing) {
  Register(ImportReaderKind::Xer, xer_);
  {
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    EXPECT_EQ(run.Import(test_.Files() / "missing.xer", false), 0);
  }
  ASSERT_EQ(test_.Host().requests.size(), 1U);
  EXPECT_EQ(test_.Host().requests[0].initialFolder, (test_.Files() / "missing.xer").string());
  test_.Host().refuseDocuments = true;
  {
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    EXPECT_EQ(run.Import(test_.WriteFile("x.xer"), false), 0);
  }
  EXPECT_TRUE(test_.Host().plans.empty());
  EXPECT_TRUE(xer_.paths.empty());
  EXPECT_TRUE(test_.GetProfile().ListKeys("Import").empty());
}

TEST_F(ImportDriverTest, ProjectFileImportKeepsItsXmlLogWithThePlan) {
  FakeReaderScript mpd;
  Register(ImportReaderKind::ProjectDatabase, mpd);
  // Import's second argument reaches the reader as fromAddIn. With it set, p.mpp goes to the
  // automation reader; p.mpd without it goes to the database reader further down.
  test_.Readers().Register(ImportReaderKind::ProjectAutomation, [](CImport& run, const ImportReaderCall& call) {
    EXPECT_TRUE(call.fromAddIn);
    run.GetXmlLog()->Begin(kImportLogSourceMsProject, "Import Log", call.path.string(), "12");
    run.GetXmlLog()->AddIssue(7, "Duration rounded", "A'1", "Task");
    run.SetShowImportLog(true);
    return 1;
  });
  CBrenmoDoc* projectPlan = nullptr;
  {
    CImport run(test_.Context(), test_.Host(), test_.Readers());
    ASSERT_EQ(run.Import(test_.WriteFile("p.mpp"), true), 1);
    // By the end of a successful import the log's text has moved into the plan and the run no
    // longer holds the log, so it must be read from the plan.
    EXPECT_EQ(run.GetXmlLog(), nullptr);
    projectPlan = run.GetDocument();
  }
  const std::string log = projectPlan->GetPlanTexts().GetPlanData("XmlImportWarnings");
  EXPECT_NE(log.find("<ImportLog"), std::string::npos);
  EXPECT_NE(log.find("Duration rounded"), std::string::npos);
  EXPECT_EQ(test_.Host().importLogsShown, std::vector<CBrenmoDoc*>{projectPlan});

  // A second run in the same context, whose reader begins no XML log, must leave that text empty;
  // nothing may carry over from the first.
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  ASSERT_EQ(run.Import(test_.WriteFile("p.mpd"), false), 1);
  EXPECT_EQ(run.GetDocument()->GetPlanTexts().GetPlanData("XmlImportWarnings"), "");
}

TEST_F(ImportDriverTest, StatusBarAndWaitCursorFollowTheTailOfTheImport) {
  test_.Readers().Register(ImportReaderKind::Xer, [](CImport& run, const ImportReaderCall&) {
    AppendImportTestTask(*run.GetDocument(), "A");
    AppendImportTestTask(*run.GetDocument(), "B");
    // The percentage-lag step needs a link to work on and the flag set below; the two tasks exist
    // to be its ends.
    run.GetDocument()->AddLink(0, 1, 0, kLinkFinishToStart, false, 1, 50.0);
    run.SetPercentageLagsFound(true);
    return 1;
  });
  std::vector<std::string> shown;
  // Both hooks capture locals declared just before them, so those must stay alive while the
  // context may still call the hooks.
  test_.Context().statusTextHook = [&shown](const std::string& text) { shown.push_back(text); };
  std::vector<bool> busy;
  test_.Context().waitCursorHook = [&busy](bool on) { busy.push_back(on); };
  CImport run(test_.Context(), test_.Host(), test_.Readers());
  ASSERT_EQ(run.Import(test_.WriteFile("x.xer"), false), 1);
  const std::vector<std::string> steps{"Updating actual dates...", "Checking Percentage Lags...", "Analyzing plan...",
                                       "Ready"};
  // Other status texts may come in between, so just the four known steps are kept. Comparing the
  // whole list still catches a step that is missing, repeated or out of order.
  std::vector<std::string> seen;
  for (const std::string& text : shown)
    if (std::find(steps.begin(), steps.end(), text) != steps.end()) seen.push_back(text);
  EXPECT_EQ(seen, steps);
  ASSERT_FALSE(busy.empty());
  // The cursor may switch several times in between; what matters is that it starts busy and does
  // not stay busy.
  EXPECT_TRUE(busy.front());
  EXPECT_FALSE(busy.back());
}

// Throws out of the time analysis the first time a plan is recalculated.
class ThrowingView final : public IDocumentView {
 public:
  void OnUpdate(IDocumentView*, int hint, const CUpdateHintObject*) override {
    // Other hints are ignored so that the counter stands for rescheduling notices alone.
    if (hint != kHintRescheduled) return;
    // The counter is raised before the throw, so the first notice leaves it at 1 and the second
    // passes through normally and makes it 2.
    if (recalculations_++ == 0) throw std::runtime_error("view broke");
  }
  int recalculations_ = 0;
};

TEST(ImportDriver, TimeAnalysisThatThrowsStillLeavesASuccessfulImport) {
  // Declared before the context, so it is destroyed after the plans that hold a pointer to it.
  ThrowingView view;
  ImportTestContext test;
  test.Readers().Register(ImportReaderKind::Xer, [&view](CImport& run, const ImportReaderCall&) {
    AppendImportTestTask(*run.GetDocument(), "A");
    run.GetDocument()->AddView(&view);
    return 1;
  });
  CImport run(test.Context(), test.Host(), test.Readers());
  EXPECT_EQ(run.Import(test.WriteFile("x.xer"), false), 1);
  EXPECT_EQ(test.GetProfile().GetProfileString("Import", "ImportSuccessful"), "true");
  // The analysis threw; the views still heard of the rebuilt plan.
  EXPECT_EQ(view.recalculations_, 2);
  // The plan was given a plain pointer to a local object, so the view is detached while both still
  // exist.
  run.GetDocument()->RemoveView(&view);
}

}  // namespace
}  // namespace quel
