// The plan's indexes of its five cost resources follow the resource table
// as resources are inserted and deleted.
#include "document/default_cost_resources.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "tests/document/document_test_context.h"

namespace quel {

namespace {

constexpr std::array<const char*, kDefaultCostResourceCount> kIds = {"_COST", "_LABOR", "_NONLABOR", "_MATERIALS",
                                                                     "_EXPENSES"};

CResource Named(const std::string& id) {
  CResource resource;
  resource.ID = id;
  return resource;
}

// Each held index names its resource, or is -1 when that resource is gone.
void ExpectSlotsName(const CBrenmoDoc& plan, const std::set<std::string>& deleted, const std::string& step) {
  for (int which = 0; which < kDefaultCostResourceCount; ++which) {
    const std::string id = kIds[static_cast<std::size_t>(which)];
    const int index = plan.GetDefaultCostResource(static_cast<DefaultCostResource>(which));
    if (deleted.contains(id)) {
      EXPECT_EQ(index, -1) << step << ": " << id;
      continue;
    }
    EXPECT_EQ(index, plan.FindResourceById(id)) << step << ": " << id;
  }
}

struct Step {
  const char* name;
  bool insert;  // insert a resource at `index`, else delete the one there
  int index;
  const char* gone;  // the cost resource the deletion removes, or null
};

TEST(DefaultCostResourceSlots, FollowInsertsAndDeletionsAndADeletedOneBecomesMinusOne) {
  DocumentTestContext test;
  const auto plan = test.MakeNewPlan();
  ASSERT_TRUE(plan->AddResource("CREW", "", kLoadingNormal, 1.0, -1, false, true, false));
  // Start: _COST _LABOR _NONLABOR _MATERIALS _EXPENSES CREW; NEWn are the
  // inserted resources.
  const std::vector<Step> steps = {
      // NEW0 _COST _LABOR _NONLABOR _MATERIALS _EXPENSES CREW
      {"insert before all", true, 0, nullptr},
      // NEW0 _COST _LABOR NEW1 _NONLABOR _MATERIALS _EXPENSES CREW
      {"insert among them", true, 3, nullptr},
      // NEW0 _COST _LABOR NEW1 _NONLABOR _MATERIALS _EXPENSES NEW2 CREW
      {"insert after them", true, 7, nullptr},
      // NEW0 _COST _LABOR NEW1 _NONLABOR _MATERIALS _EXPENSES CREW
      {"delete after them", false, 7, nullptr},
      // _COST _LABOR NEW1 _NONLABOR _MATERIALS _EXPENSES CREW
      {"delete before them", false, 0, nullptr},
      // _COST _LABOR NEW1 _MATERIALS _EXPENSES CREW
      {"delete one among them", false, 3, "_NONLABOR"},
      // _LABOR NEW1 _MATERIALS _EXPENSES CREW
      {"delete the first", false, 0, "_COST"},
      // _LABOR NEW1 _MATERIALS CREW
      {"delete the last", false, 3, "_EXPENSES"},
      // NEW3 _LABOR NEW1 _MATERIALS CREW
      {"insert at the front again", true, 0, nullptr},
  };
  std::set<std::string> deleted;
  int inserted = 0;
  ExpectSlotsName(*plan, deleted, "start");
  for (const Step& step : steps) {
    const int before = plan->GetRecords().GetResourceCount();
    if (step.insert) {
      ASSERT_TRUE(plan->GetRecords().InsertResourceRecord(step.index, Named("NEW" + std::to_string(inserted++))))
          << step.name;
      ASSERT_EQ(plan->GetRecords().GetResourceCount(), before + 1) << step.name;
    } else {
      const std::string id = plan->GetResource(step.index)->ID;
      if (step.gone != nullptr) {
        EXPECT_EQ(id, step.gone) << step.name;
      } else {
        EXPECT_TRUE(id.starts_with("NEW")) << step.name << ": " << id;
      }
      ASSERT_EQ(plan->DeleteResource(step.index, false, false, false), kResourceDeleted) << step.name;
      ASSERT_EQ(plan->GetRecords().GetResourceCount(), before - 1) << step.name;
      if (step.gone != nullptr) deleted.insert(step.gone);
    }
    ExpectSlotsName(*plan, deleted, step.name);
  }
  EXPECT_EQ(plan->GetDefaultCostResource(kLabourResource), 1);
  EXPECT_EQ(plan->GetDefaultCostResource(kMaterialsResource), 3);
  EXPECT_EQ(plan->GetDefaultCostResource(kCostResource), -1);
}

TEST(DefaultCostResourceSlots, AgreeWithThePlansCostResourceAfterAnInsert) {
  DocumentTestContext test;
  const auto plan = test.MakeNewPlan();
  ASSERT_TRUE(plan->GetRecords().InsertResourceRecord(0, Named("FIRST")));
  EXPECT_EQ(plan->GetDefaultCostResource(kCostResource), 1);
  EXPECT_EQ(plan->GetPlanResources().GetCostResource(), plan->GetDefaultCostResource(kCostResource));
  // The sub-resource entries of the other four still name "_COST".
  for (const DefaultCostResource which : {kLabourResource, kNonLabourResource, kMaterialsResource, kExpensesResource}) {
    const CResource& resource = *plan->GetResource(plan->GetDefaultCostResource(which));
    ASSERT_EQ(resource.SubResources.size(), 1u) << resource.ID;
    EXPECT_EQ(resource.SubResources[0].Resource, plan->GetDefaultCostResource(kCostResource)) << resource.ID;
  }
}

TEST(DefaultCostResourceSlots, StayMinusOneInAPlanWithoutThem) {
  DocumentTestContext test;
  const auto document = test.MakeDocument();
  ASSERT_TRUE(document->AddResource("A", "", kLoadingNormal, 1.0, -1, false, true, false));
  ASSERT_TRUE(document->GetRecords().InsertResourceRecord(0, Named("B")));
  ASSERT_EQ(document->DeleteResource(1, false, false, false), kResourceDeleted);
  for (int which = 0; which < kDefaultCostResourceCount; ++which) {
    EXPECT_EQ(document->GetDefaultCostResource(static_cast<DefaultCostResource>(which)), -1) << which;
  }
}

}  // namespace

}  // namespace quel
