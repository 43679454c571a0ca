#include "app/arrangement_command_table.h"

#include "app/active_plan_window.h"
#include "app/brenmo_app.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/common/arrangement_commands.h"
#include "views/common/quel_tab_view.h"

namespace quel {
namespace {

struct ArrangementCommand {
  int id;
  void (*run)(CQuelTabView&);
  // Null: enabled whenever a plan window is active.
  bool (*enabled)(const CQuelTabView&);
};

constexpr ArrangementCommand kCommands[] = {
    {33487, RemoveActiveSheet, CanRemoveSheet},     {33488, RenameActiveSheet, nullptr},
    {33500, MoveActiveSheetLeft, CanMoveSheetLeft}, {33501, MoveActiveSheetRight, CanMoveSheetRight},
    {33477, RemoveActiveView, CanRemoveView},       {33502, MoveActiveViewUp, CanMoveViewUp},
    {33503, MoveActiveViewDown, CanMoveViewDown},   {33081, RenameActiveSheet, nullptr},
};

constexpr int kDuplicateWindow = 33084;

}  // namespace

void RegisterArrangementCommands(CBrenmoApp& app) {
  CommandTarget& target = app.MainFrameTarget();
  for (const ArrangementCommand& command : kCommands) {
    target.OnUpdate(command.id, [&app, enabled = command.enabled](CommandState& state) {
      if (!DisableCmdWhileEditing(state, true)) return;
      const CQuelTabView* window = ActivePlanWindow(app);
      state.Enable(window != nullptr && (enabled == nullptr || enabled(*window)));
    });
    target.OnCommand(command.id, [&app, run = command.run](int) {
      if (CQuelTabView* window = ActivePlanWindow(app)) run(*window);
    });
  }
  target.OnUpdate(kDuplicateWindow, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
  target.OnCommand(kDuplicateWindow, [](int) {});
}

}  // namespace quel
