#pragma once
// The report tasks with their risk inputs: the duration uncertainty, the
// existence risk, the probabilistic branches and links, and the uncertainty
// of each resource assignment. Every distribution is written as the same
// block of texts (type code and name, the values the type has, notes and
// points), which other sections of the report reuse.
#include <vector>

namespace quel {

class CBrenmoDoc;
class CRisk;
class CRiskSummaryDlgProgress;
class CXmlNodeWrapper;
struct RiskSummaryOptions;

// Appends one Task per report task to `tasks`, in the given order (indexes
// the plan lacks are skipped); the options choose which inputs are written.
// Each task moves the progress window's detail bar on by one.
void WriteSummaryReportTasks(const CBrenmoDoc& plan, const RiskSummaryOptions& options,
                             const std::vector<int>& reportTasks, CXmlNodeWrapper& tasks,
                             CRiskSummaryDlgProgress* progress = nullptr);

// The distribution block of a risk input as children of `node`: a duration
// input's values are duration texts of its task, other inputs' values
// decimal numbers; the values a type lacks are empty elements.
void WriteSummaryDistribution(const CRisk& input, CXmlNodeWrapper& node);

}  // namespace quel
