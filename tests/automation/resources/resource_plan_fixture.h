#pragma once
// The sample plan of the headless host with its Resources collection at
// hand, and the records behind the resource objects: the base of the
// resource, sub-resource and assignment objects' tests.
#include <string>

#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/resources/plan_resources.h"
#include "risk/inputs/plan_risk_list.h"
#include "tests/automation/tasks/sample_plan_fixture.h"

namespace quel {

class ResourcePlanAutomationTest : public SamplePlanAutomationTest {
 protected:
  void SetUp() override {
    SamplePlanAutomationTest::SetUp();
    resources_ = Object(*plan_, "Resources");
  }
  void TearDown() override {
    resources_ = Ref<Dispatch>();
    SamplePlanAutomationTest::TearDown();
  }
  // Resources.Add, expected to succeed.
  Ref<Dispatch> Add(const std::string& name) {
    const InvokeResult added = Call(*resources_, "Add", {Variant::Text(name)});
    EXPECT_EQ(added.hr, S_OK) << name;
    return Ref<Dispatch>(added.value.ObjectValue());
  }
  int IndexOf(const std::string& name) {
    int index = -1;
    EXPECT_TRUE(Document().FindResourceIndexById(name, index)) << name;
    return index;
  }
  CResource& Record(const std::string& name) { return *Document().GetResource(IndexOf(name)); }
  int ResourceCount() { return Document().GetRecords().GetResourceCount(); }
  int RiskCount() { return Document().GetRiskList().GetCount(); }
  // The automation date of a plan time.
  double DateOf(int time) { return Document().GetDates().DateToOleDate(time, false, true).GetValue(); }

  Ref<Dispatch> resources_;
};

}  // namespace quel
