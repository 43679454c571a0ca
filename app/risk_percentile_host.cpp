/*
 * Connects the filling of a plan's percentile fields to the windows around it. The progress window
 * is fetched through a callback at each use, so this host neither makes nor owns it. The sheet
 * work walks the tabs of the plan's first window, once to decorate the sheet named in the
 * percentile settings and once to list the sheets whose first pane is a barchart. A plan without
 * workspaces or without that window simply has no sheets, which is not a failure.
 */
#include "app/risk_percentile_host.h"

#include <QWidget>
#include <utility>

#include "document/risk/ui/risk_progress_window.h"
#include "platform/value_archive.h"
#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "outputs/cashflow/percentile_graph_settings.h"
#include "views/barchart/format/percentile_decorations.h"
#include "views/barchart/view_barchart.h"
#include "views/common/plan_workspaces.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"

namespace quel {

// The main window is kept as a plain pointer and may be null; EnableMainWindow then does nothing,
// not even to the progress window.
PlanPercentileHost::PlanPercentileHost(CBrenmoDoc& plan, std::function<CRiskCancelDlg&()> progressWindow,
                                       QWidget* mainWindow)
    : services_(plan), progressWindow_(std::move(progressWindow)), mainWindow_(mainWindow) {}

IRiskProgressHost* PlanPercentileHost::GetProgressHost() { return &progressWindow_(); }

void PlanPercentileHost::SetProgressTitle(const std::string& title) {
  progressWindow_().setWindowTitle(QString::fromStdString(title));
}

void PlanPercentileHost::EnableMainWindow(bool enable) {
  if (mainWindow_ == nullptr) return;
  mainWindow_->setEnabled(enable);
  // The progress window belongs to the main window, which would take its
  // Stop with it: it stays usable on its own.
  if (!enable) progressWindow_().setEnabled(true);
}

bool PlanPercentileHost::AddPercentileDecorations(CBrenmoDoc& plan) {
  // The graphs' settings take their part whether or not a sheet does.
  AddPercentileGraphSettings(plan);
  PlanWorkspaces* workspaces = GetPlanWorkspaces(plan);
  CQuelTabView* window = workspaces != nullptr ? workspaces->Window(0) : nullptr;
  if (window == nullptr) return true;
  const std::string& name = plan.RiskPercentiles().groupName;
  for (int tab = 0; tab < window->GetTabsNum(); ++tab) {
    // The first tab with the group's name ends the search, even when its first pane turns out not
    // to be a barchart and nothing is decorated.
    if (window->GetTabLabel(tab) != name) continue;
    CQuelSplitterView* sheet = window->GetTabWnd(tab);
    auto* barchart = sheet != nullptr && sheet->GetPaneCount() > 0 ? dynamic_cast<CViewBarchart*>(sheet->GetPane(0)) : nullptr;
    // The qualified name is needed: inside this method the plain name would find the member, which
    // takes a plan, and hide the free function.
    if (barchart != nullptr) quel::AddPercentileDecorations(*barchart, plan.RiskPercentiles().entries);
    break;
  }
  return true;
}

std::vector<std::string> PercentileSheetNames(const CBrenmoDoc& plan) {
  std::vector<std::string> names;
  const PlanWorkspaces* workspaces = GetPlanWorkspaces(plan);
  const CQuelTabView* window = workspaces != nullptr ? workspaces->Window(0) : nullptr;
  if (window == nullptr) return names;
  for (int tab = 0; tab < window->GetTabsNum(); ++tab) {
    const CQuelSplitterView* sheet = window->GetTabWnd(tab);
    const CViewBase* first = sheet != nullptr && sheet->GetPaneCount() > 0 ? sheet->GetPane(0) : nullptr;
    // Names are listed in tab order, and two sheets with the same name both appear.
    if (first != nullptr && first->GetViewType() == static_cast<int>(StoredViewKind::Barchart))
      names.push_back(window->GetTabLabel(tab));
  }
  return names;
}

}  // namespace quel
