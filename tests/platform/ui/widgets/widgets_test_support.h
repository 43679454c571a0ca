/*
 * Shared base for the widget tests: a fixture that sees to the Qt application, and a small plan
 * that supplies dates.
 */
#pragma once
// The application and plan of the widget tests.
#include <gtest/gtest.h>

#include <memory>

#include "core/application_context.h"
#include "model/dates/plan_dates.h"
#include "tests/model/dates/date_test_plans.h"
#include "tests/platform/ui/qt_test_app.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

class WidgetsTest : public ::testing::Test {
 protected:
  // Runs before the members of derived fixtures are built, so widgets held there find the
  // application in place.
  WidgetsTest() { TestApp(); }
};

// A plan's dates with the given sub-units per day.
class PlanFixture {
 public:
  explicit PlanFixture(int units = 1) {
    context_.SetPrompt(prompt_);
    context_.LoadNameTables();
    dates_ = MakeTestPlanDates(context_, {.units = units}, edfDD_MM_YYYY_slash);
  }
  PlanDates& Dates() { return *dates_; }
  int DateOf(int year, int month, int day, int hour = 0) {
    int date = 0;
    // A failure is reported but does not stop the test; the caller then gets whatever the
    // conversion left, starting from 0.
    EXPECT_TRUE(dates_->PartsToDate(year, month, day, hour, 0, false, date));
    return date;
  }

 private:
  ApplicationContext context_;
  std::shared_ptr<ScriptedPrompt> prompt_ = std::make_shared<ScriptedPrompt>();
  std::unique_ptr<PlanDates> dates_;
};

}  // namespace quel
