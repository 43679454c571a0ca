// Activity code titles and values, and the WBS from the STR file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/olderplanner/mallor_items.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/link_record.h"
#include "risk/risk.h"
#include "model/records/plan_records.h"
#include "tests/exchange/olderplanner/mallor_import_run.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"

namespace quel {
namespace {

// Codes 1 RESP (4), 2 AREA (3), 3 ZERO (0, titled), 4 untitled (2), and a
// code 21 the titles file may not hold.
MallorTestProject CodedProject() {
  // The values for code 1 are entered out of order on purpose, with the last argument as their
  // sort number.
  MallorTestProject project;
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 8), 5, "Coded");
  project.AddCalendar({1, 5, "Seven day", {68, 68, 68, 68, 68, 68, 68}});
  // The lengths cut an activity's codes text into pieces: characters 0 to 3 for code 1, 4 to 6 for
  // code 2, none for code 3 and 7 to 8 for code 4. "JS  N  XY" thus gives "JS  ", "N  " and "XY".
  project.CodeLengths({4, 3, 0, 2});
  project.Title(1, "RESP", "Responsible");
  project.CodeValue(1, "ZZ", "Last", 255);
  project.CodeValue(1, "JS", "John", 1);
  project.CodeValue(1, "ab", "Anne", 1);
  project.CodeValue(1, "MM", "Mary", 0);
  project.Title(2, "AREA", "Area");
  project.Title(3, "ZERO", "Empty code");
  project.Title(21, "BIG", "Too far");
  project.Activity({.id = "A1", .description = "One", .planned = 2, .remaining = 2, .codes = "JS  N  XY"});
  project.Activity({.id = "A2", .description = "Two", .planned = 2, .remaining = 2, .codes = "    EA "});
  return project;
}

// Gives -1 for an unknown name, because id keeps its starting value when nothing is found. The
// tests use a negative result to show that a field was not made.
int FieldId(CBrenmoDoc& plan, const std::string& name) {
  int id = -1;
  plan.GetTaskFields().FindUserFieldByName(id, name);
  return id;
}

TEST(MallorCodes, TitlesMakeCodeFieldsWithSortedValues) {
  MallorImportRun run;
  ASSERT_EQ(run.Import(CodedProject().Write(run.Folder())), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  const int resp = FieldId(plan, "RESP");
  ASSERT_GE(resp, 0);
  const CTaskField& field = plan.GetTaskFields().GetField(resp);
  std::vector<std::string> values;
  for (int i = 0; i < field.GetCodeValueCount(); ++i) values.push_back(field.GetCodeValue(i));
  // MM has sort number 0 and ZZ 255, so they stand first and last. JS and ab share the number 1,
  // and ab comes first although JS was entered earlier and a plain byte comparison would favour
  // its capitals.
  EXPECT_EQ(values, (std::vector<std::string>{"MM", "ab", "JS", "ZZ"}));
  // Descriptions move with their values: John belongs to JS, which is at index 2 after sorting.
  EXPECT_EQ(field.GetCodeDescription(2), "John");
  EXPECT_GE(FieldId(plan, "AREA"), 0);
  // A title isn't enough to make a field: a code of length zero has no characters to hold a value.
  EXPECT_LT(FieldId(plan, "ZERO"), 0);
  EXPECT_LT(FieldId(plan, "BIG"), 0);
}

// Values keep the blanks that fill them to the code's length, so "JS" is read as four characters.
// The value for A2 begins after four blanks, which shows that the pieces are cut by position and
// not by words.
TEST(MallorCodes, ActivitiesTakeTheirCodeValuesWithTheirBlanks) {
  MallorImportRun run;
  ASSERT_EQ(run.Import(CodedProject().Write(run.Folder())), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(run.Task("A1"), "RESP"), "JS  ");
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(run.Task("A1"), "AREA"), "N  ");
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(run.Task("A2"), "AREA"), "EA ");
  // The raw codes were for the import only.
  EXPECT_EQ(run.Task("A1").Comment, "");
}

TEST(MallorCodes, TheMappingTextComesFromTheProfile) {
  MallorImportRun run;
  // Has to be set before the import, and is expected back unchanged.
  run.UserProfile().WriteProfileString("Varendel", "MallorMappings", "2|AREA COST#AREA|^^   5^^#RESP");
  ASSERT_EQ(run.Import(CodedProject().Write(run.Folder())), 1);
  EXPECT_EQ(GetMallorMappingText(run.Plan()), "2|AREA COST#AREA|^^   5^^#RESP");
  // This value is outside the section that a new import run clears, so it is removed here to keep
  // it from later tests.
  run.UserProfile().DeleteValue("Varendel", "MallorMappings");
}

// Mask '.' after two and after five characters: AB.CD.EF.
MallorTestProject WbsProject() {
  // Besides the three nested nodes the project holds what must not become a summary: a chain no
  // activity uses, and nodes of levels 0 and 50. One activity is called AB.CD, the very code that
  // node ABCD gets once its separator is in.
  MallorTestProject project;
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 8), 5, "Structured");
  project.AddCalendar({1, 5, "Seven day", {68, 68, 68, 68, 68, 68, 68}});
  // Each pair is a segment length and the separator behind it. What is left after the pairs forms
  // the last segment, so ABCDEF becomes AB.CD.EF and ABCD becomes AB.CD.
  project.WbsMask({{2, '.'}, {2, '.'}});
  project.Activity({.id = "T1", .description = "Dig", .planned = 2, .remaining = 2});
  project.Activity({.id = "T2", .description = "Pour", .planned = 3, .remaining = 3});
  project.Activity({.id = "AB.CD", .description = "Named like a node", .planned = 1, .remaining = 1});
  project.Wbs("T1", "ABCDEF");
  project.Wbs("T2", "ABCD");
  project.WbsNode(1, "AB", "Site");
  project.WbsNode(2, "ABCD", "Ground");
  project.WbsNode(3, "ABCDEF", "Excavation");
  project.WbsNode(1, "XY", "Unused top");
  project.WbsNode(2, "XYZW", "Unused below");
  project.WbsNode(0, "QQ", "Level nought");
  project.WbsNode(50, "QQRR", "Level fifty");
  return project;
}

TEST(MallorWbs, NodesNestByTheirSeparatorsAndActivitiesHangBelow) {
  MallorImportRun run;
  ASSERT_EQ(run.Import(WbsProject().Write(run.Folder())), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  // GetParentTaskIndex wants an index, so the task is first looked up by its ID. The result is the
  // parent's WBS code and not its ID, as a node's ID can differ from its code; "-" means the task
  // is at the top.
  const auto parentOf = [&](const CTask& task) {
    const int parent = CBrenmoDoc::GetParentTaskIndex(plan.GetRecords(), [&] {
      int index = -1;
      plan.FindTaskIndexById(task.ID, index);
      return index;
    }());
    return parent >= 0 ? plan.GetTask(parent)->WBS : std::string("-");
  };
  int index = -1;
  ASSERT_TRUE(plan.FindTaskIndexById("AB.CD.EF", index));
  const CTask& level3 = *plan.GetTask(index);
  EXPECT_EQ(parentOf(level3), "AB.CD");
  EXPECT_EQ(level3.Description, "Excavation");
  EXPECT_EQ(parentOf(run.Task("AB")), "-");
  EXPECT_EQ(parentOf(run.Task("T1")), "AB.CD.EF");
  EXPECT_EQ(parentOf(run.Task("T2")), "AB.CD");
  // An activity's group code is its node's code with ".0" added.
  EXPECT_EQ(run.Task("T1").GroupCode, "AB.CD.EF.0");
  // The node whose code is an activity's ID keeps an ID of its own.
  EXPECT_EQ(run.Task("AB.CD").Description, "Named like a node");
  // The Ground node can't be looked up by its code, since that ID belongs to an activity, so the
  // description is used instead.
  int ground = -1;
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    if (plan.GetTask(t)->Description == "Ground") ground = t;
  ASSERT_GE(ground, 0);
  EXPECT_NE(plan.GetTask(ground)->ID, "AB.CD");
  EXPECT_EQ(parentOf(*plan.GetTask(index)), "AB.CD");
  // Unused chains are gone, and so are nodes of impossible levels.
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    EXPECT_NE(plan.GetTask(t)->Description, "Unused top");
    EXPECT_NE(plan.GetTask(t)->Description, "Unused below");
    EXPECT_NE(plan.GetTask(t)->Description, "Level fifty");
  }
}

// The second argument of Write names the file to leave out. Without the nodes just the three
// activities remain, and the failed read is logged without stopping the import.
TEST(MallorWbs, WithoutTheStrFileThePlanHasNoSummaries) {
  MallorImportRun run;
  ASSERT_EQ(run.Import(WbsProject().Write(run.Folder(), {"STR"})), 1);
  EXPECT_EQ(run.Plan().GetTaskCount(), 3);
  EXPECT_TRUE(run.Warned("ERROR: could not read")) << run.AllWarnings();
}

TEST(MallorWbs, TheBoxClearedLeavesThePlanFlat) {
  MallorImportRun run;
  // Must follow the construction of the run, which clears the Mallor section of the profile.
  run.UserProfile().WriteProfileInt("Mallor", "CreatWBS", 0);
  ASSERT_EQ(run.Import(WbsProject().Write(run.Folder())), 1);
  EXPECT_EQ(run.Plan().GetTaskCount(), 3);
}

// Activities of several nodes, read in an order that mixes them, and one
// without a node.
MallorTestProject MixedWbsProject() {
  // T1 and T5 share a node but are read far apart, T6 belongs to the top node though it is read
  // last, and T3 has no node. An import that kept the order of reading would scatter the tasks of
  // a node.
  MallorTestProject project;
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 8), 5, "Mixed");
  project.AddCalendar({1, 5, "Seven day", {68, 68, 68, 68, 68, 68, 68}});
  project.WbsMask({{2, '.'}, {2, '.'}});
  for (const char* id : {"T1", "T2", "T3", "T4", "T5", "T6"})
    project.Activity({.id = id, .description = id, .planned = 10, .remaining = 10});
  project.Wbs("T1", "ABCDEF");
  project.Wbs("T2", "ABCD");
  project.Wbs("T4", "XY");
  project.Wbs("T5", "ABCDEF");
  project.Wbs("T6", "AB");
  project.WbsNode(1, "AB", "Site");
  project.WbsNode(2, "ABCD", "Ground");
  project.WbsNode(3, "ABCDEF", "Excavation");
  project.WbsNode(1, "QQ", "Unused");
  project.WbsNode(1, "XY", "Yard");
  return project;
}

TEST(MallorWbs, TheTasksStandInOutlineOrder) {
  MallorImportRun run;
  ASSERT_EQ(run.Import(MixedWbsProject().Write(run.Folder())), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  std::vector<std::string> order;
  for (int t = 0; t < plan.GetTaskCount(); ++t) order.push_back(plan.GetTask(t)->Description);
  // T3 has no node and comes first. Under a node its own activities stand before its child nodes,
  // so T6 precedes Ground, and T1 and T5 keep their order of reading. QQ has no activity and is
  // missing.
  const std::vector<std::string> expected = {"T3", "Site", "T6", "Ground", "T2", "Excavation", "T1", "T5",
                                             "Yard", "T4"};
  EXPECT_EQ(order, expected);
  // Every task stands below its parent, at one level more.
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const int parent = CBrenmoDoc::GetParentTaskIndex(plan.GetRecords(), t);
    if (parent < 0) continue;
    EXPECT_LT(parent, t) << plan.GetTask(t)->Description;
    EXPECT_EQ(plan.GetTask(t)->SummaryLevel, plan.GetTask(parent)->SummaryLevel + 1) << plan.GetTask(t)->Description;
  }
  EXPECT_EQ(run.Task("T5").GroupCode, "AB.CD.EF.0");
  // Index 3 is Ground and index 1 is Site, with T6 between them: the parent isn't simply the task
  // before.
  EXPECT_EQ(CBrenmoDoc::GetParentTaskIndex(plan.GetRecords(), 3), 1);
}

// Putting tasks in outline order changes their indexes, so whatever refers to a task by index has
// to follow. Each activity gets a value of its own, which makes a swap visible.
TEST(MallorWbs, MovedActivitiesKeepTheirValuesRisksAndLinks) {
  MallorTestProject project = MixedWbsProject();
  project.Items(true, {{"OPTD", 'C', 4, "Optimistic"}, {"PESS", 'C', 4, "Pessimistic"}});
  const std::vector<std::string> ids = {"T1", "T2", "T3", "T4", "T5", "T6"};
  // T1 has an optimistic duration of 1, T2 of 2, ...
  for (std::size_t k = 0; k < ids.size(); ++k)
    project.ActivityValues(ids[k], MallorCharacterValue(std::to_string(k + 1), 4) + MallorCharacterValue("20", 4));
  project.Link({"T1", "T4", 2, 0});
  // Read order has T6 after T2, while outline order puts it before. The link must still run from
  // T6 to T2.
  project.Link({"T6", "T2", 2, 0});
  MallorImportRun run;
  run.Prompt().ScriptChoice({});
  ASSERT_EQ(run.Import(project.Write(run.Folder())), 1) << run.AllWarnings();
  CBrenmoDoc& plan = run.Plan();
  for (std::size_t k = 0; k < ids.size(); ++k) {
    const CTask& task = run.Task(ids[k]);
    EXPECT_EQ(task.Description, ids[k]);
    EXPECT_EQ(plan.GetTaskUserFieldTextByName(task, "OPTD"), std::to_string(k + 1));
    const CRisk* risk = plan.GetRisk(task.DurationRisk);
    ASSERT_NE(risk, nullptr) << ids[k];
    // Starts at a value no task has, so a minimum that was never filled in fails the comparison.
    double minimum = -1;
    risk->GetMinimum(minimum);
    EXPECT_DOUBLE_EQ(minimum, static_cast<double>(k + 1)) << ids[k];
  }
  std::vector<std::string> links;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const CTask& task = *plan.GetTask(t);
    for (int l = 0; l < task.PredecessorCount; ++l) {
      const CLink* link = plan.GetLink(task.FirstLink + l);
      // Links between a summary and its tasks are in the same list, so they are skipped to leave
      // the two links of the project.
      if (link != nullptr && !IsHierarchyLinkKind(link->Kind))
        links.push_back(plan.GetTask(link->Task)->ID + ">" + task.ID);
    }
  }
  // The links are gathered in task order, which depends on the outline. Sorting makes the
  // comparison independent of it.
  std::sort(links.begin(), links.end());
  EXPECT_EQ(links, (std::vector<std::string>{"T1>T4", "T6>T2"}));
}

}  // namespace
}  // namespace quel
