/*
 * Runs the distribution graph window: it checks the results, loads the settings, reacts to tabs,
 * items, resizing and closing, and asks before changes are lost. A tab or item handler writes the
 * choice to settings_ and has the graph rebuilt from there, after which the host is told. The
 * constructor may set failed_, which leaves settings_ null; otherwise Initialise fills the host's
 * controls and draws the first graph. The flags initialising_ and changingTab_ keep changes the
 * window makes to its own controls from being taken for the user's.
 */
#include "outputs/distribution_graph/histogram_window.h"

#include "document/print/page_setup.h"

#include "core/prompt.h"
#include "model/records/plan_records.h"
#include "core/resource_strings.h"
#include "risk/results/risk_results_file.h"
#include "risk/results/risk_results_plan.h"
#include "outputs/common/distribution_graph_settings.h"
#include "outputs/common/save_changes_question.h"
#include "outputs/distribution_analyzer/analyzer_data_file.h"
#include "outputs/distribution_graph/distribution_graph_plan.h"
#include "outputs/distribution_graph/resource_picker_items.h"
#include "outputs/string_ids.h"

namespace quel {
namespace {

bool IsCashFlowTab(int tab) { return tab == kHistogramNpvTab || tab == kHistogramIrrTab; }

}  // namespace

CHistogramDlg::CHistogramDlg(IDistributionGraphPlan& plan, const TextMeasurer& measurer)
    : plan_(plan), measurer_(measurer), results_(std::make_unique<CRiskFile>(&plan.ResultsPlan())), grid_(measurer) {
  // The results are checked first because the settings are made from facts about them. After a
  // failure settings_ stays null, so a method that uses it needs a test like the one in SetItem.
  CheckResults();
  if (failed_) return;
  plan_.CloseRiskMessageWindows();
  settings_ = std::make_unique<DistributionGraphSettings>(plan_.SettingsFacts(*results_));
  settings_->LoadSettings(plan_.StoredSettings(), plan_.DefaultSettingsFile());
}

// Defined here, where the types held by unique_ptr are complete, as deleting them requires.
CHistogramDlg::~CHistogramDlg() = default;

// Stale results can still be shown if the user agrees. A No, or any status but current and stale,
// sets failed_.
void CHistogramDlg::CheckResults() {
  switch (results_->CheckStatus()) {
    case CRiskFile::kStatusCurrent:
      return;
    case CRiskFile::kStatusStale:
      failed_ = !AskYesNo(kStrPlanChanged, true);
      return;
    default:
      ShowResultsMessage();
      failed_ = true;
      return;
  }
}

void CHistogramDlg::ShowResultsMessage() {
  PromptRequest request;
  request.text = results_->GetStatusText();
  request.icon = PromptIcon::Warning;
  plan_.Prompt().Ask(request);
}

bool CHistogramDlg::OnAddToAnalyzer(const std::filesystem::path& dataFile) {
  if (plot_.Channels().empty() || noData_) {
    PromptRequest request;
    request.text = LoadResString(kStrNoDataInView);
    request.icon = PromptIcon::Warning;
    plan_.Prompt().Ask(request);
    return false;
  }
  return AddToAnalyzerFile(*results_, dataFile);
}

bool CHistogramDlg::AskYesNo(unsigned int text, bool defaultYes) {
  PromptRequest request;
  request.text = LoadResString(text);
  request.buttons = PromptButtons::YesNo;
  request.icon = PromptIcon::Question;
  request.defaultResult = defaultYes ? PromptResult::Yes : PromptResult::No;
  return plan_.Prompt().Ask(request).result == PromptResult::Yes;
}

int CHistogramDlg::GetResultType() const { return settings_->GetResultType(); }

bool CHistogramDlg::Initialise() {
  // Filling the controls below can raise the same notices as a user's click; the tab and item
  // handlers return at once while this is set.
  initialising_ = true;
  SetupChart();
  if (!settings_->PlotProperties().empty()) {
    std::string error;
    // Loaded after SetupChart, so that the stored look goes on top of what the setup made.
    LoadPlotLook(settings_->PlotProperties(), plot_.Look(), error);
  }
  const CHistogramSettings& window = settings_->Window();
  if (host_ != nullptr) {
    host_->FillResourceTree();
    host_->SelectTaskInPicker(window.GetValue(CHistogramSettings::kSelectedTask));
    // A negative index means that the stored resource was not found, and nothing is selected in
    // the tree.
    const int resource = plan_.SettingsFacts(*results_).resourceIndex(window.GetValue(CHistogramSettings::kSelectedResource));
    if (resource >= 0) host_->SelectResourceInTree(resource);
    host_->ActivateTreeTab(GetResultType() == kResultResources ? kHistogramTreeTabResources : kHistogramTreeTabTasks);
    const int plotTab = window.GetInt(CHistogramSettings::kSelectedPlotTab);
    if (plotTab == kHistogramResourcesTab) {
      host_->ShowPlotTabs(false);
    } else {
      host_->ShowPlotTabs(true);
      host_->ActivatePlotTab(plotTab);
    }
  }
  const bool loaded = RefreshGraph();
  if (!loaded) ShowResultsMessage();
  initialising_ = false;
  return loaded;
}

// Changes the settings and draws nothing. The current tab is kept if it can show a task; otherwise
// the remembered task tab is taken, or the first tab if that one is out of range or a cash-flow
// tab, since those show the entire plan.
bool CHistogramDlg::SetItem(std::string_view taskId) {
  if (failed_ || settings_ == nullptr) return true;
  settings_->SetSelectedTask(taskId);
  CHistogramSettings& window = settings_->Window();
  int plotTab = window.GetInt(CHistogramSettings::kSelectedPlotTab);
  if (plotTab >= 0 && plotTab < kHistogramResourcesTab && !IsCashFlowTab(plotTab)) return true;
  plotTab = window.GetInt(CHistogramSettings::kSelectedTaskPlotTab);
  if (plotTab < 0 || plotTab >= kHistogramResourcesTab || IsCashFlowTab(plotTab)) plotTab = 0;
  window.SetInt(CHistogramSettings::kSelectedTreeTab, kHistogramTreeTabTasks, false);
  window.SetInt(CHistogramSettings::kSelectedPlotTab, plotTab, false);
  settings_->SetResultType(kHistogramTabs[static_cast<std::size_t>(plotTab)].resultType);
  return true;
}

bool CHistogramDlg::RefreshGraph() {
  const bool built = BuildGraph();
  GraphChanged();
  return built;
}

void CHistogramDlg::GraphChanged() {
  if (host_ != nullptr) host_->GraphChanged();
}

void CHistogramDlg::OnTreeTabChanged(int tab) {
  if (changingTab_ || initialising_) return;
  // Host calls made while switching can come back as tab changes, which this flag stops. It must
  // be cleared on every way out, or no later tab change would get through.
  changingTab_ = true;
  settings_->Window().SetInt(CHistogramSettings::kSelectedTreeTab, tab, false);
  if (tab == kHistogramTreeTabResources)
    ResourcesTabChosen();
  else
    TasksTabChosen();
  changingTab_ = false;
}

void CHistogramDlg::ResourcesTabChosen() {
  CHistogramSettings& window = settings_->Window();
  if (results_->GetResourceCount() < 1) {
    if (AskYesNo(kStrNoResourceData, false)) {
      // The old results are let go before the run that replaces them, so results_ is null during
      // RerunWithResourceResults and nothing called from there may use it.
      results_.reset();
      loaded_ = false;
      shownItems_.clear();
      plan_.RerunWithResourceResults();
      results_ = std::make_unique<CRiskFile>(&plan_.ResultsPlan());
      results_->CheckStatus();
    }
    // A plan without resources, or a run that saved none, leaves an empty
    // tree with nothing to pick: the window goes back to the tasks.
    const std::vector<ResourcePickerItem> items = ResourcePickerItems(plan_.ResultsPlan().GetRecords());
    if (results_->GetResourceCount() < 1 || items.empty()) {
      // OnTreeTabChanged has already stored the resources tab, so the tasks tab is put back here.
      // The plot tab and the result type have not been touched yet.
      window.SetInt(CHistogramSettings::kSelectedTreeTab, kHistogramTreeTabTasks, false);
      if (host_ != nullptr) host_->ActivateTreeTab(kHistogramTreeTabTasks);
      return;
    }
    // The tree's first item becomes the chosen resource.
    const int resource = items.front().resource;
    settings_->SetSelectedResource(plan_.ResultsPlan().GetRecords().GetResource(resource)->ID);
    if (host_ != nullptr) {
      host_->FillResourceTree();
      host_->SelectResourceInTree(resource);
    }
  }
  // Noted before the result type changes, so that TasksTabChosen can return to the same plot tab.
  window.SetInt(CHistogramSettings::kSelectedTaskPlotTab, window.GetInt(CHistogramSettings::kSelectedPlotTab), false);
  settings_->SetResultType(kResultResources);
  if (host_ != nullptr) host_->ShowPlotTabs(false);
  RefreshGraph();
}

void CHistogramDlg::TasksTabChosen() {
  CHistogramSettings& window = settings_->Window();
  int plotTab = window.GetInt(CHistogramSettings::kSelectedTaskPlotTab);
  // The number indexes kHistogramTabs below, so one out of range becomes the first tab.
  if (plotTab < 0 || plotTab >= kHistogramResourcesTab) plotTab = 0;
  window.SetInt(CHistogramSettings::kSelectedPlotTab, plotTab, false);
  settings_->SetResultType(kHistogramTabs[static_cast<std::size_t>(plotTab)].resultType);
  if (host_ != nullptr) {
    host_->ShowPlotTabs(true);
    host_->ActivatePlotTab(plotTab);
  }
  RefreshGraph();
}

void CHistogramDlg::OnPlotTabChanged(int tab) {
  if (changingTab_ || initialising_ || tab < 0 || tab >= kHistogramResourcesTab) return;
  changingTab_ = true;
  CHistogramSettings& window = settings_->Window();
  // NPV and IRR are shown for the entire plan. With a task chosen the user is asked: No puts the
  // old tab back, Yes clears the task.
  if (IsCashFlowTab(tab) && !window.GetValue(CHistogramSettings::kSelectedTask).empty()) {
    if (!AskYesNo(kStrNpvNeedsPlan, true)) {
      if (host_ != nullptr) host_->ActivatePlotTab(window.GetInt(CHistogramSettings::kSelectedPlotTab));
      changingTab_ = false;
      return;
    }
    if (host_ != nullptr) host_->SelectTaskInPicker("");
    settings_->SetSelectedTask("");
  }
  window.SetInt(CHistogramSettings::kSelectedPlotTab, tab, false);
  settings_->SetResultType(kHistogramTabs[static_cast<std::size_t>(tab)].resultType);
  RefreshGraph();
  changingTab_ = false;
}

void CHistogramDlg::OnItemSelected(int index) {
  if (initialising_) return;
  CHistogramSettings& window = settings_->Window();
  const PlanRecords& records = plan_.ResultsPlan().GetRecords();
  if (window.GetInt(CHistogramSettings::kSelectedTreeTab) == kHistogramTreeTabTasks) {
    // An index that is no task, such as a negative one, chooses the entire plan.
    if (index < 0 || !records.IsTaskIndex(index)) {
      settings_->SetSelectedTask("");
    } else {
      settings_->SetSelectedTask(records.GetTask(index)->ID);
      if (IsCashFlowTab(window.GetInt(CHistogramSettings::kSelectedPlotTab))) {
        if (!AskYesNo(kStrNpvNeedsPlan, true)) return;
        settings_->SetSelectedTask("");
        if (host_ != nullptr) host_->SelectTaskInPicker("");
      }
    }
  } else if (index >= 0 && records.IsResourceIndex(index)) {
    settings_->SetSelectedResource(records.GetResource(index)->ID);
  }
  BuildGraph();
  GraphChanged();
}

// Returns whether the window may close; any answer but Yes and No keeps it open with its changes.
bool CHistogramDlg::OnClose() {
  if (!settings_->IsChanged()) return true;
  switch (AskToSaveChanges(plan_.Prompt(), kStrSaveDistributionGraphChanges)) {
    case PromptResult::Yes:
      OnSaveAndClose();
      return true;
    case PromptResult::No:
      return true;
    default:
      return false;
  }
}

void CHistogramDlg::OnSaveAndClose() {
  // The look goes into the settings before they are stored, and the changed mark is cleared last,
  // once they have been handed over.
  settings_->SetPlotProperties(SavePlotLook(plot_.Look()));
  plan_.StoreSettings(*settings_);
  settings_->ClearChanged();
}

void CHistogramDlg::SetPlotSize(int width, int height) {
  // A plot pushed to nothing by a splitter keeps the size it had: arrow
  // heads measured on no pixels would have no size.
  if (width < 1 || height < 1) return;
  // The same size again would redraw the marks for nothing.
  if (plotBounds_.Width() == width && plotBounds_.Height() == height) return;
  plotBounds_ = CanvasRect{0, 0, width, height};
  // Arrow heads and band captions are measured in pixels.
  if (!failed_ && !refreshing_ && !initialising_) DrawHighlighters();
}

}  // namespace quel
