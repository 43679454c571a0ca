/*
 * Holds the state of one resource sheet and turns commands, document hints and stored data into
 * changes of it. Most changes follow one path: alter the settings or filter, bring the derived
 * state (visible tasks, list of resources, first row, time geometry) into line, then ask the host
 * to repaint. The task list decides which tasks count, while the display list in the settings
 * decides which resources get rows. Filter changes go through ChangeFilter, which adds the undo
 * step. A view without a document still works for storing settings, but has no task list and
 * exports nothing.
 */
#include "views/ressheet/view_res_sheet.h"
#include "views/ressheet/res_sheet_version7.h"

#include <algorithm>
#include <vector>

#include "core/file_exception.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/document_messages.h"
#include "document/view_notification.h"
#include "document/plan_filter_access.h"
#include "document/plan_settings.h"
#include "model/filters/filter.h"
#include "model/records/plan_records.h"
#include "model/records/resource_record.h"
#include "model/sorting/task_list.h"
#include "platform/archive.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/value_archive.h"
#include "scheduling/analysis/time_analysis.h"
#include "views/common/view_factory.h"
#include "views/common/view_host.h"
#include "views/resgraph/res_graph_commands.h"
#include "views/resgraph/res_graph_series.h"
#include "views/resgraph/res_graph_style_dialogs.h"
#include "views/ressheet/res_sheet_attributes.h"
#include "views/ressheet/res_sheet_display_list.h"
#include "views/ressheet/res_sheet_export_file.h"
#include "views/ressheet/res_sheet_print.h"
#include "views/ressheet/res_sheet_setup.h"
#include "views/string_ids.h"

namespace quel {

namespace {

constexpr std::string_view kCheckModule = "resource sheet";
constexpr int kSynchroniseCommand = 33085;
constexpr int kExportContentsCommand = 33027;
constexpr int kIgnoreFilterCommand = 33199;
constexpr int kTimescaleCommand = 33063;
constexpr int kSheetSetupCommand = 33071;
constexpr int kZoomInCommand = 33102;
constexpr int kZoomOutCommand = 33103;
// Hours .. Years: zoom levels 1 .. 5.
constexpr int kFirstZoomCommand = 33298;

// Entry i is the ID of the plan's resource i, so a position in this vector doubles as a resource
// index. It is built anew on each call.
std::vector<std::string> ResourceIds(const CBrenmoDoc& document) {
  std::vector<std::string> ids;
  const PlanRecords& records = document.GetRecords();
  for (int i = 0; i < records.GetResourceCount(); ++i) ids.push_back(records.GetResource(i)->ID);
  return ids;
}

}  // namespace

// The filter access is made before the task list, which is built from what it returns; declared
// earlier in the class, it is also destroyed later. With no document the constructor stops early
// and Filter() falls back to the standalone filter.
CViewResSheet::CViewResSheet(CBrenmoDoc* document)
    : CViewBase(document),
      standaloneFilter_(std::make_unique<CFilter>()),
      seriesCache_(std::make_unique<ResGraphSeriesCache>()) {
  pageSetup_.pageSetupKind = kPageSetupResSheet;
  pageSetup_.document = document;
  pageSetup_.ownerView = this;
  pageSetup_.pageCounter = this;
  if (document == nullptr) return;
  settings_.firstVisibleDate = document->PlanInfo().TimeNow - 2;
  filterAccess_ = std::make_unique<PlanFilterAccess>(*document);
  taskList_ = std::make_unique<CTaskList>(filterAccess_->Get(), &document->GetTaskFields(), document->GetRecords());
  taskList_->GetFilter().SetShowParentTasks(true);
  Refilter();
  NormaliseDisplayList();
}

// Defined here because the unique_ptr members need the complete types, which the header only
// declares.
CViewResSheet::~CViewResSheet() = default;

void CViewResSheet::Refilter() {
  // Callers need not check for a list first; loading a view without a document comes through here
  // as well.
  if (taskList_ == nullptr) return;
  taskList_->ApplyFilter(false);
  // Remaining is computed only while the list shows a row.
  taskList_->BuildVisibleRows();
}

void CViewResSheet::ApplyFilter(CFilter* filter) {
  if (filter == nullptr) return;
  // The caller's filter is copied, not kept. The empty description leaves the undo record with its
  // own text.
  ChangeFilter([&] { Filter() = *filter; }, {});
}

void CViewResSheet::ToggleIgnoreFilter() {
  // The new state is worked out once, so the change and the undo text agree: with the filter in
  // force, `ignore` is true and the step is named for ignoring it.
  const bool ignore = !Filter().GetIgnoreFilter();
  ChangeFilter([&] { Filter().SetIgnoreFilter(ignore); },
               LoadResString(ignore ? kStrResGraphIgnoreFilter : kStrResGraphCancelIgnoreFilter));
}

// Runs `change` between the making of the undo record and SaveAfterState, so the record brackets
// the whole change, refiltering included. Without a document the change still takes effect, but no
// undo step is added and nothing is marked modified.
void CViewResSheet::ChangeFilter(const std::function<void()>& change, std::string description) {
  CBrenmoDoc* document = GetDocument();
  std::unique_ptr<CUndoFilter> record;
  if (document != nullptr) {
    record = std::make_unique<CUndoFilter>(*document, *this);
    if (!description.empty()) record->SetDescription(std::move(description));
  }
  change();
  // A filter copied in by `change` may have this switched off, while the sheet's list is kept with
  // parent tasks shown.
  Filter().SetShowParentTasks(true);
  Refilter();
  Repaint();
  if (document == nullptr) return;
  record->SaveAfterState();
  // The record moves into the document here and must not be used afterwards.
  document->AddUndo(std::move(record));
  document->SetModifiedAndUpdate(true, true, true, nullptr, 0);
}

// The reference is valid with or without a document, so callers need no check.
CFilter& CViewResSheet::Filter() { return taskList_ != nullptr ? taskList_->GetFilter() : *standaloneFilter_; }

// Serves both loading and storing, so the order of filter, settings and page setup is the stored
// format and must stay as it is.
int CViewResSheet::SerializeSettings(CArchive& archive, int /*source*/) {
  CValueArchive values;
  values.Attach(archive);
  std::string error;
  if (!Filter().Serialize(values, &error)) values.ReportCheckFailure(kCheckModule, 1);
  // The flag lives in the base class but is stored with the settings. It is copied in before the
  // exchange and back after it: storing leaves it unchanged, loading takes the stored value.
  settings_.synchronise = m_bSynchronise ? 1 : 0;
  const bool pageSetupFollows = SerializeResSheetSettings(values, settings_);
  m_bSynchronise = settings_.synchronise != 0;
  // A loaded filter has not been applied yet, so the visible tasks are rebuilt from it.
  if (archive.IsLoading()) Refilter();
  if (pageSetupFollows) pageSetup_.Serialize(values);
  // Set again whatever the exchange did, so that the page setup points at this view and its
  // document.
  pageSetup_.pageSetupKind = kPageSetupResSheet;
  pageSetup_.document = GetDocument();
  pageSetup_.ownerView = this;
  pageSetup_.pageCounter = this;
  // The stored list of resources may not match the plan's present resources, so it is made whole
  // after loading.
  if (archive.IsLoading()) RecalcLayout();
  return 1;
}

void CViewResSheet::OnTaskChange(IDocumentView* sender, int task, int position, int code) {
  seriesCache_->Invalidate();
  // The list is told whether the change came from this view or from another one.
  if (taskList_ != nullptr) taskList_->UpdateForTaskChange(sender == this, task, position, code);
}

void CViewResSheet::NormaliseDisplayList() {
  if (const CBrenmoDoc* document = GetDocument())
    settings_.displayList = quel::NormaliseDisplayList(settings_.displayList, ResourceIds(*document));
  // The list may have become shorter: with first row 9 and 4 rows left, the first row becomes 3.
  SetFirstVisibleRow(firstVisibleRow_);
}

void CViewResSheet::RecalcLayout() { NormaliseDisplayList(); }

std::string* CViewResSheet::GetFilterName(std::string* out) {
  *out = Filter().GetDisplayText();
  return out;
}

void CViewResSheet::OnUpdate(IDocumentView* sender, int hint, const CUpdateHintObject* hintObject) {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return;
  // The three synchronising hints return at once: they concern the panes' timescale and divider,
  // so the cached series stay valid.
  switch (hint) {
    case kHintTimescaleSync:
      TakeTimescaleHint(sender, hintObject);
      return;
    case kHintSplitterSync:
      TakeSplitterHint(sender, hintObject);
      return;
    case kHintViewScrolledSync:
      TakeSynchroniseOn(sender);
      return;
    default:
      break;
  }
  // Any other hint may come from a change of the plan's data.
  seriesCache_->Invalidate();
  // Nothing is redrawn while a risk analysis holds the views.
  if (document->IsRiskRunning()) return;
  // New or removed resources affect the rows, and a rebuilt plan affects the tasks, so each hint
  // refreshes only its own part before the repaint.
  if (hint == kHintResources) NormaliseDisplayList();
  if (hint == kHintPlanRebuilt) Refilter();
  Repaint();
}

void CViewResSheet::OnInitialUpdate() {
  initialised_ = true;
  // Replaces whatever first date the settings held: a TimeNow of 100 gives 98. The time geometry
  // is worked out afterwards, from the new date.
  if (const CBrenmoDoc* document = GetDocument()) settings_.firstVisibleDate = document->PlanInfo().TimeNow - 2;
  UpdateTimeGeometry();
  Repaint();
}

int CViewResSheet::RowCount() const { return DisplayListRowCount(settings_.displayList); }

// With 5 rows the result lies in 0 to 4. For an empty list the inner max turns -1 into 0, since
// std::clamp needs an upper bound not below the lower one.
void CViewResSheet::SetFirstVisibleRow(int row) { firstVisibleRow_ = std::clamp(row, 0, std::max(RowCount() - 1, 0)); }

// Also returns -1 without a document. Each call collects all the resource IDs, so use RowResources
// when going through many rows.
int CViewResSheet::RowResource(int row) const {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return -1;
  return DisplayListResource(settings_.displayList, row, ResourceIds(*document));
}

std::vector<int> CViewResSheet::RowResources() const {
  const CBrenmoDoc* document = GetDocument();
  if (document == nullptr) return {};
  return DisplayListResources(settings_.displayList, ResourceIds(*document));
}

void CViewResSheet::Repaint() {
  // Before a host is attached there is nothing to redraw, and the call does nothing.
  if (IViewHost* host = GetHost()) host->Invalidate(true);
}

// Builds the command table on first use and returns the same one afterwards. The handlers capture
// `this`, which is sound because the view owns the table.
CommandTarget& CViewResSheet::Commands() {
  if (commands_ != nullptr) return *commands_;
  commands_ = std::make_unique<CommandTarget>();
  CommandTarget& target = *commands_;
  struct Switch {
    int command;
    bool accumulate;
    bool costs;
    bool isValueKind;
  };
  // `isValueKind` tells which of the two flags counts. The costs entry {false, true, true} sets
  // the kind to 'c' and shows its radio mark while costs are shown; its `accumulate` value is
  // never read.
  for (const Switch entry : {Switch{kAccumulateCommand, true, false, false},
                             Switch{kDoNotAccumulateCommand, false, false, false},
                             Switch{kCostsCommand, false, true, true}, Switch{kUnitsCommand, false, false, true}}) {
    target.OnCommand(entry.command, [this, entry](int) {
      if (entry.isValueKind)
        settings_.valueKind = entry.costs ? u'c' : u'v';
      else
        settings_.SetAccumulating(entry.accumulate);
      Repaint();
    });
    target.OnUpdate(entry.command, [this, entry](CommandState& state) {
      // When this returns false the handler leaves the state as it is; the other handlers likewise
      // call Enable or SetCheck only on true.
      if (!DisableCmdWhileEditing(state, true)) return;
      state.SetRadio(entry.isValueKind ? settings_.ShowsCosts() == entry.costs
                                       : settings_.Accumulating() == entry.accumulate);
    });
  }
  target.OnCommand(kSheetSetupCommand, [this](int) { OnFormatSheet(); });
  target.OnUpdate(kSheetSetupCommand, [this](CommandState& state) {
    // The command is offered only once a dialog runner has been set.
    if (DisableCmdWhileEditing(state, true)) state.Enable(static_cast<bool>(setupDialog_));
  });
  target.OnCommand(kTimescaleCommand, [this](int) { OnFormatTimescale(); });
  target.OnUpdate(kTimescaleCommand, [this](CommandState& state) {
    if (DisableCmdWhileEditing(state, true)) state.Enable(static_cast<bool>(timescaleDialog_));
  });
  target.OnCommand(kIgnoreFilterCommand, [this](int) { ToggleIgnoreFilter(); });
  target.OnUpdate(kIgnoreFilterCommand, [this](CommandState& state) {
    if (DisableCmdWhileEditing(state, true)) state.SetCheck(Filter().GetIgnoreFilter() ? 1 : 0);
  });
  target.OnCommand(kExportContentsCommand, [this](int) { OnExportContents(); });
  target.OnUpdate(kExportContentsCommand, [this](CommandState& state) {
    if (DisableCmdWhileEditing(state, true)) state.Enable(static_cast<bool>(exportPrompt_));
  });
  target.OnCommand(kResGraphAttributesCommand, [this](int) { OnGraphAttributes(); });
  target.OnUpdate(kResGraphAttributesCommand, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
  target.OnCommand(kSynchroniseCommand, [this](int) { ToggleSynchronise(); });
  target.OnUpdate(kSynchroniseCommand, [this](CommandState& state) { state.SetCheck(m_bSynchronise ? 1 : 0); });
  // A lower level is a finer scale: zooming in from level 3 asks for level 2, zooming out for
  // level 4.
  target.OnCommand(kZoomInCommand, [this](int) { Zoom(settings_.zoomLevel - 1); });
  target.OnUpdate(kZoomInCommand, [this](CommandState& state) { state.Enable(CanZoomIn()); });
  target.OnCommand(kZoomOutCommand, [this](int) { Zoom(settings_.zoomLevel + 1); });
  target.OnUpdate(kZoomOutCommand, [this](CommandState& state) { state.Enable(CanZoomOut()); });
  // The IDs are consecutive, one per level: 33300 gives 33300 - 33298 + 1 = level 3.
  target.OnCommandRange(kFirstZoomCommand, kFirstZoomCommand + ResSheetSettings::kZoomLevels - 1,
                        [this](int id) { Zoom(id - kFirstZoomCommand + 1); });
  return target;
}

void CViewResSheet::OnFormatSheet(int column) {
  const CBrenmoDoc* document = GetDocument();
  if (!setupDialog_ || document == nullptr) return;
  ResSheetSetup setup(*document, settings_);
  if (!setupDialog_(setup, column)) return;
  setup.Apply(settings_);
  // The new list is made whole before the scroll bars are set, so they work from the final row
  // count and a valid first row.
  NormaliseDisplayList();
  // The applied settings may alter the layout, so the metrics held so far no longer count as
  // known.
  metricsKnown_ = false;
  UpdateTimeGeometry();
  SetScrollBars();
  GetDocument()->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  Repaint();
}

void CViewResSheet::OnGraphAttributes() {
  if (dialogs_ == nullptr) return;
  ResContentsFields fields = ResSheetContentsFields(settings_);
  if (dialogs_->RunContents(fields)) {
    ApplyResSheetContents(fields, settings_);
    if (GetDocument() != nullptr) GetDocument()->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  }
  // Repaints after a cancelled dialog too; only the change and the modified mark depend on OK.
  Repaint();
}

void CViewResSheet::OnExportContents() {
  std::filesystem::path path;
  bool tabs = false;
  if (!exportPrompt_ || !exportPrompt_(path, tabs)) return;
  ExportContents(path, tabs);
  // The views are updated whether or not the file was written; ExportContents has already shown
  // any message.
  if (GetDocument() != nullptr) GetDocument()->UpdateViewBases(nullptr, 0);
}

bool CViewResSheet::ExportContents(const std::filesystem::path& path, bool tabs) {
  CBrenmoDoc* document = GetDocument();
  if (document == nullptr || taskList_ == nullptr) return false;
  // Rows are matched with the plan first, so the exported resources and the first row are up to
  // date.
  NormaliseDisplayList();
  const std::vector<int> rows = RowResources();
  std::vector<int> tasks;
  for (int row = 0; row < taskList_->GetCount(); ++row) tasks.push_back(taskList_->GetTaskAt(row));
  ResSheetExportInput input;
  input.rowResources = rows;
  // All rows are handed over along with the first visible one, where the export begins.
  input.firstRow = firstVisibleRow_;
  input.tasks = tasks;
  input.rangeEnd = document->GetTimeAnalysis().GetPlanFinish();
  // A date range in the page setup replaces the plan's finish. The end is kept at least one past
  // the start: start 40 and finish 40 give 41.
  if (pageSetup_.timeRange == CPageSetupTimeRange::kDateRange)
    input.rangeEnd = std::max(pageSetup_.rangeFinish, pageSetup_.rangeStart + 1);
  CFileException error;
  // Only Written counts as success; the other outcomes tell the user why and return false.
  switch (WriteResSheetExport(*document, settings_, input, path, tabs ? '\t' : ',', error)) {
    case ResSheetExportOutcome::Written: return true;
    case ResSheetExportOutcome::NoRows:
      ShowDocumentMessage(document->Context(), LoadResString(kStrNoResourceValuesToExport));
      return false;
    case ResSheetExportOutcome::FileError:
      GetFileExceptionText(document->Context(), error, true, false);
      return false;
  }
  return false;
}

// Registers how to create the view and, separately, how to read its version 7 form. Until this has
// run, the factory has neither from here.
void RegisterResSheetView(ViewFactory& factory) {
  factory.Register(StoredViewKind::ResourceSheet,
                   [](CBrenmoDoc* document) { return std::make_unique<CViewResSheet>(document); });
  factory.RegisterVersion7(StoredViewKind::ResourceSheet, ReadVersion7ResSheet);
}

}  // namespace quel
