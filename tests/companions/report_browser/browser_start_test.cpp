// The report browser's command line, report kinds, tabs and options.
#include <gtest/gtest.h>

#include "companions/common/application_settings.h"
#include "companions/common/tool_box.h"
#include "companions/report_browser/browser_command_line.h"
#include "companions/report_browser/cls_doc_type.h"
#include "companions/report_browser/viewer_options.h"
#include "companions/report_browser/viewer_tabs.h"
#include "tests/support/temp_config_dir.h"

namespace quel::reportbrowser {
namespace {

// Checks how text from outside becomes browser state: a command line is split into fields, a flag
// text into a boolean, a file ending into a report kind. The tab test works on one ViewerTabs
// value whose maps are keyed by the tab's position written as text, counted from 1, so closing a
// tab has to move keys as well as tabs. The options test goes through ApplicationSettings, and its
// steps build on each other: the defaults are read before anything is saved.
TEST(BrowserCommandLine, SplitsFiveFieldsAtSemicolons) {
  const ReportCommandLine alone = SplitCommandLine("/r/Risk.html");
  EXPECT_EQ(alone.reportFile, "/r/Risk.html");
  EXPECT_EQ(alone.pageEvents, "");
  EXPECT_EQ(alone.toolTip, "");
  // The empty text between two semicolons still counts as the fourth field, so "Plan A" stays the
  // fifth and lands in toolTip.
  const ReportCommandLine full = SplitCommandLine("/r/Risk.html;true;TRUE;;Plan A;ignored");
  EXPECT_EQ(full.marker, "true");
  EXPECT_EQ(full.pageEvents, "TRUE");
  EXPECT_EQ(full.dataSource, "");
  EXPECT_EQ(full.toolTip, "Plan A");
  // Two separators make three fields, as the empty text after the last one counts.
  EXPECT_EQ(CountFields("a;b;", ";"), 3);
  EXPECT_EQ(FileTitle("/r/a.b.html"), "a.b");
}

TEST(BrowserCommandLine, ReadsTheFlagAsABooleanText) {
  for (const auto& [text, value] : {std::pair{"TRUE", true}, std::pair{"true", true}, std::pair{"False", false},
                                    std::pair{"1", true}, std::pair{"0", false}, std::pair{"-2", true}})
    EXPECT_EQ(ParseBooleanText(text), std::optional<bool>(value)) << text;
  // The result is an optional, so this asks for no value at all; an optional holding false would
  // fail here.
  EXPECT_FALSE(ParseBooleanText("maybe"));
  EXPECT_FALSE(ParseBooleanText("yes"));
}

TEST(BrowserReportKind, FollowsTheFileEndingAndKeepsTheLastWithoutOne) {
  clsDocType kind;
  EXPECT_EQ(kind.SetDocumentTypeFromFile("/r/a.htm"), "HTM");
  EXPECT_TRUE(kind.IsHtml());
  EXPECT_EQ(kind.GetDescription(), "html");
  kind.SetDocumentTypeFromFile("/r/b.HTML");
  EXPECT_TRUE(kind.IsHtml());
  kind.SetDocumentTypeFromFile("/r/c.RPT");
  EXPECT_EQ(kind.GetDescription(), "Crystal");
  // The return value is this file's own ending, while the stored kind stays "RPT" from the file
  // before.
  EXPECT_EQ(kind.SetDocumentTypeFromFile("/r/noending"), "");
  EXPECT_EQ(kind.GetDocumentType(), "RPT");
  // An ending without a description does not fall back on "Crystal", unlike a missing ending.
  kind.SetDocumentTypeFromFile("/r/d.txt");
  EXPECT_EQ(kind.GetDescription(), "");
}

TEST(BrowserTabs, ClosingTheSecondOfThreeRenumbersTheMaps) {
  ViewerTabs tabs;
  for (const char* file : {"/r/Risk.html", "/r/Check.html", "/r/Log.html"}) tabs.Add({TabCaption(file), "", file});
  EXPECT_EQ(tabs.At(1).caption, "Risk     ");
  tabs.plans = {{"1", {}}, {"2", {}}, {"3", {}}};
  // This key belongs to the third tab, which becomes the second once tab 2 is closed.
  tabs.crystalReports = {{"3", {}}};
  tabs.Close(2);
  EXPECT_EQ(tabs.Count(), 2);
  EXPECT_EQ(tabs.At(2).tag, "/r/Log.html");
  std::vector<std::string> keys;
  for (const auto& [key, plan] : tabs.plans) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"1", "2"}));
  ASSERT_EQ(tabs.crystalReports.size(), 1u);
  EXPECT_EQ(tabs.crystalReports.begin()->first, "2");
}

TEST(BrowserOptions, DefaultsAndAValueThatIsNoBoolean) {
  // Declared before the store, so it is in place when the store is built and is destroyed after
  // it.
  ScopedConfigHome home;
  ApplicationSettings store;
  const ViewerOptions fresh = ReadViewerOptions(store);
  EXPECT_TRUE(fresh.printBackground);
  EXPECT_TRUE(fresh.wordExport);
  EXPECT_FALSE(fresh.nicePrint);
  // A stored text that is no boolean reads as false, although the default for a missing value is
  // true.
  store.SaveSetting(kBrowserApplication, kBrowserSection, "PrintBackground", "perhaps");
  EXPECT_FALSE(ReadViewerOptions(store).printBackground);
  ViewerOptions changed;
  changed.wordExport = false;
  WriteViewerOptions(store, changed);
  // The fallback "x" would come back for a key that was not written, so "0" and "" prove that
  // false and empty values are saved too.
  EXPECT_EQ(store.GetSetting(kBrowserApplication, kBrowserSection, "NewWindow", "x"), "0");
  EXPECT_EQ(store.GetSetting(kBrowserApplication, kBrowserSection, "DefaultDirectory", "x"), "");
  EXPECT_EQ(store.GetSetting(kBrowserApplication, kBrowserSection, "WordExport", "x"), "0");
  EXPECT_EQ(store.GetSetting(kBrowserApplication, kBrowserSection, "NicePrint", "x"), "0");
  EXPECT_TRUE(SaveCommandLine(store, "/r/a.html;true;false;;A"));
  EXPECT_EQ(SavedCommandLine(store), "/r/a.html;true;false;;A");
}

}  // namespace
}  // namespace quel::reportbrowser
