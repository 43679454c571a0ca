/*
 * Constant tables tie menu command ids to the work they do, and one registration pass gives the
 * main frame's command target an update handler and a run handler for each id. Handlers that need
 * the active plan window look it up anew whenever they are called, so they follow the user from
 * plan to plan and hold no window pointer. They do hold a reference to the application, which has
 * to outlive them.
 */
#include "app/arrangement_command_table.h"

#include <string>
#include <utility>

#include "app/active_plan_window.h"
#include "app/brenmo_app.h"
#include "app/insert_view_command.h"
#include "app/main_frame.h"
#include "document/definitions/ui/qt_definition_dialogs.h"
#include "document/files/native/native_file_header.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/common/arrangement_commands.h"
#include "views/common/arrangement_definitions.h"
#include "views/common/quel_tab_view.h"
#include "views/common/recent_views.h"

namespace quel {
namespace {

// The main frame's sheet and view commands.
constexpr int kRemoveSheet = 33487;
constexpr int kRenameSheet = 33488;
constexpr int kMoveSheetLeft = 33500;
constexpr int kMoveSheetRight = 33501;
constexpr int kRemoveView = 33477;
constexpr int kMoveViewUp = 33502;
constexpr int kMoveViewDown = 33503;
// The sheet tab's own rename.
constexpr int kSetViewTitle = 33081;
constexpr int kSelectWorkspace = 33498;
// A second id of Select Workspace, with no menu text.
constexpr int kSelectWorkspaceAgain = 35821;
constexpr int kSaveWorkspace = 33483;
constexpr int kInsertSheet = 33486;
constexpr int kSaveSheet = 33489;
constexpr int kReplaceView = 33652;
constexpr int kSaveView = 33476;

struct ArrangementCommand {
  int id;
  void (*run)(CQuelTabView&);
  // Null: enabled whenever a plan window is active.
  bool (*enabled)(const CQuelTabView&);
};

constexpr ArrangementCommand kCommands[] = {
    {kRemoveSheet, RemoveActiveSheet, CanRemoveSheet},       {kRenameSheet, RenameActiveSheet, nullptr},
    {kMoveSheetLeft, MoveActiveSheetLeft, CanMoveSheetLeft}, {kMoveSheetRight, MoveActiveSheetRight, CanMoveSheetRight},
    {kRemoveView, RemoveActiveView, CanRemoveView},          {kMoveViewUp, MoveActiveViewUp, CanMoveViewUp},
    {kMoveViewDown, MoveActiveViewDown, CanMoveViewDown},    {kSetViewTitle, RenameActiveSheet, nullptr},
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
    {kSelectWorkspace, true, DocTypeWorkspace, true},      {kSelectWorkspaceAgain, true, DocTypeWorkspace, true},
    {kSaveWorkspace, false, DocTypeWorkspace, false},      {kInsertSheet, true, DocTypeSheet, false},
    {kSaveSheet, false, DocTypeSheet, false},              {kReplaceView, true, DocTypeAnyView, true},
    {kSaveView, false, 0, false},
};

constexpr int kDuplicateWindow = 33084;

void RunDefinitionCommand(CBrenmoApp& app, const DefinitionCommand& command) {
  CQuelTabView* window = ActivePlanWindow(app);
  if (window == nullptr) return;
  // Only a view replacement has this way out: without stored view definitions it bypasses the
  // selector. Sheets and workspaces go on to OpenDefinition in either case.
  if (command.open && command.kind == DocTypeAnyView && !HasStoredViewDefinitions(app.Context())) {
    ReplaceViewWithoutDefinitions(app);
    return;
  }
  QtDefinitionDialogs dialogs(app.Context(), app.MainFrame());
  if (command.open) {
    OpenDefinition(*window, command.kind, command.replace, dialogs);
  } else {
    // Kind 0 is resolved here, when the command runs, because the active view can change after
    // registration. Save Sheet passes DocTypeSheet straight through; Save View, whose row holds 0,
    // takes the kind of the view active now.
    SaveDefinition(*window, command.kind != 0 ? command.kind : ActiveViewDefinitionKind(*window), dialogs);
  }
}

}  // namespace

void RegisterArrangementCommands(CBrenmoApp& app) {
  CommandTarget& target = app.MainFrameTarget();
  for (const ArrangementCommand& command : kCommands) {
    target.OnUpdate(command.id, [&app, enabled = command.enabled](CommandState& state) {
      // On false the state stays as DisableCmdWhileEditing left it; going on would let the Enable
      // below overrule it.
      if (!DisableCmdWhileEditing(state, true)) return;
      const CQuelTabView* window = ActivePlanWindow(app);
      // The window is tested first because the predicates take a reference. Rename Sheet has no
      // predicate, so for it an active window is enough.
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
    // The row is captured whole, so the handler does not depend on the loop variable.
    target.OnCommand(command.id, [&app, command](int) { RunDefinitionCommand(app, command); });
  }
  for (int entry = 0; entry < kRecentViewMenuEntries; ++entry) {
    // Ids are consecutive: entry 2 answers to kRecentViewFirstCommand + 2. The handlers turn the
    // id back into a file when they run, so the list may change after registration.
    const int id = kRecentViewFirstCommand + entry;
    target.OnUpdate(id, [&app, id](CommandState& state) {
      std::string file = RecentViewMenuText(app.Context(), id);
      state.Show(!file.empty());
      // A hidden entry needs neither text nor enabling. The test also has to come before the move
      // below, which gives the string away.
      if (file.empty()) return;
      state.SetText(std::move(file));
      if (DisableCmdWhileEditing(state, true)) state.Enable(ActivePlanWindow(app) != nullptr);
    });
    target.OnCommand(id, [&app, id](int) {
      if (CQuelTabView* window = ActivePlanWindow(app)) OpenRecentView(*window, id);
    });
  }
  // The result is ignored because no enabling follows it here.
  target.OnUpdate(kDuplicateWindow, [](CommandState& state) { DisableCmdWhileEditing(state, true); });
  target.OnCommand(kDuplicateWindow, [](int) {});
}

}  // namespace quel
