/*
 * Picks the form in which a risk result goes out to a script and writes the number in that form.
 * The four form functions are plain lookups without state. PutResultValue needs the result type
 * again beside the form, because that type decides whether a date is converted in start or finish
 * sense.
 */
#include "automation/risk/risk_result_values.h"

#include <cstdint>

#include "core/dates/ole_date_time.h"
#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "platform/automation/variant.h"
#include "risk/results/risk_results_types.h"

namespace quel {

namespace {

constexpr int kLastDateStatistic = 4;  // the mode

}  // namespace

ResultForm IterationValueForm(int type) {
  switch (type) {
    case kResultDuration:
    case kResultFloat: return ResultForm::kWhole;
    case kResultStart:
    case kResultFinish: return ResultForm::kDate;
    default: return ResultForm::kReal;
  }
}

ResultForm TaskPercentileForm(int type) {
  switch (type) {
    case kResultDuration: return ResultForm::kWhole;
    case kResultStart:
    case kResultFinish: return ResultForm::kDate;
    default: return ResultForm::kReal;
  }
}

ResultForm PlanPercentileForm(int type) {
  switch (type) {
    case kResultDuration: return ResultForm::kWhole;
    case kResultStart:
    case kResultFloat: return ResultForm::kNone;
    case kResultFinish: return ResultForm::kDate;
    default: return ResultForm::kReal;
  }
}

ResultForm StatisticForm(int type, int statistic) {
  // Statistic 4 of a finish is a date, but 5 or -1 of the same finish is a plain real, as is every
  // statistic of a duration.
  const bool date = (type == kResultStart || type == kResultFinish) && statistic >= 0 &&
                    statistic <= kLastDateStatistic;
  return date ? ResultForm::kDate : ResultForm::kReal;
}

void PutResultValue(const CBrenmoDoc& plan, int type, double value, ResultForm form, Variant& out) {
  switch (form) {
    // The cast cuts toward zero: 7.9 goes out as 7, -7.9 as -7.
    case ResultForm::kWhole: out = Variant::I4(static_cast<std::int32_t>(value)); break;
    case ResultForm::kDate: {
      const int date = static_cast<int>(value);
      // The zero test is made on the truncated number, so 0.6 also gives date 0 without a
      // conversion.
      out = Variant::Date(date == 0 ? 0.0 : plan.GetDates().DateToOleDate(date, type == kResultFinish, true).GetValue());
      break;
    }
    case ResultForm::kReal: out = Variant::R8(value); break;
    case ResultForm::kNone: break;
  }
}

}  // namespace quel
