#include "app/plan_windows.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>

#include "app/brenmo_app.h"
#include "app/main_frame.h"
#include "document/brenmo_doc.h"
#include "model/fields/task_field_ids.h"
#include "views/common/plan_workspaces.h"
#include "views/common/stored_view_placeholder.h"
#include "views/common/ui/plan_tab_widget.h"
#include "views/resgraph/ui/res_graph_widget.h"
#include "views/resgraph/view_res_graph.h"

namespace quel {

// The plan's tasks in plan order, as the field reader gives their texts.
class PlanTaskTableModel final : public QAbstractTableModel {
 public:
  PlanTaskTableModel(const CBrenmoDoc& plan, QObject* parent) : QAbstractTableModel(parent), plan_(plan) {}

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : plan_.GetTaskCount();
  }
  int columnCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(std::size(kColumns));
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    const CTask* task = plan_.GetTask(index.row());
    if (task == nullptr) return {};
    const int field = kColumns[static_cast<std::size_t>(index.column())].field;
    return QString::fromStdString(plan_.GetTaskFieldText(field, *task));
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= static_cast<int>(std::size(kColumns)))
      return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromLatin1(kColumns[static_cast<std::size_t>(section)].title);
  }
  void Refresh() {
    beginResetModel();
    endResetModel();
  }

 private:
  struct Column {
    int field;
    const char* title;
  };
  static constexpr Column kColumns[] = {{task_field::kId, "ID"},
                                        {task_field::kDescription, "Description"},
                                        {task_field::kStart, "Start"},
                                        {task_field::kFinish, "Finish"}};
  const CBrenmoDoc& plan_;
};

namespace {

// A plan window asks its plan whether it may close.
class PlanSubWindow final : public QMdiSubWindow {
 public:
  PlanSubWindow(PlanDocumentList& plans, CBrenmoDoc& plan) : plans_(plans), plan_(plan) {}
  // The plan is going: the window no longer asks it.
  void SetClosing() { closing_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Closing the plan removes this window itself.
    event->ignore();
    if (!closing_ && plans_.Contains(&plan_)) plans_.Close(plan_);
  }

 private:
  bool closing_ = false;
  PlanDocumentList& plans_;
  CBrenmoDoc& plan_;
};

}  // namespace

QString PlanWindowTitle(const CBrenmoDoc& plan) {
  QString title = QString::fromStdString(plan.GetTitle());
  if (plan.IsModified()) title += QLatin1Char('*');
  return title;
}

PlanWindows::PlanWindows(CBrenmoApp& app, PlanDocumentList& plans) : app_(app), plans_(plans) {
  plans_.SetWindows(this);
}

PlanWindows::~PlanWindows() {
  plans_.SetWindows(nullptr);
  for (auto& [plan, window] : windows_) {
    if (PlanWorkspaces* workspaces = GetPlanWorkspaces(*plan)) workspaces->SetReplacedCallback({});
    static_cast<PlanSubWindow*>(window)->SetClosing();
    delete window;
  }
}

CBrenmoDoc* PlanWindows::ActivePlan() const {
  CMainFrame* frame = app_.MainFrame();
  QMdiSubWindow* active = frame != nullptr ? frame->PlanArea()->activeSubWindow() : nullptr;
  for (const auto& [plan, window] : windows_) {
    if (window == active) return const_cast<CBrenmoDoc*>(plan);
  }
  return nullptr;
}

QMdiSubWindow* PlanWindows::WindowOf(const CBrenmoDoc& plan) const {
  const auto found = windows_.find(&plan);
  return found != windows_.end() ? found->second : nullptr;
}

namespace {

// A resource graph pane draws itself; a barchart pane shows the plan's
// tasks until the barchart draws itself.
QWidget* MakePaneContent(const CBrenmoDoc& plan, CViewBase& view, QWidget* parent) {
  if (auto* graph = dynamic_cast<CViewResGraph*>(&view)) return new ResGraphWidget(*graph, parent);
  const auto* placeholder = dynamic_cast<const CStoredViewPlaceholder*>(&view);
  if (placeholder == nullptr || placeholder->Kind() != StoredViewKind::Barchart) return nullptr;
  auto* table = new QTableView(parent);
  table->setModel(new PlanTaskTableModel(plan, table));
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

}  // namespace

void PlanWindows::ShowTabs(CBrenmoDoc& plan, QMdiSubWindow& window) {
  const PlanWorkspaces* workspaces = GetPlanWorkspaces(plan);
  CQuelTabView* tabs = workspaces != nullptr ? workspaces->Window(0) : nullptr;
  QWidget* previous = window.widget();
  window.setWidget(nullptr);
  delete previous;
  if (tabs == nullptr) return;
  const ViewContentMaker content = [&plan](CViewBase& view, QWidget* parent) {
    return MakePaneContent(plan, view, parent);
  };
  window.setWidget(new PlanTabWidget(*tabs, content, &window));
}

void PlanWindows::ShowPlan(CBrenmoDoc& plan) {
  CMainFrame* frame = app_.MainFrame();
  if (frame == nullptr) return;
  auto* window = new PlanSubWindow(plans_, plan);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  ShowTabs(plan, *window);
  if (PlanWorkspaces* workspaces = GetPlanWorkspaces(plan))
    workspaces->SetReplacedCallback([this, &plan, window] { ShowTabs(plan, *window); });
  window->setWindowTitle(PlanWindowTitle(plan));
  frame->PlanArea()->addSubWindow(window);
  windows_[&plan] = window;
  window->showMaximized();
  PlansChanged();
}

void PlanWindows::RemovePlan(CBrenmoDoc& plan) {
  const auto found = windows_.find(&plan);
  if (found == windows_.end()) return;
  auto* window = static_cast<PlanSubWindow*>(found->second);
  windows_.erase(found);
  if (PlanWorkspaces* workspaces = GetPlanWorkspaces(plan)) workspaces->SetReplacedCallback({});
  window->SetClosing();
  delete window;
  PlansChanged();
}

void PlanWindows::ShowTitle(CBrenmoDoc& plan) {
  const auto found = windows_.find(&plan);
  if (found == windows_.end()) return;
  found->second->setWindowTitle(PlanWindowTitle(plan));
  for (QTableView* table : found->second->findChildren<QTableView*>()) {
    if (auto* tasks = dynamic_cast<PlanTaskTableModel*>(table->model())) tasks->Refresh();
  }
}

IFileDialogSystem* PlanWindows::FileDialogs() { return &app_.FileDialogs(); }

FileDialogFolders* PlanWindows::RememberedFolders() { return &app_.TypeFolderMemory(); }

void PlanWindows::AfterLastPlanClosed() {
  if (CMainFrame* frame = app_.MainFrame()) frame->ResetStatusBar(true);
}

void PlanWindows::PlansChanged() {
  if (CMainFrame* frame = app_.MainFrame()) frame->ShowPlanMenu(!windows_.empty());
}

}  // namespace quel
