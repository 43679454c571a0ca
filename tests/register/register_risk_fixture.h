#pragma once
// A plan with a data date, the default scoring scheme and a register
// context over both, for the tests of register risks; tasks are added by ID
// and duration in days.
#include <string>

#include <gtest/gtest.h>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/records/task_record.h"
#include "register/register_context.h"
#include "register/risk_pid.h"
#include "tests/register/register_test_plan.h"

namespace quel {

class RegisterRiskTest : public ::testing::Test {
 protected:
  RegisterRiskTest() { Doc().PlanInfo().TimeNow = kDataDate; }

  CBrenmoDoc& Doc() { return plan_.Doc(); }
  int Day() { return Doc().SubUnitsPerDay(); }
  // A task of the given duration in days; its index.
  int AddTask(const std::string& id, int days) {
    CTask task;
    task.ID = id;
    task.Description = "Task " + id;
    task.CalculatedDuration = days * Day();
    task.RemainingDuration = days * Day();
    EXPECT_TRUE(Doc().AppendTask(task, false));
    return Doc().GetTaskCount() - 1;
  }

  static constexpr int kDataDate = 200;
  RegisterTestPlan plan_;
  CRiskPID scheme_{&plan_.Doc()};
  RiskRegisterContext context_{plan_.Doc(), &scheme_, false};
};

}  // namespace quel
