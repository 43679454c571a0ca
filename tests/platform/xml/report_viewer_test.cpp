// Reports shown in the report browser go to the program's own report window
// when the shell has one and the browser is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "platform/xml/report_files.h"
#include "platform/xml/report_viewer.h"
#include "core/app/shell_port.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// A shell with a report window that records what it showed; it may refuse.
class ViewingShell final : public ShellPort, public IReportViewer {
 public:
  bool ShowReport(const std::filesystem::path& report, const std::string&) override {
    // The report is recorded before the answer is given, so a refused report counts as shown too.
    shown.push_back(report);
    return accepts;
  }
  bool OpenDocument(const std::filesystem::path& file) override {
    opened.push_back(file);
    return true;
  }
  bool StartProgram(const std::filesystem::path&, const std::string&, const std::filesystem::path&) override {
    // No program can be started through this shell, so a report reaches the user only by the
    // window or by OpenDocument.
    return false;
  }
  bool OpenAddress(const std::string&) override { return false; }

  bool accepts = true;
  std::vector<std::filesystem::path> shown;
  std::vector<std::filesystem::path> opened;
};

// The first two flags are inputs: whether the report browser is wanted and whether the window
// accepts. The last two are the expected calls: inWindow means ShowReport was asked, even if it
// refused, and onDesktop means OpenDocument was used.
struct ReportViewerCase {
  const char* name;
  bool browser;
  bool accepts;
  bool inWindow;
  bool onDesktop;
};

class ReportViewerTest : public ::testing::TestWithParam<ReportViewerCase> {};

TEST_P(ReportViewerTest, WhereTheReportShows) {
  TempDir folder;
  const std::filesystem::path report = folder.path() / "Report.html";
  std::ofstream(report) << "<html/>";
  ApplicationContext context;
  // The test keeps its own shared pointer, so it can read the recorded calls after the context has
  // used the shell.
  auto shell = std::make_shared<ViewingShell>();
  shell->accepts = GetParam().accepts;
  context.SetShell(shell);
  // This folder is never created, so no installed browser can be found there.
  context.m_strProgramFolder = folder.path() / "program";
  ShowReportFile(context, report, GetParam().browser, false);
  EXPECT_EQ(shell->shown.size(), GetParam().inWindow ? 1u : 0u);
  EXPECT_EQ(shell->opened.size(), GetParam().onDesktop ? 1u : 0u);
}

// A refusing window is asked first and the desktop then takes over, so both calls are expected.
// When the browser is not wanted, the window is not asked at all, although it would accept.
INSTANTIATE_TEST_SUITE_P(Shells, ReportViewerTest,
                         ::testing::Values(ReportViewerCase{"BrowserWanted", true, true, true, false},
                                           ReportViewerCase{"WindowRefuses", true, false, true, true},
                                           ReportViewerCase{"DesktopWanted", false, true, false, true}),
                         [](const ::testing::TestParamInfo<ReportViewerCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace quel
