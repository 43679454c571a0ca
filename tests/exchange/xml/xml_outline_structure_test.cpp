// A plan converted from another XML format gives its summary structure as
// outline numbers: each task goes under the task holding its outline number
// up to the last full stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "exchange/framework/import.h"
#include "model/records/task_record.h"
#include "platform/xml/xml_document_wrapper.h"
#include "platform/xml/xml_node_wrapper.h"
#include "tests/exchange/xml/xml_plan_test_support.h"

namespace quel {
namespace {

std::string FlatTask(const std::string& id, int external, const std::string& outline, const std::string& children = "") {
  return "<Task><ID>" + id + "</ID><ExternalUnique>" + std::to_string(external) + "</ExternalUnique><OBS>" + outline +
         "</OBS><RemainingDuration>5</RemainingDuration><UserFieldValues><UserFieldValue><Type>1</Type>"
         "<Name>Outline Number</Name><Value>" +
         outline + "</Value></UserFieldValue></UserFieldValues>" + children + "</Task>";
}

// "1" > "2 Design" > "3"; "4" under "1"; "5" at the top; "6" names a parent
// outline no task holds; "7" is nested under "5" in the file but its
// outline number puts it under "1".
const std::string kConvertedPlan =
    "<Plan><Tasks>" + FlatTask("1", 1, "1") + FlatTask("2 Design", 2, "1.1") + FlatTask("3", 3, "1.1.1") +
    FlatTask("4", 4, "1.2") + FlatTask("5", 5, "2", FlatTask("7", 7, "1.3")) + FlatTask("6", 6, "9.1") +
    "</Tasks></Plan>";

struct ReadPlan {
  ImportTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  CImport run{test.Context(), *plan};

  void Read(bool converted) {
    CXmlDocumentWrapper document;
    ASSERT_TRUE(document.LoadXml(kConvertedPlan));
    run.SetXmlStyleSheetImport(converted);
    run.ReadXmlTasks(document.GetRoot());
  }
  std::string ParentOf(const std::string& id) const {
    for (int t = 0; t < plan->GetTaskCount(); ++t) {
      if (plan->GetTask(t)->ID != id) continue;
      const int parent = plan->GetParentTaskIndex(t);
      return parent < 0 ? "-" : plan->GetTask(parent)->ID;
    }
    return "?";
  }
};

TEST(XmlOutlineStructure, AConvertedPlanTakesItsSummariesFromTheOutlineNumbers) {
  ReadPlan p;
  p.Read(true);
  ASSERT_EQ(p.plan->GetTaskCount(), 7);
  EXPECT_EQ(p.ParentOf("1"), "-");
  EXPECT_EQ(p.ParentOf("2 Design"), "1");
  EXPECT_EQ(p.ParentOf("3"), "2 Design");
  EXPECT_EQ(p.ParentOf("4"), "1");
  EXPECT_EQ(p.ParentOf("5"), "-");
  EXPECT_EQ(p.ParentOf("6"), "-") << "no task holds outline 9";
  // The file's own nesting came first: the outline number's parent is
  // refused, with a warning naming both tasks.
  EXPECT_EQ(p.ParentOf("7"), "5");
  const std::vector<std::string>& warnings = p.run.GetWarnings();
  ASSERT_EQ(warnings.size(), 1U);
  EXPECT_NE(warnings.front().find("\"7\""), std::string::npos);
  EXPECT_NE(warnings.front().find("\"1\""), std::string::npos);

  for (const char* summary : {"1", "2 Design", "5"}) {
    SCOPED_TRACE(summary);
    int index = -1;
    for (int t = 0; t < p.plan->GetTaskCount(); ++t)
      if (p.plan->GetTask(t)->ID == summary) index = t;
    ASSERT_GE(index, 0);
    EXPECT_EQ(p.plan->GetTask(index)->TaskType, kTaskSummary);
    EXPECT_EQ(p.plan->GetTask(index)->RemainingDuration, 0);
  }
}

TEST(XmlOutlineStructure, APlanFileKeepsOnlyItsNesting) {
  ReadPlan p;
  p.Read(false);
  ASSERT_EQ(p.plan->GetTaskCount(), 7);
  for (const char* id : {"1", "2 Design", "3", "4", "5", "6"}) EXPECT_EQ(p.ParentOf(id), "-") << id;
  EXPECT_EQ(p.ParentOf("7"), "5");
  EXPECT_TRUE(p.run.GetWarnings().empty());
}

}  // namespace
}  // namespace quel
