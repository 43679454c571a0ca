// The page protocol without the program: what the shown page links, the
// write-file button, and clsStack.
#include <gtest/gtest.h>

#include "companions/report_browser/cls_stack.h"
#include "companions/report_browser/cls_web_browser.h"
#include "companions/report_browser/report_page.h"
#include "companions/report_browser/temp_pages.h"
#include "tests/support/temp_config_dir.h"

#include <fstream>

namespace quel::reportbrowser {
namespace {

// Feeds HTML with specially named inputs to ReportPage and clsWebBrowser and checks the links and
// the file that come out. The page below is parsed straight from text in one test and loaded from
// a file in another, where the report's folder decides the proposed path. A click is a link
// address passed to AnchorClicked, so the addresses DisplayHtml writes and those AnchorClicked
// understands have to stay in step. With page events off, the links are not drawn and the
// write-file click is refused. The stack test stands alone.
constexpr const char* kProtocolPage =
    "<html><body><table>"
    "<tr><td><input type='checkbox' name='bkmk' id='12' checked></td><td><input type='hidden' name='gotoTask' id='12'>12</td></tr>"
    "<tr><td><input type='checkbox' name='bkmk' id='15'></td><td><input type='hidden' name='gotoTask' id='15'>15</td></tr>"
    "<tr><td></td><td><input type='hidden' name='gotoTask' id='20'>20</td></tr></table>"
    "<input type='hidden' id='FileContents' value='a,b'><input type='hidden' id='FilePath' value='C:\\out\\list.csv'>"
    "<input type='button' id='WriteFileEvent' value='Save list'></body></html>";

std::size_t PageCount(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  // Each search resumes one character after the start of the last match.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(ReportPageEvents, BoxesMarkersAndTheButtonBecomeLinks) {
  const ReportPage page = ReportPage::FromHtml(kProtocolPage);
  // The two lists run in parallel: position 0 is task 12, ticked, and position 1 is task 15, not
  // ticked.
  EXPECT_EQ(page.BookmarkIds(), (std::vector<std::string>{"12", "15"}));
  EXPECT_EQ(page.BookmarkChecks(), (std::vector<bool>{true, false}));
  const std::string shown = page.DisplayHtml(true);
  EXPECT_EQ(PageCount(shown, "gotoTask"), 0u);
  // Three links against two boxes, as task 20 has a marker but no box.
  EXPECT_EQ(PageCount(shown, "href=\"goto:"), 3u);
  EXPECT_NE(shown.find("href=\"goto:20\">20</a>"), std::string::npos) << shown;
  // The boxes are drawn ☑ (U+2611) and ☐ (U+2610).
  EXPECT_NE(shown.find("href=\"bkmk:0\">&#9745;</a>"), std::string::npos) << shown;
  // A box link carries the box's position counted from 0, here 1 for task 15, while a goto link
  // carries the task's ID.
  EXPECT_NE(shown.find("href=\"bkmk:1\">&#9744;</a>"), std::string::npos);
  EXPECT_NE(shown.find("href=\"writefile:\">Save list</a>"), std::string::npos);
  // Without page events the page keeps its markers and gets no links.
  const std::string inert = page.DisplayHtml(false);
  EXPECT_EQ(PageCount(inert, "href="), 0u);
  const ReportPage plain = ReportPage::FromHtml("<html><body><p>No protocol</p></body></html>");
  EXPECT_TRUE(plain.BookmarkIds().empty());
  EXPECT_EQ(PageCount(plain.DisplayHtml(true), "href="), 0u);
}

TEST(ReportPageEvents, WriteFileOnlyWritesWhereTheUserChooses) {
  TempDir folder;
  const std::string report = (folder.path() / "Check.html").string();
  std::ofstream(report) << kProtocolPage;
  TempPages pages(folder.path() / "private");
  std::vector<std::string> proposed;
  // Captured by reference, so the chooser returns whatever this holds at the moment of the click;
  // at first that is empty, as if no file was chosen.
  std::string answer;
  clsWebBrowser browser(pages);
  browser.SetWB(true, nullptr, {{}, {}, [&](const std::string& file) {
                                 proposed.push_back(file);
                                 return answer;
                               }});
  std::string error;
  ASSERT_TRUE(browser.LoadFile(report, error));
  // True says that the link was handled, not that a file was written.
  EXPECT_TRUE(browser.AnchorClicked("writefile:"));
  ASSERT_EQ(proposed.size(), 1u);
  // The page's name, in the report's own folder.
  EXPECT_EQ(proposed[0], folder.path().string() + "/list.csv");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "list.csv"));
  answer = (folder.path() / "chosen.csv").string();
  browser.AnchorClicked("writefile:");
  std::ifstream written(answer);
  // The page's value is "a,b"; the line end is added on writing.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "a,b\r\n");

  clsWebBrowser eventsOff(pages);
  eventsOff.SetWB(false, nullptr, {{}, {}, [&](const std::string& file) {
                                     proposed.push_back(file);
                                     return answer;
                                   }});
  ASSERT_TRUE(eventsOff.LoadFile(report, error));
  EXPECT_FALSE(eventsOff.AnchorClicked("writefile:"));
  // Both entries come from the first browser's two clicks; the refused click never reached the
  // chooser.
  EXPECT_EQ(proposed.size(), 2u);
}

TEST(ReportBrowserStack, KeepsOneEntryPerTextInAnyCase) {
  clsStack stack;
  EXPECT_EQ(stack.Pop(), "");
  EXPECT_EQ(stack.Count(), 0);
  stack.Push("A");
  // Equal but for case, so it replaces "A": the count stays 1 and the newer spelling is kept.
  stack.Push("a");
  EXPECT_EQ(stack.Count(), 1);
  EXPECT_EQ(stack.GetArray()[0], "a");
  stack.Push("b");
  // Positions count from 0 at the bottom: "a" is 0 and "b" is 1.
  EXPECT_EQ(stack.FindItem("B"), std::optional<int>(1));
  EXPECT_EQ(stack.Pop(), "b");
  EXPECT_EQ(stack.Pop(), "a");
  EXPECT_EQ(stack.Pop(), "");
  // A position outside the stack is answered with false.
  EXPECT_FALSE(stack.DeleteItem(7));
}

}  // namespace
}  // namespace quel::reportbrowser
