// The report browser's page layer against Qt's own work on the same page:
// parsing a 10,000-risk report and a 50,000-task schedule-check report and
// making the copy shown (the page layer), setting that copy into a text
// document with its layout (setHtml), and a tab switch back to an unchanged
// file, which keeps its parsed page and its laid-out document.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextBrowser>
#include <QTextDocument>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "companions/report_browser/cls_web_browser.h"
#include "companions/report_browser/report_page.h"
#include "companions/report_browser/temp_pages.h"
#include "companions/report_browser/ui/frm_viewer.h"
#include "core/prompt.h"

namespace {

namespace fs = std::filesystem;
using quel::reportbrowser::ReportPage;

// Each row has its own ID and title, while probability and score repeat: risk 130 gets 30% and a
// score of 5, as 130 % 100 is 30 and 130 % 25 is 5.
std::string RiskReportHtml(int risks) {
  std::string html =
      "<html><head><title>Risk Register</title><style>th{background-color:#ECF3F6}</style>"
      "<script>function NiceBeforePrint(){} function NiceAfterPrint(){}</script></head><body><h1>Risk Register</h1>"
      "<table><tr><th>ID</th><th>Title</th><th>Owner</th><th>Probability</th><th>Impact</th><th>Score</th></tr>";
  for (int i = 1; i <= risks; ++i)
    html += "<tr><td>R" + std::to_string(i) + "</td><td>Ground conditions worse than surveyed " + std::to_string(i) +
            "</td><td>Site manager</td><td>" + std::to_string(i % 100) + "%</td><td>High</td><td>" +
            std::to_string(i % 25) + "</td></tr>";
  return html + "</table></body></html>";
}

// Each task's number is the id of both its checkbox and its hidden gotoTask field. The bookmark
// benchmark lists these same numbers, 1 to tasks, so the two must keep the same numbering.
std::string ScheduleCheckHtml(int tasks) {
  std::string html =
      "<html><head><title>Schedule Check</title><script>function NiceBeforePrint(){} function NiceAfterPrint(){}"
      "</script></head><body><h1>Schedule Check</h1><table><tr><th class=\"noprint\">Bookmark</th><th>ID</th>"
      "<th>Description</th><th>Finding</th></tr>";
  for (int i = 1; i <= tasks; ++i) {
    const std::string id = std::to_string(i);
    html += "<tr><td class=\"noprint\"><input type=\"checkbox\" name=\"bkmk\" id=\"" + id + "\"></td><td>" + id +
            "<input type=\"hidden\" name=\"gotoTask\" id=\"" + id + "\"></td><td>Task " + id +
            "</td><td>No successor</td></tr>";
  }
  return html + "</table></body></html>";
}

// QApplication keeps references to argc and argv for its whole life, so both are static. The
// application is made on the first call, shared by the benchmarks that need Qt, and never deleted.
QApplication& BenchApp() {
  static int argc = 1;
  static char name[] = "quel_report_browser_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    // Has to come before the constructor, which reads the variable to pick its platform plugin.
    // The final 0 leaves a value already set by the caller in place.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return new QApplication(argc, argv);
  }();
  return *app;
}

void PageLayer(benchmark::State& state, const std::string& html) {
  for (auto _ : state) {
    const ReportPage page = ReportPage::FromHtml(html);
    benchmark::DoNotOptimize(page.DisplayHtml());
  }
}

void SetHtmlWithLayout(benchmark::State& state, const std::string& html) {
  // Text layout needs fonts, and Qt's fonts need a living application object.
  BenchApp();
  // The page layer's work and the conversion to QString are done before the loop, so only Qt's own
  // work is timed.
  const std::string shown = ReportPage::FromHtml(html).DisplayHtml();
  const QString text = QString::fromStdString(shown);
  for (auto _ : state) {
    QTextDocument document;
    document.setTextWidth(1000);
    document.setHtml(text);
    // Asking for the size makes Qt finish the layout at the width set above; without it the loop
    // could time little more than the HTML import.
    benchmark::DoNotOptimize(document.size());
  }
}

void BM_RiskReportPageLayer(benchmark::State& state) { PageLayer(state, RiskReportHtml(10000)); }
void BM_RiskReportSetHtml(benchmark::State& state) { SetHtmlWithLayout(state, RiskReportHtml(10000)); }
void BM_ScheduleCheckPageLayer(benchmark::State& state) { PageLayer(state, ScheduleCheckHtml(50000)); }
void BM_ScheduleCheckSetHtml(benchmark::State& state) { SetHtmlWithLayout(state, ScheduleCheckHtml(50000)); }

// Returns a default answer at once, so a question from the window cannot stop a run to wait for a
// user.
class NoBenchPrompt final : public quel::IPrompt {
 public:
  quel::PromptAnswer Ask(const quel::PromptRequest&) override { return {}; }
};

struct BenchReports {
  fs::path folder;
  BenchReports() {
    // The process id keeps the folders of runs at the same time apart.
    folder = fs::temp_directory_path() / ("quel_browser_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a window opens it.
    std::ofstream(folder / "Risk.html") << RiskReportHtml(10000);
    std::ofstream(folder / "Other.html") << "<html><body><p>Other report</p></body></html>";
  }
  ~BenchReports() {
    // The overload with an error code reports failure without throwing, which matters inside a
    // destructor.
    std::error_code error;
    fs::remove_all(folder, error);
  }
};

// The first display of the 10,000-risk report in a window: parse, the
// copy shown, setHtml and layout.
void BM_RiskReportFirstDisplay(benchmark::State& state) {
  BenchApp();
  // Declared before the window, so the window is destroyed first and the files outlive it.
  const BenchReports reports;
  for (auto _ : state) {
    // A new window for each iteration keeps a page parsed earlier from being reused. Building and
    // destroying the window therefore count in the measured time.
    quel::reportbrowser::frmViewer window(reports.folder, std::make_unique<NoBenchPrompt>());
    window.show();
    window.Viewer().OpenReportFromCommandLine(true, (reports.folder / "Risk.html").string());
    benchmark::DoNotOptimize(window.WebBrowser1->document()->size());
  }
}

// A switch back to the unchanged report's tab.
void BM_RiskReportTabSwitch(benchmark::State& state) {
  BenchApp();
  const BenchReports reports;
  quel::reportbrowser::frmViewer window(reports.folder, std::make_unique<NoBenchPrompt>());
  window.show();
  // Both reports are opened before the loop, so their first parse and layout stay out of the
  // measured switches.
  window.Viewer().OpenReportFromCommandLine(true, (reports.folder / "Risk.html").string());
  window.Viewer().OpenReportFromCommandLine(false, (reports.folder / "Other.html").string());
  int tab = 1;
  for (auto _ : state) {
    window.SelectTab(tab);
    window.Viewer().TabSwitch();
    benchmark::DoNotOptimize(window.WebBrowser1->document()->size());
    // Alternates 1, 2, 1, 2, so each iteration asks for the tab the last one left. The reported
    // time is thus a mean over switches in both directions, not over switches to one page alone.
    tab = 3 - tab;
  }
}

// The parse of the 50,000-task schedule-check page, and the boxes of its
// 50,000 bookmarks ticked from the plan's list (indexing the boxes included).
void BM_ScheduleCheckParse(benchmark::State& state) {
  const std::string html = ScheduleCheckHtml(50000);
  // Only Empty is asked, so no copy for display is made; the gap to BM_ScheduleCheckPageLayer is
  // roughly the cost of that copy.
  for (auto _ : state) benchmark::DoNotOptimize(ReportPage::FromHtml(html).Empty());
}

void BM_ScheduleCheckSyncBookmarks(benchmark::State& state) {
  const std::string html = ScheduleCheckHtml(50000);
  std::string list;
  // Gives "1;2;3;" and so on, with a semicolon after the last number too.
  for (int i = 1; i <= 50000; ++i) list += std::to_string(i) + ";";
  quel::reportbrowser::TempPages temp(fs::temp_directory_path() / "quel_browser_bench_sync");
  quel::reportbrowser::clsWebBrowser browser(temp);
  browser.SetWB(true);
  browser.SetHtml(html);
  for (auto _ : state) {
    // Called inside the loop so that its cost is measured together with the ticking in each pass.
    browser.SetPageDocument();
    browser.CheckListedBookmarks(list);
    // Calling back needs a list that is not empty, which the 50,000 boxes of the page provide.
    benchmark::DoNotOptimize(browser.BookmarkChecks().back());
  }
}

BENCHMARK(BM_ScheduleCheckParse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleCheckSyncBookmarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiskReportPageLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiskReportSetHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleCheckPageLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScheduleCheckSetHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiskReportFirstDisplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiskReportTabSwitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
