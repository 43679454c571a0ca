#pragma once
// A new plan for the Calendars dialog's tests (today Friday 15/03/2024),
// with the periods per day the test asks for.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/brenmo_doc.h"
#include "scheduling/calendars/plan_calendars.h"
#include "tests/document/document_test_context.h"

namespace quel {

class CalendarDialogPlanTest : public ::testing::Test {
 protected:
  std::unique_ptr<CBrenmoDoc> MakeCalendarPlan(int subUnitsPerDay) {
    context.GetProfile().WriteProfileInt("DayHourFormat", "numOfSubUnits", subUnitsPerDay);
    auto plan = context.MakeNewPlan();
    EXPECT_EQ(plan->GetSubUnitsPerDay(), subUnitsPerDay);
    return plan;
  }
  // The messages the plan's prompt showed, by text.
  bool WasShown(const std::string& text) const {
    for (const PromptRequest& request : context.Prompt().Shown())
      if (request.text == text) return true;
    return false;
  }
  void ForgetShown() { shownBefore_ = context.Prompt().Shown().size(); }
  std::size_t ShownSinceForget() const { return context.Prompt().Shown().size() - shownBefore_; }

  mutable DocumentTestContext context;

 private:
  std::size_t shownBefore_ = 0;
};

}  // namespace quel
