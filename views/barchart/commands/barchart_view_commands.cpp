// The Gantt view's own commands, answered while it is the active view of
// its plan window: Staggered Data Date and the one-off sorts of the column
// heading menus.
#include <memory>

#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

namespace {

constexpr int kLastProgressLineStyle = 4;

}  // namespace

void CViewBarchart::OnStaggerDataDate() {
  const int next = settings_.m_timescaleOption1 + 1;
  settings_.m_timescaleOption1 = next > kLastProgressLineStyle || next < 0 ? 0 : next;
  if (IViewHost* host = GetHost()) host->Invalidate(true);
}

CommandTarget& CViewBarchart::Commands() {
  if (commands_ != nullptr) return *commands_;
  commands_ = std::make_unique<CommandTarget>();
  CommandTarget& target = *commands_;
  target.OnCommand(kStaggerDataDateCommand, [this](int) { OnStaggerDataDate(); });
  target.OnUpdate(kStaggerDataDateCommand, [this](CommandState& state) {
    if (DisableCmdWhileEditing(state, true)) state.SetCheck(settings_.m_timescaleOption1 != 0 ? 1 : 0);
  });
  target.OnCommand(kHeadingSortAscending, [this](int) { SortByColumns(true, true); });
  target.OnCommand(kHeadingSortDescending, [this](int) { SortByColumns(false, true); });
  target.OnCommand(kSelectionSortAscending, [this](int) { SortByColumns(true, false); });
  target.OnCommand(kSelectionSortDescending, [this](int) { SortByColumns(false, false); });
  return target;
}

}  // namespace quel
