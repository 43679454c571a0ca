#pragma once
// What the write-back tests share: an imported plan given results to write.
#include <gtest/gtest.h>

#include "core/application_context.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/task_record.h"
#include "risk/risk.h"
#include "tests/document/risk/risk_plan_helpers.h"

namespace quel::enterprise::testing {

// A duration risk on every task with work, and a risk analysis of 100
// iterations (the profile's "risk" "Threads" decides the threads).
inline void AnalyseImportedPlan(CBrenmoDoc& plan) {
  for (int t = 0; t < plan.GetTaskCount(); ++t)
    if (plan.GetTask(t)->RemainingDuration > 0 && plan.GetTask(t)->TaskType == kTaskNormal)
      AddDurationRisk(plan, t, kRiskTypeUniform, 1, 2, 4);
  plan.Settings().risk.m_nRiskIterations = 100;
  EXPECT_TRUE(plan.RunRiskAnalysis(&plan.Settings().risk.m_nRiskIterations, false, false))
      << plan.Context().m_strLastError;
  plan.SetRiskRunning(false);
}

}  // namespace quel::enterprise::testing
