// resources_and_codes.xer imported with project NORTH in day planning: its
// resources, roles, user fields and activity codes, expected plan written
// out from the file by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/default_cost_resources.h"
#include "exchange/xer/xer_dates.h"
#include "exchange/xer/xer_import.h"
#include "exchange/xer/xer_import_driver.h"
#include "exchange/xer/readers/xer_table_readers.h"
#include "model/dates/plan_number_format.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/fields/task_fields.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "tests/exchange/framework/import_test_fixture.h"
#include "tests/exchange/xer/xer_scripted_prompt.h"
#include "tests/exchange/xer/xer_test_import.h"
#include "tests/support/source_tree.h"

namespace quel {
namespace {

const std::filesystem::path kResourcesAndCodesData = SourceTreePath("tests/data/xer");

class XerResourcesAndCodesTest : public ::testing::Test {
 protected:
  XerResourcesAndCodesTest() : prompt_(std::make_shared<XerScriptedPrompt>()) {
    test_.Context().SetPrompt(prompt_);
    prompt_->ScriptChoice({0, kXerPlanDays}, {false, false}, {"", "8"});
    XerReaderOptions options = AllXerTableReaders();
    // After the readers: the resources the later readers would find by
    // their XER numbers.
    options.tableReaders.push_back([this](XerImport& xer) {
      for (const int n : {1, 2, 3, 7, 12, 31, 999, kXerMissingNumber}) foundResources_[n] = xer.FindResourceByXERId(n);
    });
    XerTestImport done = RunXerTestImport(test_, kResourcesAndCodesData / "resources_and_codes.xer", std::move(options));
    result_ = done.result;
    warnings_ = std::move(done.warnings);
  }

  CBrenmoDoc& Plan() { return *test_.Host().plans.at(0); }
  const CTask& Task(const std::string& id) {
    int index = -1;
    EXPECT_TRUE(Plan().FindTaskIndexById(id, index)) << id;
    return *Plan().GetTask(std::max(index, 0));
  }
  int ResourceIndex(const std::string& id) { return Plan().FindResourceById(id); }
  const CTaskField& Field(const std::string& name) {
    int id = -1;
    EXPECT_TRUE(Plan().GetTaskFields().FindUserFieldByName(id, name)) << name;
    return Plan().GetTaskFields().GetField(std::max(id, 0));
  }
  std::vector<std::pair<std::string, std::string>> CodeList(const std::string& name) {
    const CTaskField& field = Field(name);
    std::vector<std::pair<std::string, std::string>> list;
    for (int i = 0; i < field.GetCodeValueCount(); ++i)
      list.emplace_back(field.GetCodeValue(i), field.GetCodeDescription(i));
    return list;
  }
  int PlanTime(const std::string& text, int start) {
    return DateTimeToPlanTime(Plan(), *ParseXerDateText(text), start);
  }
  bool HasWarning(const std::string& text) const {
    return std::find(warnings_.begin(), warnings_.end(), text) != warnings_.end();
  }
  std::string AllWarnings() const {
    std::string all;
    for (const std::string& w : warnings_) all += w + "\n";
    return all;
  }

  ImportTestContext test_;
  std::shared_ptr<XerScriptedPrompt> prompt_;
  int result_ = 0;
  std::vector<std::string> warnings_;
  std::map<int, int> foundResources_;
};

struct ExpectedResource {
  std::string id;
  std::string description;
  int loading;
  std::string costResource;  // empty: no cost entry
  double rate;
};

TEST_F(XerResourcesAndCodesTest, ResourcesAndRolesCostThroughTheBuiltInCostResources) {
  ASSERT_EQ(result_, 1);
  const std::vector<ExpectedResource> expected{
      // Rates 50, 80 and 60: the largest.
      {"ENG", "Engineer", kLoadingNormal, "_LABOR", 80.0},
      {"ENG-1", "Engineer two", kLoadingNormal, "_LABOR", 1.0},
      // Its only rate row is no number: no rate.
      {"ENG-2", "Crane", kLoadingNormal, "_NONLABOR", 1.0},
      {"_LABOR-1", "Labour copy", kLoadingNormal, "_LABOR", 1.0},
      {"CONC", "Concrete", kLoadingSpread, "_MATERIALS", 120.5},
      {"OTHER", "Other kind", kLoadingNormal, "", 0.0},
      // Characters resource lists use to separate their entries are replaced.
      {"CRANE_50T__X", "Big crane", kLoadingNormal, "_NONLABOR", 1.0},
      {"ROLE - STAFF", "Staff", kLoadingNormal, "_LABOR", 1.0},
      {"ROLE - STAFF.TECH", "Technical", kLoadingNormal, "_LABOR", 1.0},
      // Role rates 90, 95, 70: the largest, not the last.
      {"ROLE - STAFF.TECH.ENG", "Engineering", kLoadingNormal, "_LABOR", 95.0},
      {"ROLE - STAFF.TECH.ENG-1", "Another engineering", kLoadingNormal, "_LABOR", 1.0},
      {"ROLE - LOOPB.LOOPA", "Loop A", kLoadingNormal, "_LABOR", 1.0},
      {"ROLE - LOOPA.LOOPB", "Loop B", kLoadingNormal, "_LABOR", 1.0},
      {"ROLE - ORPHAN", "Orphan", kLoadingNormal, "_LABOR", 1.0},
  };
  // The five built-in cost resources and those above; the row without a
  // short name is not among them.
  ASSERT_EQ(Plan().GetRecords().GetResourceCount(), kDefaultCostResourceCount + static_cast<int>(expected.size()));
  for (const ExpectedResource& e : expected) {
    const int index = ResourceIndex(e.id);
    ASSERT_GE(index, 0) << e.id;
    const CResource& resource = *Plan().GetResource(index);
    EXPECT_EQ(resource.Description, e.description) << e.id;
    EXPECT_EQ(resource.DefaultLoading, e.loading) << e.id;
    if (e.costResource.empty()) {
      EXPECT_TRUE(resource.SubResources.empty()) << e.id;
      continue;
    }
    ASSERT_EQ(resource.SubResources.size(), 1u) << e.id;
    EXPECT_EQ(resource.SubResources[0].Resource, ResourceIndex(e.costResource)) << e.id;
    EXPECT_DOUBLE_EQ(resource.SubResources[0].Amount, e.rate) << e.id;
    EXPECT_EQ(resource.SubResources[0].Code, kSubResourceConstant) << e.id;
  }
}

TEST_F(XerResourcesAndCodesTest, AShortNameWithListCharactersIsReadWithUnderscoresAndTold) {
  ASSERT_EQ(result_, 1);
  EXPECT_TRUE(HasWarning("WARNING: Line 18 of table RSRC: \"CRANE(50T),X\" holds characters a resource ID cannot "
                         "hold; it was read as \"CRANE_50T__X\"."))
      << AllWarnings();
  EXPECT_TRUE(PlanResources::IsValidResourceId(Plan().GetResource(ResourceIndex("CRANE_50T__X"))->ID));
}

TEST_F(XerResourcesAndCodesTest, LaterReadersFindResourcesAndRolesByTheirNumbers) {
  ASSERT_EQ(result_, 1);
  EXPECT_EQ(foundResources_.at(1), ResourceIndex("ENG"));
  EXPECT_EQ(foundResources_.at(2), ResourceIndex("ENG-1"));
  EXPECT_EQ(foundResources_.at(3), ResourceIndex("ENG-2"));
  EXPECT_EQ(foundResources_.at(12), ResourceIndex("ROLE - STAFF.TECH.ENG"));
  EXPECT_EQ(foundResources_.at(31), ResourceIndex("ROLE - STAFF.TECH.ENG-1"));
  // The row without a short name made no resource.
  EXPECT_EQ(foundResources_.at(7), -1);
  EXPECT_EQ(foundResources_.at(999), -1);
  EXPECT_EQ(foundResources_.at(kXerMissingNumber), -1);
  // 7 and 999 were told; the missing number was not.
  EXPECT_EQ(std::count(warnings_.begin(), warnings_.end(), "WARNING - Resource not found"), 2) << AllWarnings();
}

TEST_F(XerResourcesAndCodesTest, UserFieldValuesLandOnTheirTasksByKind) {
  ASSERT_EQ(result_, 1);
  CBrenmoDoc& plan = Plan();
  // The later row of one task and field wins.
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(Task("A1"), "Risk Owner"), "Bob");
  // A row with a date and a text keeps the date, read as a start.
  EXPECT_EQ(plan.GetTaskUserDateByName(Task("A1"), "Review Start"), PlanTime("2009-03-03 08:00", 1));
  EXPECT_EQ(plan.GetTaskUserDateByName(Task("A2"), "Review Finish"), PlanTime("2009-03-05 16:00", 0));
  EXPECT_EQ(Field("Weight").Type, 6);
  EXPECT_EQ(Field("Count").Type, 5);
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(Task("A3"), "Count"), "7");
  EXPECT_NE(plan.GetTaskUserFieldTextByName(Task("A2"), "Weight").find("12.5"), std::string::npos);
  // "abc" is no Integer: A2 has no Count.
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(Task("A2"), "Count"), "");
  // A WBS node's field never lands on the task that shares its number.
  int id = -1;
  EXPECT_FALSE(plan.GetTaskFields().FindUserFieldByName(id, "WBS Note"));
  // The bad date is no date.
  EXPECT_EQ(plan.GetTaskUserDateByName(Task("A3"), "Review Start"), 0);
}

TEST_F(XerResourcesAndCodesTest, ActivityCodesListInSequenceOrderAndTasksTakeTheirCodes) {
  ASSERT_EQ(result_, 1);
  const std::vector<std::pair<std::string, std::string>> phase{
      {"B", "Beta"}, {"B.X", "Beta X"}, {"B.Z", "Beta Z"}, {"B.Y", "Beta Y"}, {"A", "Alpha"}};
  EXPECT_EQ(CodeList("Phase"), phase);
  EXPECT_EQ(Field("Phase").Type, 8);
  // A parent loop is cut before the repeat; equal paths keep file order.
  const std::vector<std::pair<std::string, std::string>> area{
      {"N", "North"}, {"L2.L1", "Loop one"}, {"L1.L2", "Loop two"}};
  EXPECT_EQ(CodeList("Area"), area);
  CBrenmoDoc& plan = Plan();
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(Task("A1"), "Phase"), "B.X");
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(Task("A2"), "Phase"), "A");
  // The row of project WEST for A1's number changes nothing.
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(Task("A1"), "Area"), "N");
  // A code of another type is not given.
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(Task("A2"), "Area"), "");
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(Task("A3"), "Phase"), "");
}

TEST_F(XerResourcesAndCodesTest, BadRowsAreToldByTableAndLineAndTheRestIsKept) {
  ASSERT_EQ(result_, 1);
  for (const std::string& text : {
           std::string(
               "WARNING: eng name has changed to ENG-1 since more than one resource with this name was imported"),
           std::string(
               "WARNING: Eng name has changed to ENG-2 since more than one resource with this name was imported"),
           std::string("WARNING: _LABOR name has changed to _LABOR-1 since more than one resource with this name was "
                       "imported"),
           std::string("WARNING: ROLE - STAFF.TECH.ENG name has changed to ROLE - STAFF.TECH.ENG-1 since more than "
                       "one resource with this name was imported"),
           std::string("WARNING: Line 17 of table RSRC has no short name; the row was skipped."),
           std::string("WARNING: Line 25 of table RSRCRATE: \"abc\" is not a number; the row was skipped."),
           std::string("WARNING: Line 31 of table ROLES: the parents of LOOPA lead back to it; its path stops before "
                       "the repeat."),
           std::string("WARNING: Line 55 of table UDFVALUE: \"abc\" is not a number; the row was skipped."),
           std::string("WARNING: Line 58 of table UDFVALUE: user field type 8 is not in table UDFTYPE; the value was "
                       "skipped."),
           std::string("WARNING: Line 60 of table UDFVALUE: \"2009-13-45\" is not a date and was read as no date."),
           std::string("WARNING: Line 73 of table ACTVCODE: the parents of L1 lead back to it; its path stops before "
                       "the repeat."),
           std::string("WARNING: Line 87 of table TASKACTV: code 200 is not a code of type 1; the row was skipped."),
       })
    EXPECT_TRUE(HasWarning(text)) << text << "\nin\n" << AllWarnings();
  // Values of other tables' fields and rows of tasks not imported are not faults.
  EXPECT_EQ(AllWarnings().find("WBS Note"), std::string::npos);
  EXPECT_EQ(AllWarnings().find("999"), std::string::npos) << AllWarnings();
}

TEST(XerUserFieldNotation, NumbersKeepTheirPointInAPlanOfRegionalSeparators) {
  // The plan reads numbers with a decimal comma: "12.5" from the file is
  // twelve and a half there too, for each value of the field, and a text
  // field's value keeps its point.
  ImportTestContext test;
  const auto prompt = std::make_shared<XerScriptedPrompt>();
  test.Context().SetPrompt(prompt);
  prompt->ScriptChoice({0, kXerPlanDays}, {false, false}, {"", "8"});
  XerReaderOptions options = AllXerTableReaders();
  options.tableReaders.insert(options.tableReaders.begin(), [](XerImport& xer) {
    PlanNumberSettings regional;
    regional.decimalSymbol = ",";
    regional.thousandsSeparator = ".";
    regional.regional = true;
    xer.Plan().GetNumberFormat().SetSettings(regional);
  });
  const XerTestImport done = RunXerTestImport(test, kResourcesAndCodesData / "resources_and_codes.xer", std::move(options));
  ASSERT_EQ(done.result, 1);
  CBrenmoDoc& plan = *test.Host().plans.at(0);
  ASSERT_TRUE(plan.GetNumberFormat().Settings().regional);
  int weight = -1;
  ASSERT_TRUE(plan.GetTaskFields().FindUserFieldByName(weight, "Weight"));
  int task = -1;
  ASSERT_TRUE(plan.FindTaskIndexById("A2", task));
  const CTaskFieldAssigned* value =
      plan.GetTask(task)->UserFieldValues.Find(plan.GetTaskFields().GetField(weight).Guid);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->GetValue(), "12.500000");
  int first = -1;
  ASSERT_TRUE(plan.FindTaskIndexById("A1", first));
  EXPECT_EQ(plan.GetTaskUserFieldTextByName(*plan.GetTask(first), "Risk Owner"), "Bob");
}

}  // namespace
}  // namespace quel
