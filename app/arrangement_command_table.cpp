#include "app/arrangement_command_table.h"

#include <string>
#include <utility>

#include "app/active_plan_window.h"
#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "document/definitions/ui/qt_definition_dialogs.h"
#include "document/files/native_file_header.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/common/arrangement_commands.h"
#include "views/common/arrangement_definitions.h"
#include "views/common/quel_tab_view.h"
#include "views/common/recent_views.h"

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

// The commands that go through the definition selector or save dialog.
struct DefinitionCommand {
  int id;
  // Open: the selector's kind and whether it replaces; Save: the kind
  // (0: the active view's).
  bool open;
  int kind;
  bool replace;
};

constexpr DefinitionCommand kDefinitionCommands[] = {
    {33498, true, DocTypeWorkspace, true},  // Select Workspace...
    {35821, true, DocTypeWorkspace, true},
    {33483, false, DocTypeWorkspace, false},  // Save Workspace...
    {33486, true, DocTypeSheet, false},       // Insert Sheet...
    {33489, false, DocTypeSheet, false},      // Save Sheet...
    {33652, true, DocTypeAnyView, true},      // Replace View...
    {33476, false, 0, false},                 // Save View...
};

constexpr int kDuplicateWindow = 33084;

void RunDefinitionCommand(CBrenmoApp& app, const DefinitionCommand& command) {
  CQuelTabView* window = ActivePlanWindow(app);
  if (window == nullptr) return;
  QtDefinitionDialogs dialogs(app.Context(), app.MainFrame());
  if (command.open) {
    OpenDefinition(*window, command.kind, command.replace, dialogs);
  } else {
    SaveDefinition(*window, command.kind != 0 ? command.kind : ActiveViewDefinitionKind(*window), dialogs);
  }
}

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
  for (const DefinitionCommand& command : kDefinitionCommands) {
    target.OnUpdate(command.id, [&app](CommandState& state) {
      if (DisableCmdWhileEditing(state, true)) state.Enable(ActivePlanWindow(app) != nullptr);
    });
    target.OnCommand(command.id, [&app, command](int) { RunDefinitionCommand(app, command); });
  }
  for (int entry = 0; entry < kRecentViewMenuEntries; ++entry) {
    const int id = kRecentViewFirstCommand + entry;
    target.OnUpdate(id, [&app, id](CommandState& state) {
      std::string file = RecentViewMenuText(app.Context(), id);
      state.Show(!file.empty());
      if (file.empty()) return;
      state.SetText(std::move(file));
      if (DisableCmdWhileEditing(state, true)) state.Enable(ActivePlanWindow(app) != nullptr);
    });
    target.OnCommand(id, [&app, id](int) {
      if (CQuelTabView* window = ActivePlanWindow(app)) OpenRecentView(*window, id);
    });
  }
  target.OnUpdate(kDuplicateWindow, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
  target.OnCommand(kDuplicateWindow, [](int) {});
}

}  // namespace quel
