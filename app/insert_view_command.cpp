/*
 * Puts a new view into the active plan window, either beside the views of the shown sheet, on a
 * new sheet, or in place of the active view. When stored view files exist, Insert View hands over
 * to the definition selector; otherwise a small dialog offers a fixed list of kinds. Each change
 * follows one order: check the window, sheet and plan, ask the user, record the state for undo,
 * add the pane, and finish by activating the view and handing the record to the plan. A cancelled
 * dialog leaves before any record is made.
 */
#include "app/insert_view_command.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstddef>
#include <memory>

#include "app/active_plan_window.h"
#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "app/plans/plan_document_list.h"
#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/definitions/ui/qt_definition_dialogs.h"
#include "document/files/native/native_file_header.h"
#include "platform/commands/command_state.h"
#include "platform/commands/command_target.h"
#include "views/common/arrangement_definitions.h"
#include "views/common/arrangement_undo.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/quel_tab_view.h"
#include "views/common/view_base.h"
#include "views/common/view_host.h"
#include "views/common/view_factory.h"
#include "views/string_ids.h"

namespace quel {
namespace {

constexpr int kInsertView = 33478;

// The name is the text shown in the list and, for Insert View, also the name given to a new sheet.
struct ViewChoice {
  StoredViewKind kind;
  const char* name;
};
// With no view file in either library the selector would offer nothing:
// Insert View offers a new view of a kind the default sheets do not show,
// Replace View a new view of any kind the program draws.
constexpr ViewChoice kChoices[] = {{StoredViewKind::Pert, "Network"}, {StoredViewKind::ResourceSheet, "Resource Sheet"}};
// The row picked in the list is used as the index into this array, so the list has to be filled in
// array order and must not be sorted.
constexpr ViewChoice kReplaceChoices[] = {{StoredViewKind::Barchart, "Gantt Chart"},
                                          {StoredViewKind::Pert, "Network"},
                                          {StoredViewKind::ResourceGraph, "Resource Graph"},
                                          {StoredViewKind::ResourceSheet, "Resource Sheet"}};

// The default values stand for Cancel: callers take a choice below 0 as nothing chosen.
struct Chosen {
  int choice = -1;
  bool newSheet = false;
};

// The list of kinds; Insert View adds "Insert view as New Sheet".
template <std::size_t N>
Chosen ChooseView(QWidget* parent, const ViewChoice (&choices)[N], bool inserting) {
  QDialog dialog(parent);
  dialog.setWindowTitle(inserting ? QStringLiteral("Insert View") : QStringLiteral("Replace View"));
  auto* list = new QListWidget(&dialog);
  for (const ViewChoice& choice : choices) list->addItem(QString::fromUtf8(choice.name));
  // A row is current from the start, so pressing OK at once gives the first kind.
  list->setCurrentRow(0);
  // Replace View has no check box; the null pointer is tested below and reads as no new sheet.
  auto* newSheet = inserting ? new QCheckBox(QStringLiteral("Insert view as New Sheet"), &dialog) : nullptr;
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(list);
  if (newSheet != nullptr) layout->addWidget(newSheet);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return {};
  return {list->currentRow(), newSheet != nullptr && newSheet->isChecked()};
}

// The view made active, with the keys, and the step kept for Undo.
void FinishViewChange(CQuelTabView& window, CViewBase* view, std::unique_ptr<CUndo> record) {
  // The callers have already checked that the window has a plan.
  CBrenmoDoc* plan = window.GetDocument();
  window.SetFrameActiveView(view, true);
  // The keys go where the new active pane is, not to the pane left.
  if (IViewHost* host = view != nullptr ? view->GetHost() : nullptr) host->TakeFocus();
  plan->SetModifiedAndUpdate(true, true, true, nullptr, 0);
  // The after state is taken once the view is active and the plan updated, so it holds the
  // finished arrangement. It has to come before the move, which leaves record empty.
  record->SaveAfterState();
  plan->AddUndo(std::move(record));
}

}  // namespace

void RegisterInsertViewCommand(CBrenmoApp& app) {
  CommandTarget& target = app.MainFrameTarget();
  target.OnUpdate(kInsertView, [&app](CommandState& state) {
    // When a cell edit has disabled the command, the Enable below must not run, as it could switch
    // the command on again.
    if (!DisableCmdWhileEditing(state, true)) return;
    const CQuelTabView* window = ActivePlanWindow(app);
    const CQuelSplitterView* sheet = window != nullptr ? window->GetActiveSheet() : nullptr;
    state.Enable(sheet != nullptr && sheet->GetPaneCount() < CQuelSplitterView::kStaticRows);
  });
  target.OnCommand(kInsertView, [&app](int) {
    CQuelTabView* window = ActivePlanWindow(app);
    if (window == nullptr || app.Plans() == nullptr) return;
    if (HasStoredViewDefinitions(app.Context())) {
      QtDefinitionDialogs dialogs(app.Context(), app.MainFrame());
      OpenDefinition(*window, DocTypeAnyView, false, dialogs);
      return;
    }
    const Chosen chosen = ChooseView(app.MainFrame(), kChoices, true);
    if (chosen.choice < 0) return;
    const ViewChoice& choice = kChoices[static_cast<std::size_t>(chosen.choice)];
    CBrenmoDoc* plan = window->GetDocument();
    CQuelSplitterView* shown = window->GetActiveSheet();
    // A missing sheet counts as full. The test below then lets it through only for a new sheet,
    // which is what makes the dereference of shown for CUndoSheet valid.
    const bool shownIsFull = shown == nullptr || shown->GetPaneCount() >= CQuelSplitterView::kStaticRows;
    if (plan == nullptr || (!chosen.newSheet && shownIsFull)) return;
    // One undo step, taken before anything changes: the window's sheets for
    // a new sheet, the shown sheet's panes otherwise.
    std::unique_ptr<CUndo> record;
    if (chosen.newSheet) record = std::make_unique<CUndoWorkspace>(*window, LoadResString(kStrInsertView));
    else record = std::make_unique<CUndoSheet>(*shown, LoadResString(kStrInsertView));
    CQuelSplitterView* sheet = chosen.newSheet ? window->NewSheet(choice.name) : shown;
    // Leaving here destroys the record before the plan gets it, so no undo step remains.
    if (sheet == nullptr) return;
    CViewBase* view = sheet->AddPane(app.Plans()->ViewKinds().Make(choice.kind, plan), -1, true);
    // The new sheet is the last tab: with three tabs after the insertion, index 2 becomes active.
    if (chosen.newSheet) window->SetActiveTab(window->GetTabsNum() - 1);
    FinishViewChange(*window, view, std::move(record));
  });
}

void ReplaceViewWithoutDefinitions(CBrenmoApp& app) {
  CQuelTabView* window = ActivePlanWindow(app);
  if (window == nullptr || app.Plans() == nullptr) return;
  CQuelSplitterView* sheet = window->GetActiveSheet();
  CBrenmoDoc* plan = window->GetDocument();
  // A sheet without panes has nothing to replace, so the user is not asked at all.
  if (sheet == nullptr || plan == nullptr || sheet->GetPaneCount() == 0) return;
  const Chosen chosen = ChooseView(app.MainFrame(), kReplaceChoices, false);
  if (chosen.choice < 0) return;
  // A negative index, for an active view that is not on this sheet, becomes 0 and so means the
  // first pane.
  const int row = std::max(sheet->IndexOfPane(window->GetFrameActiveView()), 0);
  // Recorded after the user's choice and before the pane changes, so it holds the old panes.
  auto record = std::make_unique<CUndoSheet>(*sheet, LoadResString(kStrReplaceView));
  const StoredViewKind kind = kReplaceChoices[static_cast<std::size_t>(chosen.choice)].kind;
  CViewBase* view = sheet->AddPane(app.Plans()->ViewKinds().Make(kind, plan), row, true);
  FinishViewChange(*window, view, std::move(record));
}

}  // namespace quel
