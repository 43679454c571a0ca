#pragma once
// The report's plan-wide risk inputs that the task list does not show: the
// correlations between risk inputs with the "same as" parents of existence
// risks, and the cost uncertainty and escalation of resources.
#include <vector>

namespace quel {

class CBrenmoDoc;
class CResource;
class CRisk;
class CRiskSummaryDlgProgress;
class CTask;
class CXmlNodeWrapper;
struct RiskSummaryOptions;

// Appends one Correlation per correlation partner of `input`, in the
// partners' key order, given its task (a duration input) or its resource
// (an assignment or resource cost input). A partner the plan no longer
// holds is skipped.
void AddCorrelations(const CBrenmoDoc& plan, const CRisk& input, const CTask* task, const CResource* resource,
                     CXmlNodeWrapper& parent);

// The Correlations section: the partners of the report tasks' duration and
// assignment inputs and of the resources' cost inputs, then one element per
// existence input with a parent. Each input of the plan's list moves the
// detail bar on by one.
void WriteSummaryCorrelations(const CBrenmoDoc& plan, const std::vector<int>& reportTasks, CXmlNodeWrapper& node,
                              CRiskSummaryDlgProgress* progress);

// The Resource elements of the Resources section (which already holds
// Checked): a resource is written when it has a cost input the options
// report (CostUncertainty) or an escalating amount (Escalating). Each
// resource moves the detail bar on by one.
void WriteSummaryResourceRisks(const CBrenmoDoc& plan, const RiskSummaryOptions& options, CXmlNodeWrapper& node,
                               CRiskSummaryDlgProgress* progress);

}  // namespace quel
