// The task selector: its stored layout in "TASKSELECTORS", what it tells
// its host, the current task across the two views, filters and a plan that
// changes under it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/definitions/definition_files.h"
#include "document/task_select/task_selector.h"
#include "model/filters/filter_criterion.h"
#include "model/plan_texts.h"
#include "core/file_exception.h"
#include "platform/outside_program.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/document/task_select/task_select_fixture.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// Records what the selector tells its host, in order of arrival. The selector is given a pointer
// to it, so the tests declare the host first and it is destroyed last.
struct SelectorHostRecord final : ITaskSelectorHost {
  void OnSelectorTickChanged(int task, bool state) override { ticks.push_back({task, state}); }
  void OnSelectorCurrentChanged(int task) override { current.push_back(task); }
  void OnSelectorRebuilt() override { ++rebuilt; }
  void OnSelectorActivated(int task) override { activated.push_back(task); }
  void OnSelectorOk() override { ++ok; }
  void OnSelectorPlanChanged() override { ++planChanged; }
  std::vector<std::pair<int, bool>> ticks;
  std::vector<int> current;
  std::vector<int> activated;
  int rebuilt = 0;
  int ok = 0;
  int planChanged = 0;
};

class TaskSelectorTest : public TaskSelectFixture {
 protected:
  // All selectors of a plan share this one text, each with its own entry under the root.
  std::string SelectorsText() { return document->GetPlanTexts().GetPlanData(kTaskSelectorsPlanData); }
  // The element names of the entry's (or, with an empty name, the root's) children.
  std::vector<std::string> SelectorChildNames(const std::string& entry) {
    CXmlDocumentWrapper xml;
    // Not an ASSERT: that returns without a value, which does not compile in a function returning
    // a vector.
    EXPECT_TRUE(xml.LoadXml(SelectorsText()));
    CXmlNodeWrapper node = xml.GetRoot();
    if (!entry.empty()) node = node.FindNode(entry);
    std::vector<std::string> names;
    // An entry that is not found leaves the node invalid, and the result is then an empty list
    // instead of a failure.
    for (int i = 0; node.IsValid() && i < node.GetChildCount(); ++i) names.push_back(node.GetChildAt(i).GetBaseName());
    return names;
  }
  // Has a parser outside the program read the text, so that a mistake shared by the program's own
  // XML writer and reader still shows. With --noout xmllint only parses and prints no document.
  void ExpectXmllintAccepts(const std::string& text) {
    TempDir dir;
    const std::filesystem::path file = dir.path() / "selectors.xml";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before xmllint opens it.
    std::ofstream(file) << text;
    const OutsideProgramResult check = RunOutsideProgram("xmllint", {"--noout", file.string()}, std::chrono::seconds{30});
    // Fails where xmllint is not installed. The assertion leaves this helper only; the calling
    // test goes on.
    ASSERT_TRUE(check.started) << check.error;
    EXPECT_EQ(check.exitCode, 0) << text;
  }
};

TEST_F(TaskSelectorTest, SavingTwiceLeavesOneEntryFirstAndKeepsTheOthers) {
  TaskSelector picker(document.get(), false, false, "GotoTask");
  picker.Initialise();
  picker.SaveSelectorState();
  TaskSelector graph(document.get(), false, true, "DistributionGraph");
  graph.Initialise();
  graph.SaveSelectorState();
  // By now the picker's entry exists and another selector has saved beside it. This save must
  // replace its own entry, keep it in front and leave DistributionGraph alone.
  picker.SaveSelectorState();
  EXPECT_EQ(SelectorChildNames(""), (std::vector<std::string>{"GotoTask", "DistributionGraph"}));
  // Without a filter no Filter element is written, while CollapsedTaskIds is there even though
  // nothing is collapsed.
  EXPECT_EQ(SelectorChildNames("GotoTask"), (std::vector<std::string>{"List", "CollapsedTaskIds", "ShowList"}));
  ExpectXmllintAccepts(SelectorsText());
}

TEST_F(TaskSelectorTest, LayoutAndFilterComeBackInTheStoredOrder) {
  TempDir dir;
  // Field 0 is the ID, so the filter removes S2 alone and lets its child B1 through.
  CFilter filter = Filter(0, kFilterNotEqual, "S2");
  filter.SetDescription("Not S2");
  CFileException error;
  const std::filesystem::path file = WriteNewFilterFile(dir.path(), "NotS2", filter, error);
  ASSERT_FALSE(file.empty());
  {
    // This selector is gone before the next one is made, so everything that comes back must have
    // travelled through the plan's stored text.
    TaskSelector selector(document.get(), false, true, "DistributionGraph");
    selector.Initialise();
    // The top item is the entire-plan item, which has no task ID and is stored as an empty one.
    selector.Tree().SetItemExpanded(selector.Tree().TopItems().front(), false);
    selector.Tree().SetItemExpanded(selector.Tree().ItemOfTask(s1), false);
    selector.ShowListView(true);
    // The save must come before the edit below, which needs the DistributionGraph entry to exist.
    selector.SaveSelectorState();
    // The filter's file goes in through the stored text, as the menu leaves it.
    CXmlDocumentWrapper xml;
    ASSERT_TRUE(xml.LoadXml(SelectorsText()));
    xml.GetRoot().FindNode("DistributionGraph").SetChildText("Filter", file.string());
    document->GetPlanTexts().SetPlanData(kTaskSelectorsPlanData, xml.GetXml());
  }
  TaskSelector again(document.get(), false, true, "DistributionGraph");
  again.Initialise();
  EXPECT_TRUE(again.IsListShown());
  ASSERT_NE(again.GetFilter(), nullptr);
  // The label shows the filter's description, "Not S2", and not the name of its file, "NotS2".
  EXPECT_EQ(again.FilterLabel(), " Filter: Not S2");
  EXPECT_EQ(again.Tree().ItemOfTask(s2), -1);
  // The plan's empty ID comes after the task IDs, although its item stands above them in the tree.
  EXPECT_EQ(again.Tree().GetCollapsedIds(), (std::vector<std::string>{"S1", ""}));
  // Saves from the restored state, so Filter is now written by the selector itself, as the last
  // element.
  again.SaveSelectorState();
  EXPECT_EQ(SelectorChildNames("DistributionGraph"),
            (std::vector<std::string>{"List", "CollapsedTaskIds", "ShowList", "Filter"}));
  CXmlDocumentWrapper xml;
  ASSERT_TRUE(xml.LoadXml(SelectorsText()));
  // Counts two because the empty ID has an element of its own. If it were left out, the plan item
  // would come back expanded.
  EXPECT_EQ(xml.GetRoot().FindNode("DistributionGraph/CollapsedTaskIds").GetChildCount(), 2);
  ExpectXmllintAccepts(SelectorsText());
  again.ClearFilter();
  EXPECT_EQ(again.FilterLabel(), "");
}

TEST_F(TaskSelectorTest, NamesThatCannotNameAnEntryStoreNothing) {
  // The name is used as an XML element name, which cannot be empty, contain a space or begin with
  // a digit. In "a:b" the colon would mark a namespace prefix.
  for (const char* name : {"", "Two words", "1st", "a:b"}) {
    TaskSelector selector(document.get(), false, false, name);
    selector.Initialise();
    selector.ShowListView(true);
    selector.SaveSelectorState();
    // A negative index means the plan has no selector text at all, not merely one without this
    // entry.
    EXPECT_LT(document->GetPlanTexts().FindPlanDataIndex(kTaskSelectorsPlanData, false), 0) << name;
    EXPECT_FALSE(selector.LoadSelectorState()) << name;
  }
}

TEST_F(TaskSelectorTest, BadStoredTextsGiveTheDefaultsAndAValidNextSave) {
  struct BadSelectorCase {
    const char* text;
  };
  // An element left open, text that is no XML, and well-formed XML with a different root. All
  // three must load as if nothing were stored.
  for (const BadSelectorCase c : {BadSelectorCase{"<TaskSelectors><GotoTask>"}, BadSelectorCase{"not xml"},
                                  BadSelectorCase{"<Other/>"}}) {
    document->GetPlanTexts().SetPlanData(kTaskSelectorsPlanData, c.text);
    TaskSelector selector(document.get(), false, false, "GotoTask");
    selector.Initialise();
    EXPECT_FALSE(selector.IsListShown());
    EXPECT_EQ(selector.GetFilter(), nullptr);
    // The save starts a fresh text instead of adding to the bad one, so GotoTask is the only entry
    // afterwards.
    selector.SaveSelectorState();
    EXPECT_EQ(SelectorChildNames(""), std::vector<std::string>{"GotoTask"}) << c.text;
    ExpectXmllintAccepts(SelectorsText());
  }
  // A filter file that cannot be read gives no filter.
  CXmlDocumentWrapper xml;
  // Continues from the valid text that the last round of the loop saved, and changes only the
  // filter path.
  ASSERT_TRUE(xml.LoadXml(SelectorsText()));
  xml.GetRoot().FindNode("GotoTask").SetChildText("Filter", "/no/such/filter.qfl");
  document->GetPlanTexts().SetPlanData(kTaskSelectorsPlanData, xml.GetXml());
  TaskSelector selector(document.get(), false, false, "GotoTask");
  selector.Initialise();
  EXPECT_EQ(selector.GetFilter(), nullptr);
}

TEST_F(TaskSelectorTest, TicksReachBothViewsAndTheHostHearsOnlyTheUsersOnes) {
  SelectorHostRecord host;
  TaskSelector selector(document.get(), true, false, "");
  selector.SetHost(&host);
  selector.Initialise();
  // Stands for a tick made by the user in one of the views: it is carried to both and reported to
  // the host once.
  selector.OnChildTickChanged(a10, true);
  EXPECT_TRUE(selector.List().IsTicked(a10));
  EXPECT_TRUE(selector.Tree().IsTicked(a10));
  ASSERT_EQ(host.ticks.size(), 1u);
  EXPECT_EQ(host.ticks[0], std::make_pair(a10, true));
  // From here on the ticks are set by the program. None of the four calls may reach the host, and
  // the ID no task has is passed over.
  selector.SetSelectedTasks({"B1", "A1", "NOPE"});
  selector.SetTaskSelected("S2", true);
  selector.ClearSelectedTasks();
  selector.SetSelectedTasks({"B1", "A1"});
  EXPECT_EQ(host.ticks.size(), 1u);
  // A10 was cleared along with the rest. The IDs come in plan order, where B1 precedes A1,
  // whatever order they were set in.
  EXPECT_EQ(selector.GetSelectedTasks(), (std::vector<std::string>{"B1", "A1"}));
}

TEST_F(TaskSelectorTest, SwitchingViewsKeepsTheCurrentTask) {
  TaskSelector selector(document.get(), false, true, "");
  selector.Initialise();
  selector.SelectTask("A11");
  EXPECT_EQ(selector.GetCurrentTaskId(), "A11");
  selector.SwitchToList();
  EXPECT_EQ(selector.GetCurrentTaskId(), "A11");
  EXPECT_EQ(selector.GetCurrentTaskIndex(), a11);
  // Sets the row on the list directly, without going through the selector. The switch must
  // therefore ask the view being left for its current task, and not rely on an ID remembered from
  // SelectTask.
  selector.List().SetCurrentRow(selector.List().RowOfTask(b1));
  selector.SwitchToTree();
  EXPECT_EQ(selector.GetCurrentTaskId(), "B1");
  // The entire-plan entry, and an ID no task has, give no task.
  selector.SelectTask("");
  EXPECT_EQ(selector.GetCurrentTaskId(), "");
  EXPECT_EQ(selector.GetCurrentTaskIndex(), -1);
  selector.SelectTask("GONE");
  EXPECT_EQ(selector.GetCurrentTaskIndex(), -1);
}

TEST_F(TaskSelectorTest, ReturnSearchesInTheSearchBoxAndIsOkElsewhere) {
  SelectorHostRecord host;
  TaskSelector selector(document.get(), false, false, "");
  selector.SetHost(&host);
  selector.Initialise();
  // Initialise may already have reported a rebuild, so the test compares with this count and not
  // with zero.
  const int rebuilt = host.rebuilt;
  selector.SetSearchText("A10");
  // True means the key was used up by the search. Setting the text and pressing Return give one
  // rebuild between them, and the dialog's OK stays untouched.
  EXPECT_TRUE(selector.OnReturnKey(true));
  EXPECT_EQ(host.rebuilt, rebuilt + 1);
  EXPECT_EQ(host.ok, 0);
  EXPECT_EQ(selector.List().RowCount(), 2);  // A10 and A100
  EXPECT_FALSE(selector.OnReturnKey(false));
  EXPECT_EQ(host.ok, 1);
}

TEST_F(TaskSelectorTest, APlanChangedUnderTheSelectorIsReadAgain) {
  SelectorHostRecord host;
  TaskSelector selector(document.get(), true, false, "");
  selector.SetHost(&host);
  selector.Initialise();
  selector.SetSelectedTasks({"A1", "B1"});
  selector.SelectTask("A1");
  // The removal can shift the indexes of later tasks, so the fixture's a1 is not used after it.
  // The checks look the index up by ID.
  ASSERT_TRUE(document->DeleteTask(nullptr, s1a, false, false, false));
  // The selector only passes the change on. Its views keep the old tasks until Refresh is called.
  EXPECT_EQ(host.planChanged, 1);
  // Before the refresh the plan answers; after it the views hold the plan.
  EXPECT_EQ(selector.GetCurrentTaskIndex(), document->GetTaskIndexById("A1"));
  selector.Refresh();
  EXPECT_EQ(selector.Tree().TaskCount(), document->GetTaskCount());
  // The ticks are found again by ID. They were set as A1, B1 and are returned in plan order.
  EXPECT_EQ(selector.GetSelectedTasks(), (std::vector<std::string>{"B1", "A1"}));
  EXPECT_EQ(selector.List().RowCount(), document->GetTaskCount());
  EXPECT_EQ(selector.GetCurrentTaskIndex(), document->GetTaskIndexById("A1"));
}

TEST_F(TaskSelectorTest, ARenamedTaskIsFoundByItsNewIdAfterTheRefresh) {
  SelectorHostRecord host;
  TaskSelector selector(document.get(), true, false, "");
  selector.SetHost(&host);
  selector.Initialise();
  selector.SetSelectedTasks({"A1"});
  selector.SelectTask("A1");
  Task(a1).ID = "Z1";
  // The ID was written straight into the record, so the plan's ID index still holds "A1". It must
  // be dropped before anyone is notified and looks up "Z1".
  document->GetRecords().InvalidateTaskIdIndex();
  // Passing both IDs is what lets the selector carry over a tick and a current task that it finds
  // by ID. Without the old one, Refresh would look for "A1" in vain.
  document->NotifyTaskRenumbered("A1", "Z1");
  EXPECT_EQ(host.planChanged, 1);
  selector.Refresh();
  // Renaming moves no task, so the index a1 is still good here, unlike after a deletion.
  EXPECT_EQ(selector.Tree().FindTask("Z1"), a1);
  EXPECT_EQ(selector.Tree().FindTask("A1"), -1);
  EXPECT_EQ(selector.List().CellText(selector.List().RowOfTask(a1), 0), "Z1");
  // The tick and the current task follow the new ID.
  EXPECT_EQ(selector.GetSelectedTasks(), std::vector<std::string>{"Z1"});
  EXPECT_EQ(selector.GetCurrentTaskId(), "Z1");
}

}  // namespace
}  // namespace quel
