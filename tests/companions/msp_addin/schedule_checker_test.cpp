// The schedule checker over the Microsoft Project stand-in: its report
// document for a hand-written project (golden file), the rules behind the
// findings, the run's outcomes (page, bookmarks, refusals) and the options.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "companions/common/application_settings.h"
#include "companions/common/registry_access.h"
#include "companions/common/text_progress.h"
#include "companions/msp_addin/schedule_checker/checker_options.h"
#include "companions/msp_addin/schedule_checker/cls_links.h"
#include "companions/msp_addin/schedule_checker/msp_calls.h"
#include "companions/msp_addin/schedule_checker/schedule_checker.h"
#include "companions/msp_addin/schedule_checker/schedule_checks.h"
#include "companions/msp_addin/schedule_checker/schedule_report.h"
#include "exchange/msproject/facade/msp_application.h"
#include "tests/support/recording_shell.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// The checker is tested at two levels. Checked builds the report document in memory and returns
// the run for inspection, while Run goes through the whole procedure with scripted ports in place
// of the dialog, the progress window, the message boxes and the shell. Both work on a private copy
// of a sample project, which Open can rewrite and load again. The remaining tests call the rules
// for links, skew, names, options and progress lines directly.
constexpr const char* kKey = "SOFTWARE\\Quellarion Software\\quellarion8x";
// Bits 0 to 10 without bit 2. The stored default tested further down, 1787 or 0x6FB, is this value
// without 0x100.
constexpr long kEveryCheck = 0x7FB;

// Reads in binary mode, so line ends survive both in comparisons and when a project's text is
// written back.
std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The constructor prepares the file and the registry value, and SetUp opens the project. Opening
// belongs in SetUp because a fatal failure there keeps the test body from running with no project.
class ScheduleCheckerTest : public ::testing::Test {
 protected:
  ScheduleCheckerTest() {
    file_ = folder_.path() / "Bridge.xml";
    std::filesystem::copy_file(SourceTreePath("tests/data/msp_addin/Bridge.xml"), file_);
    // The page's style sheet is looked up through this registry value, so it must be set before a
    // run; one test redirects it to make the load fail.
    SetExePath(SourceTreePath("resources").string());
  }
  // The argument is read completely before Open truncates the same file.
  void SetUp() override { Open(ReadWhole(file_)); }
  // Replaces the file, the application and the project together. References to tasks taken before
  // a second call still belong to the old project.
  void Open(const std::string& text) {
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // OpenFile reads it.
    std::ofstream(file_, std::ios::binary) << text;
    std::string error;
    application_ = MakeRef<MspApplication>();
    ASSERT_TRUE(application_->OpenFile(file_, error)) << error;
    project_ = application_->ProjectObject(application_->ActiveProject());
  }
  void SetExePath(const std::string& folder) {
    ASSERT_TRUE(SetRegValue(RegistryRoot::CurrentUser, std::string(kKey) + "\\Network", "Exe_Path", kRegSz, folder));
  }
  // Does by hand what a run needs before the report can be built: options, locale and task rows.
  // No page is written and no task is marked, which keeps these tests independent of the style
  // sheet.
  ScheduleCheckRun Checked(long checks) {
    ScheduleCheckerOptions options;
    options.checks = checks;
    options.longLagDays = 5;
    ScheduleCheckRun run(Ref<Dispatch>(application_.Get()), project_, options);
    // A default locale instead of the user's keeps the number texts the same on every machine.
    run.locale = UserLocale();
    run.tasks = ProjectTaskRows(*project_);
    TextProgressState progress;
    BuildScheduleCheckReport(run, progress);
    return run;
  }
  // The callbacks hold a pointer to the fixture, so the ports must not outlive the test. The check
  // mask and the cancel flag are captured by value because the callbacks run after this function
  // has returned.
  ScheduleCheckerPorts Ports(long checks, bool cancel = false) {
    ScheduleCheckerPorts ports{prompt_, shell_, kKey, {}, {}, {}, {}};
    ports.askOptions = [this, checks, cancel](ScheduleCheckerOptions& options, bool& visibleOnly) {
      // Counting the calls lets a test tell a run that stopped after the dialog from one that
      // never reached it.
      ++optionsShown_;
      options.checks = checks;
      options.longLagDays = 5;
      visibleOnly = false;
      // False stands for a cancelled dialog.
      return !cancel;
    };
    // The job runs at once on the calling thread, so everything is finished when Run returns. The
    // lines are added first because the job ticks them off.
    ports.showProgress = [this](const std::vector<std::string>& lines, const std::function<void(ITextProgress&)>& job) {
      for (const std::string& line : lines) progress_.AddToDo(line);
      job(progress_);
    };
    // Records the list and then does the real marking, so a test can compare the two.
    ports.bookmark = [this](const std::vector<std::string>& uids, Dispatch& project) {
      bookmarked_ = uids;
      MarkBookmarkedTasks(uids, project);
    };
    return ports;
  }
  void Run(ScheduleCheckerPorts ports) { RunScheduleChecker(ports, Ref<Dispatch>(application_.Get()), project_); }
  Ref<Dispatch> Task(long row) { return MspItem(*MspObjectOf(*project_, "Tasks"), row); }
  std::filesystem::path ReportFile() const { return folder_.path() / "Bridge-ScheduleCheckReport.html"; }

  ScopedConfigHome config_;
  TempDir folder_;
  std::filesystem::path file_;
  Ref<MspApplication> application_;
  Ref<Dispatch> project_;
  ScriptedPrompt prompt_;
  RecordingShell shell_;
  TextProgressState progress_;
  int optionsShown_ = 0;
  std::vector<std::string> bookmarked_;
};

TEST_F(ScheduleCheckerTest, TheReportOfEveryCheckMatchesTheGoldenFile) {
  ScheduleCheckRun run = Checked(kEveryCheck);
  std::string golden = ReadWhole(SourceTreePath("tests/data/msp_addin/Bridge-ScheduleCheckReport.xml"));
  // Microsoft Project reports the user's own separators, which the golden
  // file holds as an English user's.
  const UserLocale user = UserLocale::FromEnvironment();
  const std::string separators = "<ThousandsSeparator>,</ThousandsSeparator><DecimalSeparator>.</DecimalSeparator>";
  // The block is exchanged only where the golden file contains it; for an English user it is
  // replaced by itself.
  if (const std::size_t at = golden.find(separators); at != std::string::npos)
    golden.replace(at, separators.size(),
                   "<ThousandsSeparator>" + user.thousandsSeparator + "</ThousandsSeparator><DecimalSeparator>" +
                       user.decimalSymbol + "</DecimalSeparator>");
  // The project's folder differs from run to run.
  std::string xml = run.report.GetXml();
  const std::string folder = folder_.path().string() + "/";
  // The search restarts from the beginning after each replacement. It ends because the placeholder
  // does not contain the folder's path.
  for (std::size_t at = xml.find(folder); at != std::string::npos; at = xml.find(folder))
    xml.replace(at, folder.size(), "{folder}/");
  EXPECT_EQ(xml, golden);
}

TEST_F(ScheduleCheckerTest, UnselectedChecksWriteTheirSectionsAsNotChecked) {
  ScheduleCheckRun run = Checked(kCheckBookmark);
  const CXmlNodeWrapper root = run.report.GetRoot();
  const std::vector<std::string> sections{"Plan",          "TaskSummary",    "Constraints",        "OpenEndedTasks",
                                          "BrokenLogics",  "LinksWithLags",  "NegativeLags",       "PositiveFSLags",
                                          "StartToFinishLinks", "TasksProgress", "SkewedShapes"};
  // Fatal on purpose: the loop indexes the list of names by child number and would run past its
  // end if there were more children.
  ASSERT_EQ(root.GetChildCount(), static_cast<int>(sections.size()));
  for (int i = 0; i < root.GetChildCount(); ++i) {
    EXPECT_EQ(root.GetChildAt(i).GetBaseName(), sections[static_cast<std::size_t>(i)]);
    // The first two sections, Plan and TaskSummary, do not belong to a selectable check, so the
    // flag is expected from the third on.
    if (i >= 2) {
      EXPECT_EQ(root.GetChildAt(i).GetChildText("Checked"), "false") << sections[static_cast<std::size_t>(i)];
    }
  }
  // The settings of a check are written even when it is not selected; the 5 below is the lag limit
  // set in Checked.
  EXPECT_EQ(root.FindNode("OpenEndedTasks/Options").GetText(), "Predecessors, Successors");
  EXPECT_EQ(root.FindNode("LinksWithLags/MaxLag").GetText(), "5");
  EXPECT_TRUE(run.bookmarks.empty());
}

TEST_F(ScheduleCheckerTest, SuccessorLagsAreWholeDaysHalvesToEven) {
  // Lags as Python's round() gives them: 0.4 -> 0, 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -2.5 -> -2.
  const std::pair<double, int> cases[] = {{0.4, 0}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {-2.5, -2}};
  for (const auto& [days, expected] : cases) {
    const Ref<Dispatch> dependencies = MspObjectOf(*Task(13), "TaskDependencies");
    // The lag is passed in minutes: 1.5 days are 720. The link is added on the successor's side
    // and read back from its predecessor. No pass removes it, and the count of 1 shows that adding
    // the same pair again does not pile up links.
    MspCall(*dependencies, "Add", {Variant::Object(Task(12)), Variant::I4(1), Variant::R8(days * 480)});
    clsLinks links;
    links.MyInitialiseSuccessors(*Task(12), *project_);
    ASSERT_EQ(links.Count(), 1);
    EXPECT_EQ(links.Items()[0].LinkLag(), expected) << days;
    EXPECT_EQ(links.Items()[0].LinkType(), kLinkFinishToStart);
  }
}

TEST(ClsLinkTest, OnlyTheExactShortCodesChangeTheType) {
  clsLink link;
  // Lower case and a trailing blank both miss the exact match, and a code that is not recognised
  // leaves the type as it was, here still empty.
  link.LinkType("ss");
  link.LinkType("FS ");
  EXPECT_EQ(link.LinkType(), "");
  link.LinkType("FS");
  link.LinkType("XX");
  EXPECT_EQ(link.LinkType(), "eltFinishToStart");
  // "0" is a recognised code, unlike "XX", so it does replace the finish-to-start type.
  link.LinkType("0");
  EXPECT_EQ(link.LinkType(), "nothing");
  link.LinkLag(-3);
  EXPECT_EQ(link.LinkLag(), -3);
  // The text is the short code followed by the lag in square brackets, sign included.
  EXPECT_EQ(LinkText(link), "0[-3]");
}

TEST(ScheduleCheckRulesTest, SkewRatiosAgainstTheThreshold) {
  struct Case {
    long minimum, mostLikely, maximum;
    // No value means that no finding is expected for the shape.
    std::optional<std::string> difference;
    bool invalid;
  };
  // The ratio is the right side over the left and must exceed 2: for 2, 4, 9 it is 5 / 2 = 2.5 and
  // reported, for 2, 4, 8 it is exactly 2 and not. With 5, 5, 8 there is no left side to divide
  // by, and the right side itself, 3, is shown. A minimum above the most likely value is an
  // invalid shape without a ratio, and all zeros give nothing.
  const Case cases[] = {{5, 5, 8, "3", false},   {2, 4, 9, "2.5", false}, {2, 4, 8, std::nullopt, false},
                        {6, 4, 9, "N/A", true},  {0, 0, 0, std::nullopt, false}};
  for (const Case& c : cases) {
    const std::optional<SkewFinding> skew = JudgeSkew(c.minimum, c.mostLikely, c.maximum, 2, UserLocale());
    ASSERT_EQ(skew.has_value(), c.difference.has_value()) << c.minimum << c.mostLikely << c.maximum;
    if (!skew) continue;
    EXPECT_EQ(skew->difference, *c.difference);
    EXPECT_EQ(skew->invalidShape, c.invalid);
  }
  UserLocale comma;
  comma.decimalSymbol = ",";
  // The ratio is written with the locale's decimal symbol, not with a fixed point.
  EXPECT_EQ(JudgeSkew(2, 4, 9, 2, comma)->difference, "2,5");
}

TEST(ScheduleCheckRulesTest, ReportNamesFollowTheProjectFile) {
  EXPECT_EQ(ScheduleReportPath("/plans/Bridge.xml"), "/plans/Bridge-ScheduleCheckReport.html");
  EXPECT_EQ(ScheduleReportPath("/plans/Bridge"), "/plans/Bridge-ScheduleCheckReport.html");
  // For a project kept inside a database file, the path between the angle brackets names the
  // report, and the project's name behind it is dropped.
  EXPECT_EQ(ScheduleReportPath("<C:\\Data\\Store.MPD>\\Bridge"), "C:\\Data\\Store-ScheduleCheckReport.html");
  // Neither a thousands separator nor an empty fraction is written.
  EXPECT_EQ(NumberText(1234.5, UserLocale()), "1234.5");
  EXPECT_EQ(NumberText(1200, UserLocale()), "1200");
}

TEST_F(ScheduleCheckerTest, TheStatusDateMovesBackToTheLastWorkingDay) {
  ScheduleCheckRun run(Ref<Dispatch>(application_.Get()), project_, {});
  // Dates are numbers of days, so subtracting 1 gives the same time on the day before.
  const double saturday = *MspDate(*project_, "StatusDate");
  EXPECT_DOUBLE_EQ(MoveStatusDateToWorkingDay(run, saturday), saturday - 1);
  // Fence has 32 hours of its 64 done from Monday 08:00: it stopped on Thursday at 17:00.
  EXPECT_NEAR(ProgressStopDate(run, *Task(6)), saturday - 2, 1e-6);
  // Monday 17:00 to Saturday 17:00: Tuesday to Friday.
  EXPECT_DOUBLE_EQ(WorkingTimeBetween(run, saturday - 5, saturday, *Task(6)), 4 * 480.0);
  // Swapped dates give the same amount with a negative sign: four working days of 480 minutes, the
  // Saturday adding nothing.
  EXPECT_DOUBLE_EQ(WorkingTimeBetween(run, saturday, saturday - 5, *Task(6)), -4 * 480.0);
}

TEST_F(ScheduleCheckerTest, TheCurrencyElementFollowsTheSymbolsPosition) {
  const std::string original = ReadWhole(file_);
  for (const auto& [position, element] : {std::pair{"0", "Currency"}, {"1", "SuffCurrency"}, {"2", "Currency"},
                                          {"3", "SuffCurrency"}}) {
    // Each pass starts from the original text. After the first change the file may hold another
    // digit, find would return npos and replace would throw.
    std::string text = original;
    // 25 characters are the opening tag and its digit. Positions 0 and 2 lead to Currency, 1 and 3
    // to SuffCurrency.
    text.replace(text.find("<CurrencySymbolPosition>0"), 25, std::string("<CurrencySymbolPosition>") + position);
    Open(text);
    // No check is selected, yet the Plan section is still filled.
    ScheduleCheckRun run = Checked(0);
    EXPECT_EQ(run.report.GetRoot().FindNode(std::string("Plan/") + element).GetText(), "$") << position;
  }
  std::string text = original;
  // The 34 characters are the whole element. Without a symbol the report keeps an empty Currency
  // element rather than leaving it out.
  text.replace(text.find("<CurrencySymbol>$</CurrencySymbol>"), 34, "");
  Open(text);
  ScheduleCheckRun run = Checked(0);
  const CXmlNodeWrapper currency = run.report.GetRoot().FindNode("Plan/Currency");
  ASSERT_TRUE(currency.IsValid());
  EXPECT_EQ(currency.GetChildCount(), 0);
}

TEST_F(ScheduleCheckerTest, ARunWritesThePageOpensItAndBookmarksTheReportedTasks) {
  Run(Ports(kEveryCheck));
  // The text after the assertion is evaluated only on failure, so front() is never called on an
  // empty list.
  ASSERT_TRUE(prompt_.Shown().empty()) << prompt_.Shown().front().text;
  ASSERT_EQ(shell_.OpenedFiles().size(), 1u);
  EXPECT_EQ(shell_.OpenedFiles()[0], ReportFile());
  const std::string page = ReadWhole(ReportFile());
  EXPECT_NE(page.find("Schedule Check Report"), std::string::npos);
  // Needs xmllint on the path, as a missing program also gives a non-zero result. The quotes
  // protect the file name from the shell.
  EXPECT_EQ(std::system(("xmllint --html --noout '" + ReportFile().string() + "' 2>/dev/null").c_str()), 0);
  for (const auto& line : progress_.Lines()) EXPECT_TRUE(line.done) << line.text;
  // The 5 days come from the options set in Ports, so the line shows that the user's limit reaches
  // the progress text.
  EXPECT_EQ(progress_.Lines()[5].text, "Report Links with lags longer than 5 days");
  // Each reported task once; Flag19 on them and on no other.
  ASSERT_FALSE(bookmarked_.empty());
  // The set drops duplicates, so equal sizes mean that no task was reported twice.
  const std::set<std::string> unique(bookmarked_.begin(), bookmarked_.end());
  EXPECT_EQ(unique.size(), bookmarked_.size());
  for (long row = 1; row <= 13; ++row) {
    const std::string uid = std::to_string(MspLong(*Task(row), "UniqueID"));
    // Compared for equality in both directions: a reported task without the flag fails just as an
    // unreported one with it.
    EXPECT_EQ(MspBool(*Task(row), "Flag19"), unique.contains(uid)) << row;
  }
}

TEST_F(ScheduleCheckerTest, CancelledOrEmptyOptionsDoNothing) {
  Run(Ports(kEveryCheck, true));
  Run(Ports(0));
  // Both runs got as far as the dialog, so the empty results below come from the answers given
  // there.
  EXPECT_EQ(optionsShown_, 2);
  EXPECT_TRUE(progress_.Lines().empty());
  EXPECT_FALSE(std::filesystem::exists(ReportFile()));
  EXPECT_TRUE(bookmarked_.empty());
}

TEST_F(ScheduleCheckerTest, OnlyTheBookmarkOptionWritesAnEmptyReportAndBookmarksNothing) {
  // Unlike an empty selection, this option alone is enough for the run to go on and write its
  // page. No check ran, so there is no task to mark.
  Run(Ports(kCheckBookmark));
  EXPECT_TRUE(std::filesystem::exists(ReportFile()));
  EXPECT_EQ(shell_.OpenedFiles().size(), 1u);
  EXPECT_TRUE(bookmarked_.empty());
}

TEST_F(ScheduleCheckerTest, AMissingStyleSheetIsToldAndBookmarkingStillFollows) {
  // Overrides the folder set by the constructor with one that does not exist.
  SetExePath((folder_.path() / "nowhere").string());
  Run(Ports(kEveryCheck));
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].caption, "MSXMLParser");
  EXPECT_NE(prompt_.Shown()[0].text.find("Your XSL Document failed to load"), std::string::npos);
  EXPECT_TRUE(shell_.OpenedFiles().empty());
  EXPECT_FALSE(std::filesystem::exists(ReportFile()));
  // The list of tasks comes from the checks and not from the page, so a page that fails does not
  // hold back the marking.
  EXPECT_FALSE(bookmarked_.empty());
}

TEST_F(ScheduleCheckerTest, AReportThatCannotBeWrittenIsToldAndNothingOpens) {
  // A folder where the page belongs: the finished page cannot replace it.
  std::filesystem::create_directories(ReportFile());
  Run(Ports(kEveryCheck));
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  EXPECT_EQ(prompt_.Shown()[0].text, "Error in TransformXMLDoc");
  EXPECT_TRUE(shell_.OpenedFiles().empty());
  // The obstacle is still a folder, so the failed run did not remove it to make room.
  EXPECT_TRUE(std::filesystem::is_directory(ReportFile()));
  // No half page is left beside the project.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(ScheduleCheckerTest, AnErrorDuringTheRunNamesTheTaskAndTheCheck) {
  ScheduleCheckerPorts ports = Ports(kEveryCheck);
  // Replaces the callback from Ports. It adds no progress lines, since only the order matters:
  // close the project first, then start the job.
  ports.showProgress = [this](const std::vector<std::string>&, const std::function<void(ITextProgress&)>& job) {
    // The project goes away under the run: every call of it now fails.
    MspCall(*application_, "FileClose", {Variant::I4(0)});
    job(progress_);
  };
  Run(ports);
  ASSERT_EQ(prompt_.Shown().size(), 1u);
  const std::string& text = prompt_.Shown()[0].text;
  // A search limited to position 0 tests the beginning only, so the wording of the underlying
  // error stays open. The -1 and the blank names show that the run failed before it reached a task
  // or a check.
  EXPECT_EQ(text.rfind("An error has occcured producing the Schedule Checker Report.\r\n\r\n-1 -  \r\n\r\n"
                       "Error occured during the following check - \r\n\r\nError - ",
                       0),
            0u)
      << text;
  EXPECT_TRUE(shell_.OpenedFiles().empty());
  EXPECT_TRUE(bookmarked_.empty());
}

TEST(ScheduleCheckerOptionsTest, VarianceTextsAndStoredDefaults) {
  // A variance must be a whole number that is not negative. Blanks and a percent sign are ignored,
  // and an empty text counts as 0.
  EXPECT_EQ(ReadVarianceText("2.5"), std::nullopt);
  EXPECT_EQ(ReadVarianceText(" 3% "), 3);
  EXPECT_EQ(ReadVarianceText(""), 0);
  EXPECT_EQ(ReadVarianceText("-1"), std::nullopt);
  // The lag accepts fractions and a unit behind the number. Halves go to the even neighbour: 2.5
  // gives 2 and 3.5 gives 4.
  EXPECT_EQ(ReadLongLagText("2.5 days"), 2);
  EXPECT_EQ(ReadLongLagText("3.5"), 4);
  ScopedConfigHome config;
  ApplicationSettings settings(config.path() / "settings.ini");
  // The settings file does not exist yet, so these values are the built-in defaults.
  ScheduleCheckerOptions options = LoadScheduleCheckerOptions(settings);
  EXPECT_EQ(options.checks, 1787);
  EXPECT_EQ(options.varianceThreshold, 2);
  EXPECT_EQ(options.openEndDirections, 7);
  options.checks = 0x10;
  options.fullReport = false;
  ASSERT_TRUE(StoreScheduleCheckerOptions(settings, options));
  // Loaded afresh, so both changed values must have gone through the settings.
  const ScheduleCheckerOptions again = LoadScheduleCheckerOptions(settings);
  EXPECT_EQ(again.checks, 0x10);
  EXPECT_FALSE(again.fullReport);
}

TEST(TextProgressStateTest, LinesTickOffAndPercentagesRound) {
  TextProgressState progress;
  for (const char* line : {"one", "two", "three"}) progress.AddToDo(line);
  // The same arguments three times finish three different lines, so 0 does not mean the first line
  // but the next open one. The empty text leaves each line's wording alone.
  for (int i = 0; i < 3; ++i) progress.Done(0, "");
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(progress.Lines()[static_cast<std::size_t>(i)].done);
    EXPECT_EQ(progress.Lines()[static_cast<std::size_t>(i)].text, std::vector<std::string>({"one", "two", "three"})[static_cast<std::size_t>(i)]);
  }
  // Sets the number of steps that make up 100 %. Two of three steps are 66.7 and show as 67, so
  // the percentage is rounded and not cut off.
  progress.InitialisePercentComplete(3);
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    progress.UpdatePercentComplete();
    shown.push_back(progress.PercentText());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"(33%)", "(67%)", "(100%)"}));
  // A total of 0 has to show as complete instead of leading to a division by zero.
  progress.InitialisePercentComplete(0);
  progress.UpdatePercentComplete();
  EXPECT_EQ(progress.PercentText(), "(100%)");
}

}  // namespace
}  // namespace quel
