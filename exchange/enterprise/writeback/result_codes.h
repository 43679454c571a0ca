#pragma once
// The result codes of the write-back: plan-level values that go into user
// fields of the enterprise project. Codes 0-332 come in threes (finish date,
// cost, duration of the whole plan's distributions): percentiles 1-100, then
// minimum, maximum, mean, median, mode, max hits, standard deviation,
// variance, skewness, the deterministic and the baseline probability; codes
// 333-422 are the plan's user fields. The numbering is stored in plans and
// mapping files.
#include <string>

namespace quel {

class CBrenmoDoc;
class CRiskFile;

namespace enterprise {

// 423: the mapping dialog lists 0 to the count minus 1.
int GetResultCodeCount();
// The code modulo 3: 0 finish date, 1 cost, 2 duration.
int GetResultCodeKind(int code);
// "Plan Finish Date (080%)", "Plan Cost Max Hits", "Plan User Text 01",
// "Error!!" below 0, "unsupported" past the last code.
std::string GetResultCodeText(int code);
// The distribution type CRiskFile::LoadTaskDistribution takes for a kind:
// 3 finish date, 5 cost, 1 duration.
int ResultKindDistributionType(int kind);
// Whether the code's value comes from the plan distribution of its kind
// (codes 0-332); the others need no results.
bool ResultCodeNeedsDistribution(int code);

// The text the write-back sends for a code: dates in the plan's date form
// (the update switches it to "2024-05-10 17:00"), numbers with six decimals
// and a point, durations in hours, plan user fields as their text; empty
// past the last code. `results` holds the code's kind loaded (unused for
// codes 333 and above).
std::string ResultCodeValueText(const CBrenmoDoc& plan, const CRiskFile& results, int code);
std::string PlanUserFieldValueText(const CBrenmoDoc& plan, int code);

// "%f": six decimals with a point, whatever the locale.
std::string SixDecimals(double value);

}  // namespace enterprise
}  // namespace quel
