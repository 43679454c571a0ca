/*
 * Selects what the plan's distribution graph shows and reads or replaces its settings. Each
 * operation gets the graph from EnsureWindow and gives up when there is none. The last accepted
 * selection is kept in shownType_ and shownItem_, so that TakeOver can show it again when the
 * graph is remade.
 */
#include "automation/graphs/histogram_wrapper.h"

#include <utility>

#include "automation/graphs/graph_settings_text.h"
#include "automation/graphs/plan_graph_wrapper_impl.h"
#include "core/application_context.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/string_ids.h"
#include "model/records/plan_records.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/distribution_graph/document_distribution_graph_plan.h"
#include "outputs/distribution_graph/histogram_window.h"
#include "platform/string_ids.h"
#include "risk/results/risk_results_types.h"

namespace quel {
CHistogramWrapper::CHistogramWrapper(PlanDocumentRef document) : PlanGraphWrapper(std::move(document)) {}

CHistogramWrapper::~CHistogramWrapper() = default;

bool CHistogramWrapper::OpenWindow(CHistogramDlg& window) { return window.Initialise(); }

void CHistogramWrapper::TakeOver(CHistogramDlg& from, CHistogramDlg& to) {
  // Settings are carried over first, so the item is then shown with them. Before any selection
  // shownType_ is -1 and only a redraw is needed.
  to.Settings().LoadSettings(from.Settings().BuildSettingsXml(), {});
  if (shownType_ >= 0)
    to.ShowItem(shownType_, shownItem_);
  else
    to.RefreshGraph();
}

bool CHistogramWrapper::SelectViewType(int resultType, const std::string& name) {
  // Checked before EnsureWindow, so a wrong type does not cause a graph to be made.
  if (resultType < 0 || resultType >= kResultTypeCount)
    return Fail(kErrorGraphValueOutOfRange, LoadResString(kStrAutomationValueOutOfRange));
  errorNumber_ = 0;
  CHistogramDlg* window = EnsureWindow();
  if (window == nullptr) return false;
  CBrenmoDoc& plan = *document_.Get();
  std::string item;
  if (resultType == kResultResources) {
    int resource = -1;
    if (!plan.FindResourceIndexById(name, resource))
      return Fail(kErrorGraphResourceNotFound, LoadResString(kStrResourceNameNotFound));
    // The lookup ignores case, so the plan's own spelling is kept: a request for "r1" that finds
    // "R1" shows and remembers "R1".
    item = plan.GetResource(resource)->ID;
  } else if (resultType <= kResultCost && !name.empty()) {
    // Exactly as the plan's walk in index order finds it, through its ID index.
    int task = -1;
    if (!plan.GetRecords().LookupFirstTaskIndex(name, task))
      return Fail(kErrorGraphTaskNotFound, LoadResString(kStrAutomationTaskNameNotFound));
    item = name;
  }
  // Reached only when the name was resolved, so a refused call leaves the previous selection shown
  // and remembered. The item stays empty for the whole plan and for types 6 and 7, whose name is
  // ignored.
  window->ShowItem(resultType, item);
  shownType_ = resultType;
  shownItem_ = item;
  return true;
}

bool CHistogramWrapper::GetSnapShot(std::string& xml) {
  CHistogramDlg* window = EnsureWindow();
  return window != nullptr && window->GetSnapshotXml(xml);
}

bool CHistogramWrapper::GetSettings(std::string& xml) {
  CHistogramDlg* window = EnsureWindow();
  if (window == nullptr) return false;
  xml = window->Settings().BuildSettingsXml();
  return true;
}

bool CHistogramWrapper::SetSettings(const std::string& text) {
  CHistogramDlg* window = EnsureWindow();
  if (window == nullptr) return false;
  std::string problem;
  // Empty text skips the check, since it asks for the default settings file. Other text is checked
  // before loading, so a refused one leaves the current settings alone.
  if (!text.empty() && !CheckGraphSettingsText(text, "HistogramSettings", problem)) return Fail(0, problem);
  window->Settings().LoadSettings(text, Plan().DefaultSettingsFile());
  window->RefreshGraph();
  return true;
}

// The template's members are defined in the impl header, which other sources do not include; this
// instantiation provides them for linking.
template class PlanGraphWrapper<CHistogramDlg, DocumentDistributionGraphPlan>;

}  // namespace quel
