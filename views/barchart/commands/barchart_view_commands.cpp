// The Gantt view's own commands, answered while it is the active view of
// its plan window: Staggered Data Date, the one-off sorts of the column
// heading menus, the chains and the bookmarks.
#include <cstdint>
#include <memory>

#include "document/brenmo_doc.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

namespace {

// The highest value the stagger command steps to before it starts again at 0.
constexpr int kLastProgressLineStyle = 4;

}  // namespace

// Steps through 0, 1, 2, 3, 4 and back to 0. The test for a negative result brings a stored value
// such as -5 back into range, since -5 + 1 = -4 becomes 0.
void CViewBarchart::OnStaggerDataDate() {
  const int next = settings_.m_timescaleOption1 + 1;
  settings_.m_timescaleOption1 = next > kLastProgressLineStyle || next < 0 ? 0 : next;
  if (IViewHost* host = GetHost()) host->Invalidate(true);
}

// Builds the target on the first call and returns the same one from then on, so each handler is
// registered once. The handlers capture this, so the target must not be used after the view is
// gone.
CommandTarget& CViewBarchart::Commands() {
  if (commands_ != nullptr) return *commands_;
  commands_ = std::make_unique<CommandTarget>();
  CommandTarget& target = *commands_;
  target.OnCommand(kStaggerDataDateCommand, [this](int) { OnStaggerDataDate(); });
  target.OnUpdate(kStaggerDataDateCommand, [this](CommandState& state) {
    // The tick shows whether a style other than 0 is in use, not which one.
    if (DisableCmdWhileEditing(state, true)) state.SetCheck(settings_.m_timescaleOption1 != 0 ? 1 : 0);
  });
  // The first argument is the direction; the second is true for the two heading commands and false
  // for the two selection commands.
  target.OnCommand(kHeadingSortAscending, [this](int) { SortByColumns(true, true); });
  target.OnCommand(kHeadingSortDescending, [this](int) { SortByColumns(false, true); });
  target.OnCommand(kSelectionSortAscending, [this](int) { SortByColumns(true, false); });
  target.OnCommand(kSelectionSortDescending, [this](int) { SortByColumns(false, false); });

  target.OnCommand(kFilterSuccessorsCommand, [this](int) { OnFilterSuccessors(); });
  target.OnUpdate(kFilterSuccessorsCommand, [this](CommandState& state) {
    if (DisableCmdWhileEditing(state, true)) state.SetCheck(ShowsSuccessorChain() ? 1 : 0);
  });
  target.OnCommand(kFilterPredecessorsCommand, [this](int) { OnFilterPredecessors(); });
  target.OnUpdate(kFilterPredecessorsCommand, [this](CommandState& state) {
    if (DisableCmdWhileEditing(state, true)) state.SetCheck(ShowsPredecessorChain() ? 1 : 0);
  });
  struct Plain {
    int id;
    void (CViewBarchart::*run)();
  };
  for (const Plain command : {Plain{kToggleBookmarkCommand, &CViewBarchart::OnToggleBookmark},
                              Plain{kClearBookmarksCommand, &CViewBarchart::OnClearBookmarks},
                              Plain{kNextBookmarkCommand, &CViewBarchart::OnNextBookmark},
                              Plain{kPreviousBookmarkCommand, &CViewBarchart::OnPreviousBookmark}}) {
    // The method pointer is captured by value because the loop variable ends with each pass.
    target.OnCommand(command.id, [this, run = command.run](int) { (this->*run)(); });
    // These commands have no tick, so the result is dropped and the call is made for its effect on
    // the state.
    target.OnUpdate(command.id, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
  }
  target.OnCommand(kBookmarkedOnlyCommand, [this](int) { ToggleBookmarkedOnly(); });
  target.OnUpdate(kBookmarkedOnlyCommand, [this](CommandState& state) {
    bool enable = true;
    // Only the returned value counts here. When it is true the command is switched off and the
    // handler ends, so neither the edit test nor the tick is reached.
    if (GetDocument() != nullptr && GetDocument()->DisableIfRiskRunning(enable)) {
      state.Enable(false);
      return;
    }
    if (DisableCmdWhileEditing(state, true)) state.SetCheck(IsBookmarkedOnly() ? 1 : 0);
  });
  struct LogicSwitch {
    int id;
    // A pointer to member lets one pair of handlers serve all three flags, and the flag is read
    // from settings_ at each call.
    std::uint32_t BarchartSettings::*flag;
  };
  // Each is ticked while its flag is set.
  for (const LogicSwitch logic : {LogicSwitch{kLogicTrackSelfCommand, &BarchartSettings::m_logicTrackSelf},
                                  LogicSwitch{kLogicShowParentsCommand, &BarchartSettings::m_logicShowParents},
                                  LogicSwitch{kLogicPredThenSuccCommand, &BarchartSettings::m_logicPredThenSucc}}) {
    target.OnCommand(logic.id, [this, flag = logic.flag](int) {
      // Any value but 0 counts as set, so a stored 2 becomes 0 first and 1 on the next press.
      settings_.*flag = settings_.*flag != 0 ? 0 : 1;
      if (IViewHost* host = GetHost()) host->Invalidate(false);
    });
    target.OnUpdate(logic.id, [this, flag = logic.flag](CommandState& state) {
      // These switches depend on the logic view and not on cell editing; the tick is set even
      // while the command is off.
      state.Enable(IsLogicView());
      state.SetCheck(settings_.*flag != 0 ? 1 : 0);
    });
  }
  return target;
}

}  // namespace quel
