// The commands the resource graph answers while it is the active view, its
// dialog commands and the double click that chooses what to open.
#include "views/resgraph/res_graph_commands.h"

#include "document/brenmo_doc.h"
#include "model/filters/filter.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/resgraph/res_graph_series.h"
#include "views/resgraph/res_graph_style_dialogs.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

namespace {

constexpr int kIgnoreFilterCommand = 33199;
constexpr int kAccumulateCommand = 33014;
constexpr int kNoAccumulateCommand = 33012;
constexpr int kCostsCommand = 33018;
constexpr int kUnitsCommand = 33016;
constexpr int kSynchroniseCommand = 33085;
constexpr int kZoomInCommand = 33102;
constexpr int kZoomOutCommand = 33103;
// Hours .. Years: zoom levels 1 .. 5.
constexpr int kFirstZoomCommand = 33298;

}  // namespace

// The target is built on first use and kept. Its handlers capture this view by pointer, so it must
// not be used after the view is gone.
CommandTarget& CViewResGraph::Commands() {
  if (commands_ == nullptr) {
    commands_ = std::make_unique<CommandTarget>();
    RegisterCommands(*commands_);
  }
  return *commands_;
}

// Asks the command's update handler first, so a command that is disabled at the moment, such as
// zooming in when CanZoomIn is false, is refused and false is returned. Calls from code thus obey
// the same conditions as the update handlers set.
bool CViewResGraph::RunCommand(int id) {
  CommandTarget& target = Commands();
  CommandState state(id);
  target.RunUpdate(state);
  return state.enabled && target.RunCommand(id);
}

// Pairs the commands with update handlers that set their enabled, checked or radio state. The
// range of direct zoom commands is the exception and has none.
void CViewResGraph::RegisterCommands(CommandTarget& target) {
  const auto whileNotEditing = [](CommandState& state) { DisableCmdWhileEditing(state, true); };
  target.OnCommand(kResGraphStylesCommand, [this](int) { OnResourceGraphStyles(); });
  target.OnUpdate(kResGraphStylesCommand, whileNotEditing);
  target.OnCommand(kResGraphAttributesCommand, [this](int) { OnGraphAttributes(); });
  target.OnUpdate(kResGraphAttributesCommand, whileNotEditing);

  target.OnCommand(kIgnoreFilterCommand, [this](int) { ToggleIgnoreFilter(); });
  target.OnUpdate(kIgnoreFilterCommand,
                  [this](CommandState& state) { state.SetCheck(Filter().GetIgnoreFilter() ? 1 : 0); });

  target.OnCommand(kAccumulateCommand, [this](int) { SetAccumulate(true); });
  // The two accumulate commands test the same setting with opposite sense, so exactly one of them
  // carries the radio mark. Costs and units work the same way.
  target.OnUpdate(kAccumulateCommand, [this](CommandState& state) { state.SetRadio(settings_.Accumulating()); });
  target.OnCommand(kNoAccumulateCommand, [this](int) { SetAccumulate(false); });
  target.OnUpdate(kNoAccumulateCommand, [this](CommandState& state) { state.SetRadio(!settings_.Accumulating()); });
  target.OnCommand(kCostsCommand, [this](int) { SetValueKind(u'c'); });
  target.OnUpdate(kCostsCommand, [this](CommandState& state) { state.SetRadio(settings_.ShowsCosts()); });
  target.OnCommand(kUnitsCommand, [this](int) { SetValueKind(u'v'); });
  target.OnUpdate(kUnitsCommand, [this](CommandState& state) { state.SetRadio(!settings_.ShowsCosts()); });

  target.OnCommand(kSynchroniseCommand, [this](int) { ToggleSynchronise(); });
  target.OnUpdate(kSynchroniseCommand, [this](CommandState& state) { state.SetCheck(m_bSynchronise ? 1 : 0); });
  // Level 1 is the finest scale, so zooming in lowers the level and zooming out raises it.
  target.OnCommand(kZoomInCommand, [this](int) { Zoom(settings_.zoomLevel - 1); });
  target.OnUpdate(kZoomInCommand, [this](CommandState& state) { state.Enable(CanZoomIn()); });
  target.OnCommand(kZoomOutCommand, [this](int) { Zoom(settings_.zoomLevel + 1); });
  target.OnUpdate(kZoomOutCommand, [this](CommandState& state) { state.Enable(CanZoomOut()); });
  // The range includes its last ID. The offset from the first ID plus one is the zoom level: 33300
  // - 33298 + 1 gives level 3, weeks.
  target.OnCommandRange(kFirstZoomCommand, kFirstZoomCommand + ResGraphSettings::kZoomLevels - 1,
                        [this](int id) { Zoom(id - kFirstZoomCommand + 1); });
}

// The dialog edits a copy of the fields, so cancelling leaves the settings untouched. The result
// is applied before TakeDialogResult, which drops the series computed from the old settings.
void CViewResGraph::OnResourceGraphStyles() {
  if (dialogs_ == nullptr) return;
  ResStylesFields fields = ResStylesFields::From(settings_);
  const bool ok = dialogs_->RunStyles(fields);
  if (ok) fields.ApplyTo(settings_);
  TakeDialogResult(ok);
}

void CViewResGraph::OnGraphAttributes() {
  if (dialogs_ == nullptr) return;
  ResContentsFields fields = ResContentsFields::From(settings_);
  const bool ok = dialogs_->RunContents(fields);
  if (ok) fields.ApplyTo(settings_);
  TakeDialogResult(ok);
}

// Shared end of both dialogs. The cache is emptied before the document is told of the change, so a
// redraw caused by that update cannot pick up old series. The view is repainted even after a
// cancel.
void CViewResGraph::TakeDialogResult(bool ok) {
  if (ok) {
    // The series depend on what the dialogs change.
    seriesCache_->Invalidate();
    if (GetDocument() != nullptr) GetDocument()->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  }
  Repaint();
}

// One place decides what a double click opens: the timescale over the
// header, the resources over the left pane, the graph styles elsewhere.
void CViewResGraph::OnLButtonDblClk(int x, int y) {
  // Must come before any dialog opens, or the dialog would run with the drag still active and the
  // mouse captured.
  CancelUnmovedDrag();
  // The divider itself opens nothing: with a left pane 200 wide, x = 199 opens the resources, 200
  // to 204 do nothing below the header, and 205 opens the styles.
  if (InHeader(x, y)) {
    OnTimescaleDoubleClick();
  } else if (x > settings_.leftPaneWidth + kResGraphSplitterWidth) {
    // Goes through RunCommand rather than calling the dialog directly, so the check for editing in
    // progress applies to the double click too.
    RunCommand(kResGraphStylesCommand);
  } else if (x < settings_.leftPaneWidth) {
    OnResourcesDoubleClick();
  }
}

void CViewResGraph::OnTimescaleDoubleClick() { OnFormatTimescale(); }


}  // namespace quel
