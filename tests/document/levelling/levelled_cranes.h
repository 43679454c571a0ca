#pragma once
// Two levelled cranes with constant supplies, CRANE0 of two units and
// CRANE1 of three, for the levelling tests' plans.
#include <gtest/gtest.h>

#include <string>

#include "document/brenmo_doc.h"
#include "model/records/resource_record.h"

namespace quel {

inline void AddLevelledCranes(CBrenmoDoc& plan) {
  for (int r = 0; r < 2; ++r) {
    const std::string id = "CRANE" + std::to_string(r);
    ASSERT_TRUE(plan.AddResource(id, id, kLoadingNormal, 0.0, -1, false, true, false));
    CResource& resource = *plan.GetResource(plan.FindResourceById(id));
    resource.Level = true;
    resource.SupplyType = kSupplyConstant;
    resource.SupplyAmount = 2.0 + r;
  }
}

}  // namespace quel
