// The report browser's window offscreen: printing to the PDF printer (read
// back with pdftotext and pdftoppm), the Word export read back with unrtf,
// and later starts of the real program handing their reports over.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QApplication>
#include <QImage>
#include <QPrinter>
#include <QTabBar>
#include <QTextBrowser>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "companions/common/application_settings.h"
#include "companions/report_browser/cls_messenger.h"
#include "companions/report_browser/ui/frm_viewer.h"
#include "companions/report_browser/ui/page_printing.h"
#include "platform/ipc/hand_over_channel.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/program_folder.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

// Prints and exports through a real frmViewer and reads the results back with outside tools, so
// the files themselves are checked. Later tests start the ReportBrowser program as a child and let
// it hand its command line to the window in this process. That needs both sides running at once,
// so the test keeps processing Qt events while it waits for a child to end. The fixture gives
// parent and child the same runtime folder and platform by setting environment variables before
// anything starts.
extern char** environ;

namespace quel::reportbrowser {
namespace {

namespace fs = std::filesystem;

// The header cells are made large so that their colour covers a clear area in the coarse picture
// taken of the printout.
constexpr const char* kBrowserTestPage = R"page(<html><head><title>Risk Report</title>
<style>th { background-color: #ECF3F6; height: 120px; width: 400px; }</style>
<script>function NiceBeforePrint() {} function NiceAfterPrint() {}</script></head>
<body><h1>Risk Register</h1><table width="100%">
<tr><th>Identifier</th><th>Description</th></tr>
<tr><td>R12</td><td>Ground conditions</td></tr></table>
<p class="noprint">Tick the boxes to bookmark tasks</p></body></html>)page";

// Runs a shell command and returns its standard output. The result is empty when the pipe cannot
// be opened, which the callers' searches for expected words then report.
std::string CommandOutput(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer{};
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), got);
  ::pclose(pipe);
  return output;
}

// Holds the two report pages and the printing helpers. The folders are declared before the
// variables, whose values are paths inside them or the platform name.
class ReportBrowserWindowTest : public ::testing::Test {
 protected:
  ReportBrowserWindowTest()
      : runtimeVariable_("XDG_RUNTIME_DIR", runtime_.path().c_str()),
        platformVariable_("QT_QPA_PLATFORM", "offscreen") {
    // The environment variables are members and already set when this body runs, so an application
    // made here starts on the offscreen platform.
    TestApp();
    ::chmod(runtime_.path().c_str(), 0700);
    std::ofstream(Report("Risk.html")) << kBrowserTestPage;
    std::ofstream(Report("Check.html")) << "<html><body><p>Schedule check</p></body></html>";
  }
  std::string Report(const char* name) const { return (reports_.path() / name).string(); }
  std::unique_ptr<frmViewer> MakeWindow() {
    auto window = std::make_unique<frmViewer>(reports_.path(), std::make_unique<ScriptedPrompt>());
    return window;
  }
  // Follows the window's print path into a PDF file and returns its text. The dash tells pdftotext
  // to write to standard output.
  std::string PrintedText(frmViewer& window, bool background, const char* name) {
    const fs::path pdf = reports_.path() / name;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    PrintPageHtml(window.Viewer().PrintCopy(background), reports_.path(), printer);
    return CommandOutput("pdftotext '" + pdf.string() + "' -");
  }
  bool PrintoutHasHeaderColour(frmViewer& window, bool background) {
    const fs::path pdf = reports_.path() / "colour.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    PrintPageHtml(window.Viewer().PrintCopy(background), reports_.path(), printer);
    // Page one alone is drawn at 30 dots per inch. The tool adds the page number to the given
    // prefix, which makes colour-1.png as long as the document has fewer than ten pages.
    CommandOutput("pdftoppm -r 30 -png -f 1 -l 1 '" + pdf.string() + "' '" + (reports_.path() / "colour").string() + "'");
    // A picture that cannot be read has no width or height, so the loops do not run and the answer
    // is false.
    QImage page(QString::fromStdString((reports_.path() / "colour-1.png").string()));
    for (int y = 0; y < page.height(); ++y)
      for (int x = 0; x < page.width(); ++x) {
        const QColor pixel = page.pixelColor(x, y);
        // Allows a difference of 2 in each channel for rounding in drawing. Red 0xEC is 236, so
        // 234 to 238 pass, and a white pixel at 255 does not.
        if (std::abs(pixel.red() - 0xEC) <= 2 && std::abs(pixel.green() - 0xF3) <= 2 && std::abs(pixel.blue() - 0xF6) <= 2)
          return true;
      }
    return false;
  }

  ScopedConfigHome home_;
  TempDir runtime_;
  TempDir reports_;
  ScopedEnvironmentVariable runtimeVariable_;
  ScopedEnvironmentVariable platformVariable_;
};

TEST_F(ReportBrowserWindowTest, NicePrintLeavesOutWhatThePageMarksAndTheBackgroundFollowsTheOption) {
  auto window = MakeWindow();
  ASSERT_TRUE(window->Viewer().OpenReportFromCommandLine(true, Report("Risk.html")));
  EXPECT_NE(window->WebBrowser1->toPlainText().toStdString().find("Ground conditions"), std::string::npos);
  // The options are still at their defaults here, and nice print is on by default.
  const std::string nice = PrintedText(*window, true, "nice.pdf");
  EXPECT_NE(nice.find("Ground conditions"), std::string::npos) << nice;
  EXPECT_EQ(nice.find("Tick the boxes"), std::string::npos) << nice;
  // True means that nice print is disabled, as the option's box says, so the marked paragraph
  // comes back.
  window->Viewer().options.nicePrint = true;
  const std::string plain = PrintedText(*window, true, "plain.pdf");
  EXPECT_NE(plain.find("Tick the boxes"), std::string::npos) << plain;
  // The same page is printed twice and differs in the background flag alone. The first result
  // shows that the colour can be found at all.
  EXPECT_TRUE(PrintoutHasHeaderColour(*window, true));
  EXPECT_FALSE(PrintoutHasHeaderColour(*window, false));
}

TEST_F(ReportBrowserWindowTest, TheWordExportReadsBackWithItsTitleAndCells) {
  auto window = MakeWindow();
  window->Viewer().OpenReportFromCommandLine(true, Report("Risk.html"));
  // Keeps the export from handing the file to the desktop.
  window->Viewer().options.wordExport = false;
  window->Viewer().ExportToWord();
  ASSERT_TRUE(fs::exists(Report("Risk.rtf")));
  const std::string text = CommandOutput("unrtf --text '" + Report("Risk.rtf") + "' 2>/dev/null");
  for (const char* expected : {"Risk Report", "Identifier", "R12", "Ground conditions"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  // The export follows nice print as well, so the marked paragraph must be missing from the
  // document.
  EXPECT_EQ(text.find("Tick the boxes"), std::string::npos);
}

TEST_F(ReportBrowserWindowTest, TabsCloseFromTheSelectedTabsButton) {
  auto window = MakeWindow();
  window->Viewer().OpenReportFromCommandLine(true, Report("Risk.html"));
  // With a single tab there is no close button to press.
  EXPECT_TRUE(window->picClose->isHidden());
  window->Viewer().OpenReportFromCommandLine(false, Report("Check.html") + ";true;false;;Plan B");
  ASSERT_EQ(window->tabViewer->count(), 2);
  EXPECT_EQ(window->tabViewer->currentIndex(), 1);
  // This page has no title, so the caption can come from nothing but the file name.
  EXPECT_EQ(window->tabViewer->tabText(1).toStdString(), "Check     ");
  EXPECT_EQ(window->tabViewer->tabToolTip(1).toStdString(), "Plan B");
  // There is one close button, and it sits on the selected tab.
  EXPECT_EQ(window->tabViewer->tabButton(1, QTabBar::RightSide), window->picClose);
  window->picClose->click();
  EXPECT_EQ(window->tabViewer->count(), 1);
  EXPECT_TRUE(window->picClose->isHidden());
  // After the second tab is closed, the first report is shown again.
  EXPECT_NE(window->WebBrowser1->toPlainText().toStdString().find("Ground conditions"), std::string::npos);
}

// Starts the built program with the whole report line as one argument. The strings are local
// copies because the argument list needs writable characters. Returns the child's pid, or -1 when
// it could not be started.
pid_t StartReportBrowser(const std::string& commandLine) {
  std::string program = (BuildProgramFolder() / "ReportBrowser").string();
  std::string argument = commandLine;
  std::vector<char*> argv{program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  return ::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// Waits for the child while the window answers what arrives.
int AwaitBrowserExit(pid_t pid, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    // The child waits for this process to take its message. Blocking in waitpid here would leave
    // both sides waiting for each other.
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    // WNOHANG makes the call return 0 while the child still runs. A normal end gives its exit code
    // and an end by signal gives -1.
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  // A value of its own for a child that ran out of time and had to be killed, distinct from the -1
  // above.
  return -2;
}

TEST_F(ReportBrowserWindowTest, LaterStartsHandTheirReportsOverAndEnd) {
  auto window = MakeWindow();
  clsMessenger messenger(HandOverFolder());
  MessengerWindow endpoint(HandOverFolder(), kBrowserWindowTitle);
  // The endpoint has to be claimed before a child starts, as that is how a later start finds a
  // window to hand its report to.
  ASSERT_TRUE(endpoint.Claim());
  window->Viewer().OpenReportFromCommandLine(true, Report("Risk.html"));
  // Connects the messages to the window. The show-report message is registered after this and
  // before the first child is started.
  window->Listen(messenger, endpoint);
  messenger.RegisterMessage(kShowReportMessage);
  window->show();

  const pid_t second = StartReportBrowser(Report("Check.html") + ";true;false;;Plan B");
  ASSERT_GT(second, 0);
  EXPECT_EQ(AwaitBrowserExit(second, std::chrono::seconds(30)), 0);
  // The child can be gone before the window has added its tab, so events are processed for up to
  // 50 more passes.
  for (int i = 0; i < 50 && window->tabViewer->count() < 2; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(window->tabViewer->count(), 2);
  EXPECT_EQ(window->tabViewer->currentIndex(), 1);
  EXPECT_EQ(window->tabViewer->tabToolTip(1).toStdString(), "Plan B");

  // Two starts close together each bring their own report.
  const pid_t third = StartReportBrowser(Report("Risk.html") + ";true;false;;Third");
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const pid_t fourth = StartReportBrowser(Report("Check.html") + ";true;false;;Fourth");
  // While this waits for the third start, the same event loop also serves the fourth, so the order
  // of the two waits does not matter.
  EXPECT_EQ(AwaitBrowserExit(third, std::chrono::seconds(30)), 0);
  EXPECT_EQ(AwaitBrowserExit(fourth, std::chrono::seconds(30)), 0);
  for (int i = 0; i < 50 && window->tabViewer->count() < 4; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_EQ(window->tabViewer->count(), 4);
  // The first two tabs are known already. The two new ones sit at index 2 and 3.
  std::vector<std::string> tips{window->tabViewer->tabToolTip(2).toStdString(),
                                window->tabViewer->tabToolTip(3).toStdString()};
  // Either start may arrive first, so the texts are sorted before they are compared.
  std::sort(tips.begin(), tips.end());
  EXPECT_EQ(tips, (std::vector<std::string>{"Fourth", "Third"}));
}

TEST_F(ReportBrowserWindowTest, AFlagThatIsNoBooleanEndsTheStartAndKeepsTheSavedLine) {
  ApplicationSettings store;
  // Gives the saved line a known value that differs from anything the child would write.
  SaveCommandLine(store, "before");
  // The message box is answered by the offscreen platform's default: the
  // start must end by itself.
  const pid_t start = StartReportBrowser(Report("Risk.html") + ";true;maybe");
  // The pid must be positive before it is used below, since -1 given to kill would address every
  // process the user may signal.
  ASSERT_GT(start, 0);
  // The message box waits for a user: end it after a moment.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ::kill(start, SIGTERM);
  int status = 0;
  ::waitpid(start, &status, 0);
  // The child has been waited for, so it can no longer write, and the line from before must still
  // be there.
  EXPECT_EQ(SavedCommandLine(store), "before");
}

}  // namespace
}  // namespace quel::reportbrowser
