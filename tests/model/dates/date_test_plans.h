#pragma once
// Plans for the date tests: an application context with a scripted prompt and
// the name tables loaded, and PlanDates with a chosen axis and units per day.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "core/application_context.h"
#include "model/dates/plan_dates.h"
#include "tests/support/scripted_prompt.h"

namespace quel {

inline std::ostream& operator<<(std::ostream& out, const DateParts& p) {
  return out << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute;
}

struct DateTestAxis {
  int units = 1;
  int origin = 0;
  int startYear = 1978;
  int startMonth = 1;
};

// A plan whose axis starts on the 1st of the start month, set up as a new
// plan is: the start year from a first date 30 years later, then the end.
inline std::unique_ptr<PlanDates> MakeTestPlanDates(ApplicationContext& context, const DateTestAxis& axis = {},
                                                    int dateFormat = edfDD_MM_YY_slash) {
  PlanDateProfileValues values;
  values.numOfSubUnits = axis.units;
  values.nStartTimeMinutes = axis.origin;
  values.dateFormat = dateFormat;
  auto plan = std::make_unique<PlanDates>(context, MakePlanDateSettings(values));
  plan->SetTimeAxisStartYear(axis.startYear + 30);
  plan->Settings().timeAxisStartMonth = axis.startMonth;
  plan->SetTimeAxisEnd(axis.startYear, axis.startMonth, axis.units);
  return plan;
}

class DateTestBase : public ::testing::Test {
 protected:
  DateTestBase() {
    context.SetPrompt(prompt);
    context.LoadNameTables();
  }

  std::unique_ptr<PlanDates> MakePlan(const DateTestAxis& axis = {}, int dateFormat = edfDD_MM_YY_slash) {
    return MakeTestPlanDates(context, axis, dateFormat);
  }

  // The date number of parts that must be on the axis.
  static int DateOf(const PlanDates& plan, int year, int month, int day, int hour = 0, int minute = 0,
                    bool finish = false) {
    int date = 0;
    EXPECT_TRUE(plan.PartsToDate(year, month, day, hour, minute, finish, date))
        << year << "-" << month << "-" << day << " " << hour << ":" << minute;
    return date;
  }

  ApplicationContext context;
  std::shared_ptr<ScriptedPrompt> prompt = std::make_shared<ScriptedPrompt>();
};

}  // namespace quel
