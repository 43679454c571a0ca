#pragma once
// Whether a risk's inputs make a distribution, and if not, why. Each check
// returns true for a valid risk and otherwise fills `message` with the
// reason; the preview, the pre-run checks and automation show that text and
// do not check again on their own. Point numbers in messages count the
// minimum as point 1, so the first listed point is point 2; calendar ranges
// count from 1.
#include <string>

namespace quel {

class CRisk;
class CRiskLinkExist;

// The full check: links, branch and calendar risks by their own rules, every
// other kind by its distribution type.
bool CheckRisk(const CRisk& risk, std::string& message);
// Minimum, most likely and maximum in order (equal values pass).
bool CheckOrder(const CRisk& risk, std::string& message);
// Minimum not above maximum.
bool CheckRange(const CRisk& risk, std::string& message);
bool CheckTrigenPercentages(const CRisk& risk, std::string& message);
bool CheckEnhancedPercentages(const CRisk& risk, std::string& message);
// A General risk needs points; both General and Cumulative need a range and
// points inside it in order.
bool CheckGeneral(const CRisk& risk, std::string& message);
// CheckGeneral, then points strictly inside the range with rising
// probabilities below 100. Without points the line runs from the minimum at
// 0 % to the maximum at 100 %, which is valid.
bool CheckCumulative(const CRisk& risk, std::string& message);
bool CheckDiscrete(const CRisk& risk, std::string& message);
bool CheckLognormal(const CRisk& risk, std::string& message);
bool CheckLinkSum(const CRisk& risk, std::string& message);
bool CheckBranchSum(const CRisk& risk, std::string& message);
// Every range's from and to dates read as dates of the plan.
bool CheckDateRanges(const CRisk& risk, std::string& message);

// 100 minus the sum of the probabilities of the entries below 100 whose
// link (or branch) still exists. The sum is valid unless two or more entries
// count and it differs from 100 by 0.01 or more. A branch risk of an ignored
// task is valid with 0 left.
double LinkPercentLeft(const CRisk& risk, bool& valid);
double BranchPercentLeft(const CRisk& risk, bool& valid);
// Links and branch risks: the percentage left as "10%", empty when it is
// 100; other kinds: empty and valid.
std::string PercentLeftText(const CRisk& risk, bool& valid);

// True when one of the predecessor links of the risk's task comes from
// `task` with that link type; false for task -1.
bool HasLink(const CRisk& risk, int task, int linkType);
// The same for the task and link type of a links entry.
bool HasLinkEntry(const CRisk& risk, const CRiskLinkExist& entry);

}  // namespace quel
