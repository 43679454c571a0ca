// The cash-flow filters of a plan document: read from their XML form as
// CFilters of the plan's fields, they select the tasks of their criteria
// (ignored tasks too, as task lists do), write the form back, and a form
// the filter model refuses is reported and falls back to "Entire Plan".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/application_context.h"
#include "core/resource_strings.h"
#include "core/xml/xml_element.h"
#include "document/brenmo_doc.h"
#include "model/fields/field_name.h"
#include "model/filters/filter.h"
#include "model/filters/filter_criterion.h"
#include "model/plan_texts.h"
#include "document/cashflow/cash_flow_filter.h"
#include "document/cashflow/plan_cash_flow.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/string_ids.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

constexpr int kIdField = 0;
constexpr int kDescriptionField = 2;
constexpr int kIgnoreTaskField = 151;
constexpr int kBookmarkedField = 190;

class PlanCashFlowFilterTest : public ::testing::Test {
 protected:
  PlanCashFlowFilterTest() : prompt(std::make_shared<ScriptedPrompt>()), document(Context()) {
    document.OnNewDocument();
    for (const char* id : {"A1", "B1", "A2", "C1"}) {
      const int index = document.AppendNewTask(false);
      document.GetTask(index)->ID = id;
    }
    document.GetRecords().InvalidateTaskIdIndex();
  }

  ApplicationContext& Context() {
    context.SetPrompt(prompt);
    return context;
  }

  // The XML form of a filter with one criterion on the field.
  XmlElement Form(const std::string& description, int fieldId, const std::string& selection, int position) {
    CFilter filter(&document.GetTaskFields());
    filter.SetDescription(description);
    FilterCriterion& criterion = filter.GetCriterion(filter.AppendCriterion());
    criterion.FieldName = CFieldName(document.GetTaskFields(), fieldId);
    criterion.Selection = selection;
    criterion.Position = position;
    XmlElement form("Filter");
    filter.SaveXml(form);
    return form;
  }

  std::vector<int> Select(const ICashFlowFilter& filter) {
    std::vector<int> tasks = {42};
    filter.SelectTasks(document.GetRecords(), tasks);
    return tasks;
  }

  ScopedConfigHome home;
  ApplicationContext context;
  std::shared_ptr<ScriptedPrompt> prompt;
  CBrenmoDoc document;
};

TEST_F(PlanCashFlowFilterTest, AFormSelectsTheTasksOfItsCriterion) {
  struct Case {
    int field;
    std::string selection;
    int position;
    std::vector<int> tasks;
  };
  document.GetTask(3)->Description = "Crane hire";
  document.GetTask(1)->Bookmark = true;
  document.GetTask(2)->IgnoreTask = true;
  const std::vector<Case> cases = {{kIdField, "A", 1, {0, 2}},          {kIdField, "1", 2, {0, 1, 3}},
                                   {kIdField, "Z", 1, {}},              {kDescriptionField, "crane", 0, {3}},
                                   {kBookmarkedField, "Yes", 0, {1}},   {kBookmarkedField, "No", 0, {0, 2, 3}},
                                   {kIgnoreTaskField, "Y", 0, {2}}};
  for (const Case& c : cases) {
    const PlanCashFlowFilter filter(document, Form("Some", c.field, c.selection, c.position));
    EXPECT_FALSE(filter.WasRefused());
    EXPECT_EQ(filter.GetDescription(), "Some");
    EXPECT_EQ(Select(filter), c.tasks) << c.selection;
  }
  EXPECT_TRUE(prompt->Shown().empty());
}

TEST_F(PlanCashFlowFilterTest, IgnoredTasksAreSelectedAsTaskListsShowThem) {
  document.GetTask(2)->IgnoreTask = true;
  const PlanCashFlowFilter filter(document, Form("A tasks", kIdField, "A", 1));
  EXPECT_EQ(Select(filter), (std::vector<int>{0, 2}));
}

TEST_F(PlanCashFlowFilterTest, TheFormIsWrittenBackAsRead) {
  const XmlElement form = Form("A tasks", kIdField, "A", 1);
  const PlanCashFlowFilter filter(document, form);
  XmlElement written("Filter");
  filter.WriteXml(written);
  EXPECT_EQ(WriteXmlElement(written), WriteXmlElement(form));

  const PlanCashFlowFilter again(document, written);
  EXPECT_EQ(Select(again), (std::vector<int>{0, 2}));
}

TEST_F(PlanCashFlowFilterTest, ARefusedFormIsReportedAndBecomesTheEntirePlan) {
  XmlElement form = Form("Broken", kIdField, "A", 1);
  XmlElement* criteria = form.FindChild("Criterias");
  ASSERT_NE(criteria, nullptr);
  XmlElement* criterion = criteria->FindChild("Criteria");
  ASSERT_NE(criterion, nullptr);
  ASSERT_EQ(criterion->RemoveChildren("Logic"), 1);

  const PlanCashFlowFilter filter(document, form);
  EXPECT_TRUE(filter.WasRefused());
  ASSERT_EQ(prompt->Shown().size(), 1U);
  EXPECT_FALSE(prompt->Shown()[0].text.empty());
  EXPECT_EQ(context.m_strLastError, prompt->Shown()[0].text);
  EXPECT_EQ(filter.GetDescription(), LoadResString(kStrEntirePlan));
  EXPECT_EQ(filter.GetFilter().GetCriteriaCount(), 0);
  EXPECT_EQ(Select(filter), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(PlanCashFlowFilterTest, TheDocumentsCashFlowMakesTheseFilters) {
  PlanTexts texts;
  PlanCashFlow cashFlow(MakePlanCashFlowParts(document, texts, nullptr));
  const std::unique_ptr<ICashFlowFilter> filter = cashFlow.MakeFilter(Form("A tasks", kIdField, "A", 1));
  ASSERT_NE(dynamic_cast<const PlanCashFlowFilter*>(filter.get()), nullptr);
  EXPECT_EQ(Select(*filter), (std::vector<int>{0, 2}));

  const std::unique_ptr<ICashFlowFilter> entire = cashFlow.MakeFilter(MakeEmptyFilterForm("Entire Plan"));
  EXPECT_EQ(entire->GetDescription(), "Entire Plan");
  EXPECT_EQ(Select(*entire), (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace

}  // namespace quel
