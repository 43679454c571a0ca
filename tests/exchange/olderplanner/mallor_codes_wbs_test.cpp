// Activity code titles and values, and the WBS from the STR file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/olderplanner/mallor_items.h"
#include "model/fields/task_field.h"
#include "model/fields/task_fields.h"
#include "model/records/plan_records.h"
#include "tests/exchange/olderplanner/mallor_import_run.h"
#include "tests/exchange/olderplanner/mallor_project_writer.h"

namespace quel {
namespace {

// Codes 1 RESP (4), 2 AREA (3), 3 ZERO (0, titled), 4 untitled (2), and a
// code 21 the titles file may not hold.
MallorTestProject CodedProject() {
  MallorTestProject project;
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 8), 5, "Coded");
  project.AddCalendar({1, 5, "Seven day", {68, 68, 68, 68, 68, 68, 68}});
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
  EXPECT_EQ(values, (std::vector<std::string>{"MM", "ab", "JS", "ZZ"}));
  EXPECT_EQ(field.GetCodeDescription(2), "John");
  EXPECT_GE(FieldId(plan, "AREA"), 0);
  EXPECT_LT(FieldId(plan, "ZERO"), 0);
  EXPECT_LT(FieldId(plan, "BIG"), 0);
}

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
  run.UserProfile().WriteProfileString("Varendel", "MallorMappings", "2|AREA COST#AREA|^^   5^^#RESP");
  ASSERT_EQ(run.Import(CodedProject().Write(run.Folder())), 1);
  EXPECT_EQ(GetMallorMappingText(run.Plan()), "2|AREA COST#AREA|^^   5^^#RESP");
  run.UserProfile().DeleteValue("Varendel", "MallorMappings");
}

// Mask '.' after two and after five characters: AB.CD.EF.
MallorTestProject WbsProject() {
  MallorTestProject project;
  project.Header(MallorDateNumber(2024, 1, 8), MallorDateNumber(2024, 1, 8), 5, "Structured");
  project.AddCalendar({1, 5, "Seven day", {68, 68, 68, 68, 68, 68, 68}});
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
  EXPECT_EQ(run.Task("T1").GroupCode, "AB.CD.EF.0");
  // The node whose code is an activity's ID keeps an ID of its own.
  EXPECT_EQ(run.Task("AB.CD").Description, "Named like a node");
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

TEST(MallorWbs, WithoutTheStrFileThePlanHasNoSummaries) {
  MallorImportRun run;
  ASSERT_EQ(run.Import(WbsProject().Write(run.Folder(), {"STR"})), 1);
  EXPECT_EQ(run.Plan().GetTaskCount(), 3);
  EXPECT_TRUE(run.Warned("ERROR: could not read")) << run.AllWarnings();
}

TEST(MallorWbs, TheBoxClearedLeavesThePlanFlat) {
  MallorImportRun run;
  run.UserProfile().WriteProfileInt("Mallor", "CreatWBS", 0);
  ASSERT_EQ(run.Import(WbsProject().Write(run.Folder())), 1);
  EXPECT_EQ(run.Plan().GetTaskCount(), 3);
}

}  // namespace
}  // namespace quel
