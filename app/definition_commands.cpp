/*
 * Wires the filter, sort and task user field commands to the main window's command target, and
 * gives toolbar buttons their drop-down menus of saved filters, sorts and quick risk templates.
 * Each handler looks up the active plan window when it runs and works on that window's current
 * pane or plan, so nothing here remembers a view between calls. A paired update handler decides
 * whether the command is enabled. The handlers still test for null themselves, because the active
 * window can change between an update and the command.
 */
#include "app/definition_commands.h"
#include "app/risk_commands.h"

#include <QToolBar>
#include <functional>
#include <vector>

#include "app/active_plan_window.h"
#include "app/brenmo_app.h"
#include "app/frame/toolbar_customizer.h"
#include "app/main_frame.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_manager.h"
#include "document/definitions/definition_menus.h"
#include "document/definitions/ui/definition_manager_dialog.h"
#include "document/definitions/ui/definition_menu_buttons.h"
#include "document/definitions/ui/qt_definition_dialogs.h"
#include "document/user_fields/ui/user_fields_dialog.h"
#include "model/filters/filter.h"
#include "model/sorting/sort_spec.h"
#include "model/sorting/task_list.h"
#include "platform/commands/command_ids.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "platform/ui/commands/command_binder.h"
#include "views/barchart/view_barchart.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"
#include "views/common/definition_picks/view_filter_picks.h"
#include "views/common/definition_picks/view_sort_picks.h"

namespace quel {
namespace {

// A view as the owner of the filter or sort that the library manager shows.
class ViewDefinitionOwner final : public IDefinitionOwner {
 public:
  // Keeps only a reference, so the view must outlive this object; OpenManager meets that by
  // holding the owner on the stack for one modal dialog.
  explicit ViewDefinitionOwner(CViewBase& view) : view_(view) {}
  const CFilter* GetCurrentFilter() override {
    // A view may have no task list; null then tells the dialog that there is no current filter.
    // Otherwise the pointer refers to the list's own filter, not a copy, and is good only as long
    // as the list keeps it.
    CTaskList* list = view_.GetTaskList();
    return list != nullptr ? &list->GetFilter() : nullptr;
  }
  const CSortSpec* GetCurrentSort() override {
    CTaskList* list = view_.GetTaskList();
    return list != nullptr ? &list->GetSortSpec() : nullptr;
  }
  void ApplyFilter(CFilter& filter) override { view_.ApplyFilter(&filter); }
  void ApplySort(CSortSpec& sort) override { view_.ApplySort(&sort); }
  void ClearFilter() override { view_.ClearFilter(); }

 private:
  CViewBase& view_;
};

// Null when no plan window is active, and also when the window has no active pane view, so callers
// need one test for both.
CViewBase* ActiveView(CBrenmoApp& app) {
  CQuelTabView* window = ActivePlanWindow(app);
  return window != nullptr ? window->GetActivePaneView() : nullptr;
}

CBrenmoDoc* ActivePlanDocument(CBrenmoApp& app) {
  CQuelTabView* window = ActivePlanWindow(app);
  return window != nullptr ? window->GetDocument() : nullptr;
}

// A dynamic_cast of null gives null, so "no view" and "a view of another kind" come out the same
// and callers need no separate check.
CViewBarchart* ActiveBarchart(CBrenmoApp& app) { return dynamic_cast<CViewBarchart*>(ActiveView(app)); }

void OpenManager(CBrenmoApp& app, int type, CViewBase& view) {
  CBrenmoDoc* plan = view.GetDocument();
  if (plan == nullptr) return;
  // Declared before the dialog so that it is destroyed after it; the dialog reaches the view's
  // filter and sort through this object while exec() runs.
  ViewDefinitionOwner owner(view);
  CDocFileManagerDlg dialog(type, *plan, owner, app.MainFrame());
  dialog.exec();
}

// The Gantt toolbar's Filter and Sort buttons drop down the active plan's
// saved filters and sorts, the Risk toolbar's Templated Quick Risk button the
// templates; so do such buttons that the user puts on any toolbar.
void AddDefinitionMenuButtons(CBrenmoApp& app) {
  CMainFrame* frame = app.MainFrame();
  // Without a main window there are no toolbars to fill. The commands are still registered by the
  // caller, so buttons get their menus only if the main window exists by then.
  if (frame == nullptr) return;
  // Finds the plan at each call rather than once, so a menu follows the user from plan to plan. It
  // is copied into the three sources below.
  const auto plan = [&app]() -> const CBrenmoDoc* {
    const CViewBase* view = ActiveView(app);
    return view != nullptr ? view->GetDocument() : nullptr;
  };
  struct MenuButtonSource {
    int command;
    std::function<const DefinitionMenu*()> current;
  };
  const std::vector<MenuButtonSource> sources = {
      {kFilterCommand,
       [plan]() -> const DefinitionMenu* {
         const CBrenmoDoc* document = plan();
         // Points into the plan's own menus; null means that no plan is active.
         return document != nullptr ? &document->GetDefinitionMenus().filters : nullptr;
       }},
      {kSortCommand,
       [plan]() -> const DefinitionMenu* {
         const CBrenmoDoc* document = plan();
         return document != nullptr ? &document->GetDefinitionMenus().sorts : nullptr;
       }},
      {kTemplatedQuickRiskCommand, [plan]() -> const DefinitionMenu* {
         const CBrenmoDoc* document = plan();
         return document != nullptr ? &document->GetDefinitionMenus().quickRisks : nullptr;
       }}};
  CommandBinder& binder = frame->Binder();
  // Two passes are needed: this loop covers the buttons already on the toolbars, and the callback
  // below covers those made later by customizing.
  for (QToolBar* bar : frame->Customizer().Toolbars())
    for (const MenuButtonSource& source : sources) MakeDefinitionMenuButton(*bar, source.command, binder, source.current);
  // The sources are captured by value because the local vector is gone when the callback runs; the
  // binder belongs to the frame and can be held by reference.
  frame->Customizer().OnButtonMade([sources, &binder](QToolBar& bar, QAction& button) {
    for (const MenuButtonSource& source : sources)
      if (CommandBinder::CommandIdOf(button) == source.command)
        MakeDefinitionMenuButton(bar, source.command, binder, source.current);
  });
}

}  // namespace

void RegisterDefinitionCommands(CBrenmoApp& app) {
  CommandTarget& target = app.MainFrameTarget();
  AddDefinitionMenuButtons(app);

  target.OnUpdate(kFilterCommand, [&app](CommandState& state) {
    const CViewBase* view = ActiveView(app);
    // The document is tested too, since OpenManager returns without showing anything when the view
    // has none.
    state.Enable(view != nullptr && view->GetDocument() != nullptr);
  });
  target.OnCommand(kFilterCommand, [&app](int) {
    if (CViewBase* view = ActiveView(app)) OpenManager(app, kManagedFilters, *view);
  });
  // Only the Gantt view sorts.
  target.OnUpdate(kSortCommand, [&app](CommandState& state) {
    DisableCmdWhileEditing(state, ActiveBarchart(app) != nullptr);
  });
  target.OnCommand(kSortCommand, [&app](int) {
    if (CViewBarchart* view = ActiveBarchart(app)) OpenManager(app, kManagedSorts, *view);
  });

  // Pairs a command id with the view method it runs, so the three commands share one pair of
  // handlers.
  struct BarchartCommand {
    int id;
    void (CViewBarchart::*run)();
  };
  for (const BarchartCommand command : {BarchartCommand{kFilterNowCommand, &CViewBarchart::OnFilterNow},
                                        BarchartCommand{kSortNowCommand, &CViewBarchart::OnSortNow},
                                        BarchartCommand{kIgnoreFilterCommand, &CViewBarchart::OnIgnoreFilter}}) {
    // The id is copied, as is the method pointer below, because the loop variable ends with each
    // pass while the handlers stay registered.
    target.OnUpdate(command.id, [&app, id = command.id](CommandState& state) {
      const CViewBarchart* view = ActiveBarchart(app);
      // The view is dereferenced below only after a true result, so a null view must give false
      // here.
      if (!DisableCmdWhileEditing(state, view != nullptr)) return;
      if (id == kIgnoreFilterCommand) state.SetCheck(view->IsFilterIgnored() ? 1 : 0);
    });
    target.OnCommand(command.id, [&app, run = command.run](int) {
      if (CViewBarchart* view = ActiveBarchart(app)) (view->*run)();
    });
  }

  // The last id is inclusive, hence the minus one: a first id of 100 and a size of 10 would end at
  // 109.
  const int lastFilter = kFilterMenuFirstId + kDefinitionMenuSize - 1;
  target.OnUpdateRange(kFilterMenuFirstId, lastFilter,
                       [&app](CommandState& state) { state.Enable(ActiveView(app) != nullptr); });
  target.OnCommandRange(kFilterMenuFirstId, lastFilter, [&app](int id) {
    if (CViewBase* view = ActiveView(app)) ApplyFilterMenuPick(*view, id);
  });
  target.OnUpdate(kChooseFilterCommand, [&app](CommandState& state) { state.Enable(ActiveView(app) != nullptr); });
  target.OnCommand(kChooseFilterCommand, [&app](int) {
    CViewBase* view = ActiveView(app);
    // The dialogs are built from the plan's context, so a view without a document has to stop
    // here.
    if (view == nullptr || view->GetDocument() == nullptr) return;
    QtDefinitionDialogs dialogs(view->GetDocument()->Context(), app.MainFrame());
    ChooseAndApplyFilter(*view, dialogs);
  });
  const int lastSort = kSortMenuFirstId + kDefinitionMenuSize - 1;
  // Unlike the filter picks, which accept any active view, the sort picks need a Gantt view, in
  // both the update and the command handler.
  target.OnUpdateRange(kSortMenuFirstId, lastSort,
                       [&app](CommandState& state) { state.Enable(ActiveBarchart(app) != nullptr); });
  target.OnCommandRange(kSortMenuFirstId, lastSort, [&app](int id) {
    if (CViewBarchart* view = ActiveBarchart(app)) ApplySortMenuPick(*view, id);
  });
  target.OnUpdate(kChooseSortCommand, [&app](CommandState& state) { state.Enable(ActiveBarchart(app) != nullptr); });
  target.OnCommand(kChooseSortCommand, [&app](int) {
    CViewBarchart* view = ActiveBarchart(app);
    if (view == nullptr || view->GetDocument() == nullptr) return;
    QtDefinitionDialogs dialogs(view->GetDocument()->Context(), app.MainFrame());
    ChooseAndApplySort(*view, dialogs);
  });

  target.OnUpdate(kTaskUserFieldsCommand,
                  [&app](CommandState& state) { DisableCmdWhileEditing(state, ActivePlanDocument(app) != nullptr); });
  target.OnCommand(kTaskUserFieldsCommand, [&app](int) {
    // Asks the window for its plan instead of going through a pane view, so the command works
    // whichever kind of view is active.
    if (CBrenmoDoc* plan = ActivePlanDocument(app)) {
      CUserFieldsDlg dialog(*plan, app.MainFrame());
      dialog.exec();
    }
  });
}

}  // namespace quel
