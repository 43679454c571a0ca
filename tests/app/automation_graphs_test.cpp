// The script graph objects where they meet the program's windows and
// printers: DistributionAnalyzer.Show opening the analyzer window of the
// started program over its active plan window, and the graphs' printouts
// on a PDF printer read back by poppler's pdfinfo.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/automation/qt_automation_host.h"
#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "automation/graphs/ccom_distribution_analyzer.h"
#include "automation/graphs/ccom_histogram.h"
#include "document/print/page_setup.h"
#include "outputs/distribution_analyzer/ui/distr_analyzer_dialog.h"
#include "platform/automation/dispatch.h"
#include "platform/ui/qt_printer_port.h"
#include "tests/app/started_program_test.h"
#include "tests/automation/risk/risk_plan_fixture.h"
#include "tests/support/program_output.h"
#include "tests/support/std_regex.h"
#include "tests/support/temp_config_dir.h"
#include "tests/views/common/pdf_page_count.h"

namespace quel {
namespace {

class AnalyzerShowTest : public StartedProgramTest {};

// Show is called twice on the same object: first with no plan window, where it must return S_OK
// without waiting, then with an active one, where it returns only after the dialog has been
// closed.
TEST_F(AnalyzerShowTest, ShowOpensTheAnalyzerWindowModallyOverTheActivePlanWindow) {
  ASSERT_TRUE(started);
  ASSERT_NE(app->GetAutomationHost(), nullptr);
  // The object is held through its dispatch interface, so the test calls Show by name as a script
  // does.
  const Ref<Dispatch> analyzer(CCOMDistributionAnalyzer::Create(*app->GetAutomationHost()).Get());
  // No plan window: nothing opens and the call returns.
  EXPECT_EQ(CallMember(*analyzer, "Show", InvokeKind::Method).hr, S_OK);

  const std::filesystem::path file = folder.path() / "Shown.plan";
  WritePlan(file);
  ASSERT_TRUE(app->OpenPlanFile(file.string(), "Shown.plan"));
  ASSERT_NE(ActivateOnlyPlanWindow(), nullptr);
  app->MainFrame()->show();

  std::string title;
  bool modal = false;
  // The timer repeats, so it does not matter how many ticks pass before the dialog is up: a tick
  // that finds no dialog does nothing and the next one looks again 5 ms later.
  auto* timer = new QTimer(app->MainFrame());
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, &title, &modal] {
    if (auto* dialog = dynamic_cast<DistrAnalyzerDialog*>(QApplication::activeModalWidget())) {
      // The timer is stopped before anything else, so no further tick can handle the same dialog.
      // Title and modality are copied out while the dialog is open, since Show returns after the
      // reject and the checks come later.
      timer->stop();
      title = dialog->windowTitle().toStdString();
      modal = dialog->isModal();
      dialog->reject();
      timer->deleteLater();
    }
  });
  timer->start();
  EXPECT_EQ(CallMember(*analyzer, "Show", InvokeKind::Method).hr, S_OK);
  EXPECT_EQ(title, "Distribution Analyzer");
  EXPECT_TRUE(modal);
}

// Printing is redirected to PDF files. The printer opener reads printed_ at the moment a printout
// starts, so a test sets that path before each print call, and a second print without a new path
// would go to the same file.
class GraphPrintTest : public RiskPlanWrapperTest {
 protected:
  void SetUp() override {
    // Qt's printing classes need the application object, so it is created before the rest of the
    // set-up.
    TestQtApplication();
    RiskPlanWrapperTest::SetUp();
    // The variable is held in a member, not in a local, so that the setting lasts beyond SetUp
    // into the test body.
    dataHome_ = std::make_unique<ScopedEnvironmentVariable>("XDG_DATA_HOME", (folder_ / "data").c_str());
    host_.SetPrinterOpener([this](const CPageSetup& setup) -> std::unique_ptr<PrinterPort> {
      // The last argument is true for every orientation other than portrait, which is how the page
      // setup of a graph reaches the PDF.
      return MakePdfPrinter(printed_, 300, setup.orientation != CPageSetup::kPortrait);
    });
  }
  std::unique_ptr<ScopedEnvironmentVariable> dataHome_;
  std::filesystem::path printed_;
};

TEST_F(GraphPrintTest, TheDistributionGraphAndTheAnalyzerPrintOnePageEach) {
  ASSERT_TRUE(RunSeeded());
  ASSERT_TRUE(wrapper_->AddToDistributionAnalyzer(3, "")) << wrapper_->GetErrorText();
  const Ref<Dispatch> graph(CCOMHistogram::Create(host_, PlanAutomationLink::Of(host_, *plan_).DocumentRef()).Get());
  ASSERT_EQ(CallMember(*graph, "SelectViewType", InvokeKind::Method, {Variant::I4(3), Variant::Text("")}).hr, S_OK);
  printed_ = folder_ / "graph.pdf";
  ASSERT_EQ(CallMember(*graph, "PrintDistributionGraph", InvokeKind::Method).hr, S_OK);
  const Ref<Dispatch> analyzer(CCOMDistributionAnalyzer::Create(host_).Get());
  printed_ = folder_ / "analyzer.pdf";
  ASSERT_EQ(CallMember(*analyzer, "PrintDistributionGraph", InvokeKind::Method).hr, S_OK);

  // Both files get the same checks, and the trace adds the file name to a failure message.
  for (const char* name : {"graph.pdf", "analyzer.pdf"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path pdf = folder_ / name;
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const std::optional<std::string> info = ProgramOutput("pdfinfo", {pdf.string()});
    // Without pdfinfo the test ends here as skipped. The file's existence and its page count from
    // the project's own counter have been checked by then.
    if (!info) GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_TRUE(std::regex_search(*info, std::regex("Pages:\\s+1\n"))) << *info;
    // The graphs' page setups are landscape.
    EXPECT_TRUE(std::regex_search(*info, std::regex("Page size:\\s+842 x 595 pts"))) << *info;
  }
}

}  // namespace
}  // namespace quel
