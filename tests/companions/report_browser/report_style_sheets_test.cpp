// The program's schedule-check style sheet writes the page protocol the
// browser acts on: a box per task row, a marker in each task cell, the
// bookmark column marked "noprint" and NiceBeforePrint for other browsers.
// The sheet runs in xsltproc, a processor of its own.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "companions/report_browser/report_page.h"
#include "tests/support/source_tree.h"
#include "tests/support/temp_config_dir.h"

namespace quel::reportbrowser {
namespace {

// Turns a small schedule-check XML file into HTML with the real style sheet, then reads that HTML
// with ReportPage to see that the two agree. The helper runs xsltproc through a pipe and collects
// its standard output. It returns an empty string when the pipe cannot be opened, and error output
// is discarded, so a failed transformation shows up as a page without an html tag. The test stops
// at that point before it looks at ids, links or print copies.
std::string ScheduleCheckPageFromSheet(const std::filesystem::path& input) {
  const std::string command = "xsltproc '" + SourceTreePath("resources/Others/ScheduleChecker.xsl").string() + "' '" +
                              input.string() + "' 2>/dev/null";
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer{};
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), got);
  ::pclose(pipe);
  return output;
}

TEST(ReportStyleSheets, TheScheduleCheckWritesThePageProtocol) {
  TempDir folder;
  const std::filesystem::path input = folder.path() / "check.xml";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before xsltproc reads it.
  std::ofstream(input) << "<ScheduleChecker><Plan><Title>Site</Title></Plan>"
                          "<OpenEndedTasks><Checked>true</Checked><Options>all</Options>"
                          "<Item><Task><Name>12</Name><Description>Dig</Description></Task>"
                          "<IsFinishTask>true</IsFinishTask><SucceedingLinksCount>0</SucceedingLinksCount></Item>"
                          "<Item><Task><Name>15</Name><Description>Pour</Description></Task>"
                          "<IsStartTask>true</IsStartTask><PreceedingLinksCount>0</PreceedingLinksCount></Item>"
                          "</OpenEndedTasks>"
                          "<Constraints><Checked>true</Checked><Item><Task><Name>20</Name><Description>Cure</Description>"
                          "</Task><Constraint>Must start on</Constraint></Item></Constraints></ScheduleChecker>";
  const std::string html = ScheduleCheckPageFromSheet(input);
  ASSERT_NE(html.find("<html"), std::string::npos) << html;
  const ReportPage page = ReportPage::FromHtml(html);
  // The ids come in page order and from both sections: 12 and 15 from the open-ended tasks, 20
  // from the constraints.
  EXPECT_EQ(page.BookmarkIds(), (std::vector<std::string>{"12", "15", "20"}));
  EXPECT_TRUE(page.DefinesNiceBeforePrint());
  // With the argument true the shown copy carries goto: and bkmk: links, and the sheet's gotoTask
  // calls are gone.
  const std::string shown = page.DisplayHtml(true);
  EXPECT_EQ(shown.find("gotoTask"), std::string::npos);
  for (const char* link : {"href=\"goto:12\"", "href=\"goto:15\"", "href=\"goto:20\"", "href=\"bkmk:2\""})
    EXPECT_NE(shown.find(link), std::string::npos) << link;
  const std::string printed = page.PrintHtml(true, true);
  EXPECT_EQ(printed.find("Bookmark"), std::string::npos);
  EXPECT_EQ(printed.find("bkmk"), std::string::npos);
  EXPECT_NE(printed.find("Pour"), std::string::npos);
  // Without nice print the column is still there, which proves that the copy above lost it through
  // nice print and not because the sheet never wrote it.
  EXPECT_NE(page.PrintHtml(false, true).find("Bookmark"), std::string::npos);
}

}  // namespace
}  // namespace quel::reportbrowser
