#pragma once
// How a risk result value reaches a script: durations and float in the
// plan's sub-units as whole numbers, start and finish as dates, amounts as
// reals; each operation (an iteration's value, a percentile, a statistic)
// has its own rule for each result type.
namespace quel {

class CBrenmoDoc;
class Variant;

enum class ResultForm { kWhole, kDate, kReal, kNone };

// One iteration's value (RiskResult).
ResultForm IterationValueForm(int type);
ResultForm TaskPercentileForm(int type);
// The plan has no distribution of its start or float: nothing is handed out.
ResultForm PlanPercentileForm(int type);
// Dates for the minimum to the mode of a start or finish, reals otherwise.
ResultForm StatisticForm(int type, int statistic);

// The value in that form; nothing is written for kNone. A date is the date
// number's whole part as a date with its time of day, in start sense for a
// start and finish sense for a finish; date number 0 gives date 0.
void PutResultValue(const CBrenmoDoc& plan, int type, double value, ResultForm form, Variant& out);

}  // namespace quel
