/*
 * Registers the update and command handlers for the Gantt view's dialog-free formatting. Each
 * handler asks for the active view when it runs and does nothing, or disables the command, when
 * there is none. Zoom goes through the view's SetZoomLevel, while layer switches, justification
 * and font size are written straight into the view's settings and repainted. Text styles live in
 * the tasks instead, so changing them marks the plan modified.
 */
#include "views/barchart/format/barchart_format_commands.h"

#include <algorithm>
#include <cwctype>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/view_notification.h"
#include "model/records/task_record.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/barchart/settings/barchart_settings.h"
#include "views/barchart/view_barchart.h"
#include "views/common/view_host.h"

namespace quel {

namespace {

// Each style bit has a matching "forced off" bit eight places higher: 1 pairs with 256, 2 with 512
// and 4 with 1024.
constexpr int kStyleOffShift = 8;
constexpr int kJustifyCommands = 3;
constexpr int kStyleCommands = 3;

// Selected rows that hold no task are skipped, so the list can be shorter than the selection, or
// empty.
std::vector<CTask*> SelectedTasks(CViewBarchart& view) {
  std::vector<CTask*> tasks;
  CBrenmoDoc* document = view.GetDocument();
  if (document == nullptr) return tasks;
  for (const int row : view.Selection().GetSelectedRows())
    if (const int index = view.GetTaskAtRow(row); index >= 0)
      if (CTask* task = document->GetTask(index)) tasks.push_back(task);
  return tasks;
}

// Whole style words are compared, not just the one bit. Words 1 and 3 both contain bit 1 but
// differ, so the result is false and a toggle sets the bit instead of clearing it.
bool SameWordWithBit(const std::vector<CTask*>& tasks, int styleBit) {
  if (tasks.empty()) return false;
  for (const CTask* task : tasks)
    if (task->FontStyle != tasks.front()->FontStyle) return false;
  return (tasks.front()->FontStyle & styleBit) != 0;
}

void Repaint(CViewBarchart& view) {
  if (IViewHost* host = view.GetHost()) host->Invalidate(true);
}

// A show/hide switch: repainted at once, no undo step, not modified.
void RegisterSwitch(CommandTarget& target, const std::function<CViewBarchart*()>& active, int command,
                    std::function<bool(const BarchartSettings&)> pressed,
                    std::function<void(BarchartSettings&)> toggle) {
  // The handlers outlive this call, so the view getter is copied into both and the two callbacks
  // are moved in.
  target.OnUpdate(command, [active, pressed = std::move(pressed)](CommandState& state) {
    const CViewBarchart* view = active();
    state.Enable(view != nullptr);
    // While the chart is hidden the switch shows unchecked whatever its setting, though it stays
    // enabled and still toggles.
    state.SetCheck(view != nullptr && view->Settings().m_showGanttChart != 0 && pressed(view->Settings()) ? 1 : 0);
  });
  target.OnCommand(command, [active, toggle = std::move(toggle)](int) {
    CViewBarchart* view = active();
    if (view == nullptr) return;
    toggle(view->Settings());
    // The layout is recomputed before the repaint so that the view is drawn from the new setting.
    view->RecalcLayout();
    Repaint(*view);
  });
}

}  // namespace

bool ToggleTaskTextStyle(CViewBarchart& view, int styleBit) {
  const std::vector<CTask*> tasks = SelectedTasks(view);
  // A non-empty list also proves that the view has a document, which the update call at the end
  // relies on without a check.
  if (tasks.empty()) return false;
  const int offBit = styleBit << kStyleOffShift;
  // Decided once before the loop, because the loop changes the very words that are compared.
  const bool forceOff = SameWordWithBit(tasks, styleBit);
  // The on bit and the off bit are kept exclusive. For bit 2, word 3 becomes 513 (bit 2 cleared,
  // 512 set), and the next toggle turns 513 back into 3.
  for (CTask* task : tasks)
    task->FontStyle = forceOff ? (task->FontStyle & ~styleBit) | offBit : (task->FontStyle & ~offBit) | styleBit;
  // The words are saved with the plan: it is changed, though not undoably.
  view.GetDocument()->SetModifiedAndUpdate(false, true, true, nullptr, 0);
  return true;
}

void ToggleSynchronizeTimescales(CViewBarchart& view) {
  view.m_bSynchronise = !view.m_bSynchronise;
  // The flag is already flipped here, so only switching on notifies the document's views;
  // switching off just repaints.
  if (view.m_bSynchronise)
    if (CBrenmoDoc* document = view.GetDocument()) document->UpdateViewBases(&view, kHintViewScrolledSync);
  Repaint(view);
}

int TaskTextStyleCheck(CViewBarchart& view, int styleBit) { return SameWordWithBit(SelectedTasks(view), styleBit) ? 1 : 0; }

void RegisterBarchartFormatCommands(CommandTarget& target, std::function<CViewBarchart*()> activeBarchart) {
  // True when the plan divides a day into at most one unit, which rules out level 1. Without a
  // document it is false and level 1 stays available.
  const auto oneSubUnit = [](const CViewBarchart& view) {
    const CBrenmoDoc* document = view.GetDocument();
    return document != nullptr && document->GetSubUnitsPerDay() <= 1;
  };
  target.OnUpdate(kZoomInCommand, [activeBarchart, oneSubUnit](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    const CViewBarchart* view = activeBarchart();
    // Zooming in lowers the level by one, so the smallest level allowed here is one above the
    // finest reachable: from 3 to 2 with one sub-unit per day, otherwise from 2 to 1.
    state.Enable(view != nullptr && view->Settings().m_zoomLevel >= (oneSubUnit(*view) ? 3 : 2));
  });
  target.OnCommand(kZoomInCommand, [activeBarchart](int) {
    if (CViewBarchart* view = activeBarchart()) view->SetZoomLevel(view->Settings().m_zoomLevel - 1);
  });
  target.OnUpdate(kZoomOutCommand, [activeBarchart](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    const CViewBarchart* view = activeBarchart();
    state.Enable(view != nullptr && view->Settings().m_zoomLevel < BarchartSettings::kZoomLevels);
  });
  target.OnCommand(kZoomOutCommand, [activeBarchart](int) {
    if (CViewBarchart* view = activeBarchart()) view->SetZoomLevel(view->Settings().m_zoomLevel + 1);
  });
  for (int level = 1; level <= BarchartSettings::kZoomLevels; ++level) {
    // The level commands must have consecutive ids: level 1 is 33298 and level 3 is 33300.
    const int command = kFirstTimescaleLevelCommand + level - 1;
    target.OnUpdate(command, [activeBarchart, oneSubUnit, level](CommandState& state) {
      const CViewBarchart* view = activeBarchart();
      state.Enable(view != nullptr && !(level == 1 && oneSubUnit(*view)));
      state.SetCheck(view != nullptr && view->Settings().m_zoomLevel == level ? 1 : 0);
    });
    target.OnCommand(command, [activeBarchart, level](int) {
      if (CViewBarchart* view = activeBarchart()) view->SetZoomLevel(level);
    });
  }

  target.OnUpdate(kSynchronizeTimescalesCommand, [activeBarchart](CommandState& state) {
    if (!DisableCmdWhileEditing(state, true)) return;
    const CViewBarchart* view = activeBarchart();
    state.Enable(view != nullptr);
    state.SetCheck(view != nullptr && view->m_bSynchronise ? 1 : 0);
  });
  target.OnCommand(kSynchronizeTimescalesCommand, [activeBarchart](int) {
    if (CViewBarchart* view = activeBarchart()) ToggleSynchronizeTimescales(*view);
  });

  for (int k = 0; k < kStyleCommands; ++k) {
    // The style command ids run in the order of the bits: 35750 toggles 1, 35751 toggles 2 and
    // 35752 toggles 4.
    const int bit = 1 << k;
    target.OnUpdate(kBoldCommand + k, [activeBarchart, bit](CommandState& state) {
      CViewBarchart* view = activeBarchart();
      state.Enable(view != nullptr);
      state.SetCheck(view != nullptr ? TaskTextStyleCheck(*view, bit) : 0);
    });
    target.OnCommand(kBoldCommand + k, [activeBarchart, bit](int) {
      if (CViewBarchart* view = activeBarchart()) ToggleTaskTextStyle(*view, bit);
    });
  }
  for (int k = 0; k < kJustifyCommands; ++k) {
    // The order of the codes must follow the command ids: 35753 is left, 35754 centre and 35755
    // right.
    static constexpr char16_t kCodes[kJustifyCommands] = {u'l', u'c', u'r'};
    const char16_t code = kCodes[k];
    const auto column = [](const CViewBarchart& view) -> const ColumnDef* {
      // The current column can lie outside the columns in use; null then disables the command.
      const int current = view.Selection().GetCurrentColumn();
      if (current < 0 || current >= view.Settings().ColumnCount()) return nullptr;
      return &view.Settings().m_columns[static_cast<std::size_t>(current)];
    };
    target.OnUpdate(kLeftJustifyCommand + k, [activeBarchart, column, code](CommandState& state) {
      const CViewBarchart* view = activeBarchart();
      const ColumnDef* def = view != nullptr ? column(*view) : nullptr;
      state.Enable(def != nullptr);
      state.SetCheck(def != nullptr && def->m_chJustify == code ? 1 : 0);
    });
    target.OnCommand(kLeftJustifyCommand + k, [activeBarchart, code](int) {
      CViewBarchart* view = activeBarchart();
      if (view == nullptr) return;
      const int current = view->Selection().GetCurrentColumn();
      // The range is tested again because the command handler indexes the array itself instead of
      // using the lookup above.
      if (current < 0 || current >= view->Settings().ColumnCount()) return;
      view->Settings().m_columns[static_cast<std::size_t>(current)].m_chJustify = code;
      Repaint(*view);
    });
  }

  RegisterSwitch(
      target, activeBarchart, kShowHideRisksCommand, [](const BarchartSettings& s) { return s.m_showDistributions != 0; },
      [](BarchartSettings& s) { s.m_showDistributions = s.m_showDistributions != 0 ? 0 : 1; });
  RegisterSwitch(
      target, activeBarchart, kShowHideLinksCommand, [](const BarchartSettings& s) { return s.m_showLinks != 0; },
      [](BarchartSettings& s) { s.m_showLinks = s.m_showLinks != 0 ? 0 : 1; });
  // The float setting has three states and cycles 0, 1, 2, 0. Only 0 counts as pressed, so from 0
  // it takes three uses to see the check mark again.
  RegisterSwitch(
      target, activeBarchart, kShowHideFloatCommand, [](const BarchartSettings& s) { return s.m_floatDisplay == 0; },
      [](BarchartSettings& s) { s.m_floatDisplay = (s.m_floatDisplay + 1) % 3; });
  // The letter's case carries the switch and lower case counts as pressed. Toggling changes only
  // the case, so the mode the letter names survives being switched off: 'a' becomes 'A' and then
  // 'a' again.
  RegisterSwitch(
      target, activeBarchart, kShowHideDowntimeCommand,
      [](const BarchartSettings& s) { return std::iswlower(static_cast<wint_t>(s.m_downtimeMode)) != 0; },
      [](BarchartSettings& s) {
        const auto letter = static_cast<wint_t>(s.m_downtimeMode);
        s.m_downtimeMode = static_cast<char16_t>(std::iswlower(letter) != 0 ? std::towupper(letter) : std::towlower(letter));
      });
  RegisterSwitch(
      target, activeBarchart, kShowHideBaselineCommand, [](const BarchartSettings& s) { return s.m_showBaseline != 0; },
      [](BarchartSettings& s) { s.m_showBaseline = s.m_showBaseline != 0 ? 0 : 1; });

  for (const int command : {kIncreaseFontCommand, kReduceFontCommand}) {
    target.OnUpdate(command, [activeBarchart](CommandState& state) {
      if (!DisableCmdWhileEditing(state, true)) return;
      state.Enable(activeBarchart() != nullptr);
    });
    target.OnCommand(command, [activeBarchart, command](int) {
      CViewBarchart* view = activeBarchart();
      if (view == nullptr) return;
      std::int32_t& size = view->Settings().m_sheetFontSize;
      // Reducing stops at 1: from 1, max(0, 1) leaves the size as it is. This handler sets no
      // upper limit.
      size = command == kIncreaseFontCommand ? size + 1 : std::max(size - 1, 1);
      view->RecalcLayout();
      Repaint(*view);
    });
  }
}

}  // namespace quel
