/*
 * Builds import logs with CXmlImportLogFile's counterpart in memory and inspects the resulting XML
 * tree.
 */
#include "exchange/framework/import_log_file.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "core/app/clock.h"
#include "document/brenmo_doc.h"
#include "tests/document/document_test_context.h"
#include "platform/xml/xml_node_list_wrapper.h"

namespace quel {
namespace {

class ImportLogFileTest : public ::testing::Test {
 protected:
  // Time moves just when a test sets it, so elapsed times are exact. The clock must be declared
  // before the log, which is constructed from it.
  FixedClock clock_{std::chrono::system_clock::time_point(std::chrono::hours(1000))};
  CImportXmlLogFile log_{clock_};

  // Takes the log anew on each call and keeps the document in a member, so it stays alive while a
  // test walks the nodes. A later call replaces that document.
  CXmlNodeWrapper Root() {
    document_ = log_.GetDocument();
    return document_.GetRoot();
  }
  CXmlDocumentWrapper document_;
};

TEST_F(ImportLogFileTest, BeginMakesTheSixSectionsWithTheirLimits) {
  log_.Begin(kImportLogSourceMsProject, "Import Log for Microsoft Project", "/p/a.mpp", "12");
  log_.SetItemsImported(6, 42);
  // Number 6 addresses the Tasks section as a whole and 7 an item within it, as the issue tests
  // show. The count passed with 7 must therefore have no effect: Tasks keeps 42 and has just the
  // attributes MaxItems and ItemsImported.
  log_.SetItemsImported(7, 5);
  const CXmlNodeWrapper root = Root();
  EXPECT_EQ(root.GetBaseName(), "ImportLog");
  EXPECT_EQ(root.GetAttribute("Type"), "Microsoft Project");
  EXPECT_EQ(root.GetAttribute("Title"), "Import Log for Microsoft Project");
  EXPECT_EQ(root.GetAttribute("Path"), "/p/a.mpp");
  EXPECT_EQ(root.GetAttribute("Version"), "12");
  ASSERT_EQ(root.GetChildCount(), 6);
  const char* names[] = {"Projects", "Calendars", "Resources", "Tasks", "ResourceAssigments", "Links"};
  const char* limits[] = {"N/A", "1000", "10000", "160000", "255 per task", "255 per task"};
  for (int i = 0; i < 6; ++i) {
    const CXmlNodeWrapper section = root.GetChildAt(i);
    EXPECT_EQ(section.GetBaseName(), names[i]);
    EXPECT_EQ(section.GetAttribute("MaxItems"), limits[i]);
  }
  EXPECT_EQ(root.GetChildAt(3).GetAttribute("ItemsImported"), "42");
  EXPECT_EQ(root.GetChildAt(3).GetAttributeCount(), 2);
  // The fallback "none" proves that the attribute exists and is empty; no time has passed since
  // Begin.
  EXPECT_EQ(root.GetAttribute("TimeTaken", "none"), "");
  EXPECT_NE(document_.GetXml().find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), std::string::npos);
}

TEST_F(ImportLogFileTest, AnUnknownSourceKindGivesAnEmptyType) {
  log_.Begin(7, "t", "p", "v");
  EXPECT_EQ(Root().GetAttribute("Type", "none"), "");
}

// The IDs as readers pass them; an apostrophe or a quote must not split an
// item's issues.
class ImportLogItems : public ImportLogFileTest, public ::testing::WithParamInterface<std::string> {};

// Adds an issue for another task between two for the same ID, so the second has to find the
// earlier element again instead of relying on the last one added.
TEST_P(ImportLogItems, IssuesOfOneItemShareOneElement) {
  const std::string id = GetParam();
  log_.Begin(kImportLogSourceMsProject, "t", "p", "v");
  log_.AddIssue(7, "first", id, "d1");
  log_.AddIssue(7, "other task", "B", "b");
  log_.AddIssue(7, "second", id, "d2");
  const CXmlNodeWrapper tasks = Root().GetChildAt(3);
  ASSERT_EQ(tasks.GetChildCount(), 2);
  const CXmlNodeWrapper task = tasks.GetChildAt(0);
  EXPECT_EQ(task.GetBaseName(), "Task");
  EXPECT_EQ(task.GetAttribute("ID"), id);
  // The task element takes the description of its latest issue, while each issue keeps the one it
  // came with: d1 on the first, d2 on the second.
  EXPECT_EQ(task.GetAttribute("Descr"), "d2");
  ASSERT_EQ(task.GetChildCount(), 1);
  const CXmlNodeWrapper issues = task.GetChildAt(0);
  EXPECT_EQ(issues.GetBaseName(), "Issues");
  ASSERT_EQ(issues.GetChildCount(), 2);
  EXPECT_EQ(issues.GetChildAt(0).GetText(), "first");
  EXPECT_EQ(issues.GetChildAt(0).GetAttribute("Descr"), "d1");
  EXPECT_EQ(issues.GetChildAt(1).GetText(), "second");
  EXPECT_EQ(issues.GetChildAt(1).GetAttribute("ID"), id);
  EXPECT_EQ(issues.GetChildAt(1).GetAttribute("Descr"), "d2");
}

INSTANTIATE_TEST_SUITE_P(Ids, ImportLogItems, ::testing::Values("A1", "O'Brien", "a\"b'c"),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           // Cases are named by index because the IDs contain quote characters,
                           // which GoogleTest does not accept in test names.
                           return "Case" + std::to_string(param.index);
                         });

// Kind 6 puts the issue directly under the section's own Issues element, without a Task element in
// between. The empty ID and description are still written as attributes, on both the section and
// the issue.
TEST_F(ImportLogFileTest, SectionLevelIssueWithEmptyIdMarksTheSectionToo) {
  log_.Begin(kImportLogSourceMsProject, "t", "p", "v");
  log_.AddIssue(6, "too many tasks", "", "");
  const CXmlNodeWrapper tasks = Root().GetChildAt(3);
  EXPECT_EQ(tasks.GetAttribute("ID", "none"), "");
  EXPECT_EQ(tasks.GetAttribute("Descr", "none"), "");
  const CXmlNodeWrapper issue = tasks.FindNode("Issues/Issue");
  ASSERT_TRUE(issue.IsValid());
  EXPECT_EQ(issue.GetText(), "too many tasks");
  EXPECT_EQ(issue.GetAttribute("ID", "none"), "");
  EXPECT_EQ(issue.GetAttribute("Descr", "none"), "");
  EXPECT_EQ(tasks.SelectNodes("Issues").GetCount(), 1);
}

TEST_F(ImportLogFileTest, IssuesOutsideTheKindsOrBeforeBeginAreIgnored) {
  // There is no tree to add to before Begin, and the issue must not turn up once Begin has made
  // one. The kinds 12 and -1 lie just outside the valid range at either end.
  log_.AddIssue(7, "early", "A", "a");
  log_.Begin(kImportLogSourceMsProject, "t", "p", "v");
  log_.AddIssue(12, "bad kind", "A", "a");
  log_.AddIssue(-1, "bad kind", "A", "a");
  EXPECT_EQ(Root().SelectNodes("//Issue").GetCount(), 0);
}

TEST_F(ImportLogFileTest, TimeTakenCountsWholeSecondsOfTheSteadyClock) {
  log_.Begin(kImportLogSourceMsProject, "t", "p", "v");
  // No call marks the end of the import: the time is worked out when the document is taken. 3725
  // seconds give 1 hour, 2 minutes and 5 seconds.
  clock_.Set(clock_.Now() + std::chrono::seconds(3725));
  EXPECT_EQ(Root().GetAttribute("TimeTaken"), "01:02:05");
}

TEST_F(ImportLogFileTest, TheLogOfAnImportedPlanEndsWithItsStatistics) {
  DocumentTestContext test;
  const auto plan = test.MakeNewPlan();
  log_.Begin(kImportLogSourceMsProject, "Import Log", "/p/a.mpp", "12");
  // Passing the plan appends its statistics as a seventh child after the six sections. Taking the
  // log again must find them already there rather than append an eighth.
  document_ = log_.GetDocument(plan.get());
  const CXmlNodeWrapper root = document_.GetRoot();
  ASSERT_EQ(root.GetChildCount(), 7);
  EXPECT_EQ(root.GetChildAt(6).GetBaseName(), "PlanStatistics");
  EXPECT_EQ(root.GetChildAt(6).FindNode("TaskSummary").GetChildText("TaskTotal"), "0");
  EXPECT_EQ(log_.GetDocument(plan.get()).GetRoot().GetChildCount(), 7) << "taking the log twice adds it once";
}

}  // namespace
}  // namespace quel
