/*
 * Shows a TaskSelector as a tool bar, a search box and two views, one of them visible at a time.
 * User actions go to the selector, which answers through Host; Host begins a rebuild of the view
 * models, and ShowEngine ends it and copies the selector's state into the widgets. The owner's
 * hooks run through Post, after the current event is done, except for the list's double-click. The
 * views refer to models inside the selector, so they are made after it and destroyed before it.
 */
#include "document/task_select/ui/task_collection_dlg.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/resource_strings.h"
#include "document/brenmo_doc.h"
#include "document/definitions/definition_manager.h"
#include "document/definitions/ui/definition_manager_dialog.h"
#include "document/string_ids.h"
#include "document/task_select/task_selector.h"
#include "document/task_select/ui/task_list_ctrl.h"
#include "document/task_select/ui/task_tree_ctrl.h"
#include "platform/ui/commands/command_icons.h"

namespace quel {
namespace {

QString SelectorText(unsigned int id) { return QString::fromStdString(LoadResString(id)); }

// The selector as the owner of the filter the filter manager shows.
class SelectorFilterOwner final : public IDefinitionOwner {
 public:
  explicit SelectorFilterOwner(TaskSelector& selector) : selector_(selector) {}
  const CFilter* GetCurrentFilter() override { return selector_.GetFilter(); }
  const CSortSpec* GetCurrentSort() override { return nullptr; }
  void ApplyFilter(CFilter& filter) override { selector_.SetFilter(&filter); }
  void ApplySort(CSortSpec&) override {}
  void ClearFilter() override { selector_.ClearFilter(); }

 private:
  TaskSelector& selector_;
};

}  // namespace

// What the engine tells: the views are shown again at once, the hooks run
// queued.
class CTaskCollectionDlg::Host final : public ITaskSelectorHost {
 public:
  explicit Host(CTaskCollectionDlg& window) : window_(window) {}
  void OnSelectorTickChanged(int task, bool state) override {
    // The hook is looked up when the call runs, so one that was set or cleared after posting
    // counts in its new state.
    window_.Post([this, task, state] {
      if (window_.hooks_.tickChanged) window_.hooks_.tickChanged(task, state);
    });
  }
  void OnSelectorCurrentChanged(int task) override {
    window_.Post([this, task] {
      if (window_.hooks_.currentChanged) window_.hooks_.currentChanged(task);
    });
  }
  void OnSelectorRebuilding() override {
    // A second announcement before ShowEngine must not begin the models' rebuild again, since
    // ShowEngine ends it once.
    if (window_.rebuilding_) return;
    window_.rebuilding_ = true;
    window_.tree_->ItemModel().BeginRebuild();
    window_.list_->TableModel().BeginRebuild();
  }
  void OnSelectorRebuilt() override {
    window_.ShowEngine();
    window_.Post([this] {
      if (window_.hooks_.rebuilt) window_.hooks_.rebuilt();
    });
  }
  void OnSelectorActivated(int task) override {
    // Set only while the list's double-click is handled: the hook then runs before the selector's
    // call returns, while a tree activation waits in the queue.
    if (window_.sendNow_) {
      if (window_.hooks_.activated) window_.hooks_.activated(task);
      return;
    }
    window_.Post([this, task] {
      if (window_.hooks_.activated) window_.hooks_.activated(task);
    });
  }
  void OnSelectorOk() override {
    window_.Post([this] {
      if (window_.hooks_.ok) window_.hooks_.ok();
    });
  }
  void OnSelectorPlanChanged() override {
    // Many changes share one refresh: if 50 tasks are inserted in one go, the first posts it and
    // the other 49 return here.
    if (window_.refreshPosted_) return;
    window_.refreshPosted_ = true;
    window_.Post([this] {
      // Cleared before refreshing, so that a change arriving during Refresh posts another one.
      window_.refreshPosted_ = false;
      window_.Refresh();
    });
  }

 private:
  CTaskCollectionDlg& window_;
};

CTaskCollectionDlg::CTaskCollectionDlg(CBrenmoDoc* document, bool multiple, bool entirePlan, std::string settingsName,
                                       QWidget* parent, std::vector<std::string> initialTicks)
    : QWidget(parent),
      selector_(std::make_unique<TaskSelector>(document, multiple, entirePlan, std::move(settingsName),
                                               std::move(initialTicks))),
      host_(std::make_unique<Host>(*this)) {
  toolBar_ = new QToolBar(this);
  toolBar_->setIconSize(QSize(16, 15));
  treeAction_ = toolBar_->addAction(CommandIcon(35935), SelectorText(kStrShowTaskTreeTip));
  listAction_ = toolBar_->addAction(CommandIcon(35936), SelectorText(kStrShowTaskListTip));
  expandAction_ = toolBar_->addAction(CommandIcon(35847), SelectorText(kStrExpandOneLevelTip));
  collapseAction_ = toolBar_->addAction(CommandIcon(35848), SelectorText(kStrCollapseAllTip));
  filterButton_ = new QToolButton(toolBar_);
  filterButton_->setIcon(CommandIcon(35937));
  filterButton_->setToolTip(SelectorText(kStrSelectorFiltersTip));
  // The button has two parts: its body opens the filter manager, its arrow the menu.
  filterButton_->setPopupMode(QToolButton::MenuButtonPopup);
  filterMenu_ = new QMenu(filterButton_);
  filterButton_->setMenu(filterMenu_);
  toolBar_->addWidget(filterButton_);
  removeFilterAction_ =
      toolBar_->addAction(CommandIcon(35955), SelectorText(kStrSelectorRemoveFilterTip));

  search_ = new QLineEdit(this);
  searchButton_ = new QPushButton(QStringLiteral("S&earch"), this);
  searchButton_->setAutoDefault(false);
  filterLabel_ = new QLabel(this);
  filterLabel_->setAlignment(Qt::AlignCenter);
  filterLabel_->setAutoFillBackground(true);
  QPalette red = filterLabel_->palette();
  red.setColor(QPalette::Window, QColor(255, 64, 64));
  filterLabel_->setPalette(red);
  filterLabel_->hide();
  tree_ = new CTaskTreeCtrl(selector_->Tree(), this);
  list_ = new CTaskListCtrl(selector_->List(), this);
  tree_->SetCheckBoxes(multiple);

  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(0, 0, 0, 0);
  searchRow->addWidget(search_, 1);
  searchRow->addWidget(searchButton_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(toolBar_);
  layout->addLayout(searchRow);
  layout->addWidget(filterLabel_);
  layout->addWidget(tree_, 1);
  layout->addWidget(list_, 1);

  connect(searchButton_, &QPushButton::clicked, this, &CTaskCollectionDlg::Refresh);
  connect(treeAction_, &QAction::triggered, this, [this] {
    selector_->SwitchToTree();
    ShowEngine();
  });
  connect(listAction_, &QAction::triggered, this, [this] {
    selector_->SwitchToList();
    ShowEngine();
  });
  // ExpandOneLevel changes only the flags in the tree's nodes, so the view has to be told to show
  // them; CollapseAll below works the same way.
  connect(expandAction_, &QAction::triggered, this, [this] {
    selector_->Tree().ExpandOneLevel();
    tree_->ShowEngineState();
  });
  connect(collapseAction_, &QAction::triggered, this, [this] {
    selector_->Tree().CollapseAll();
    tree_->ShowEngineState();
  });
  connect(filterButton_, &QToolButton::clicked, this, &CTaskCollectionDlg::OpenFilterManager);
  connect(removeFilterAction_, &QAction::triggered, this, [this] { selector_->ClearFilter(); });
  tree_->ticked = [this](int task, bool state) { selector_->OnChildTickChanged(task, state); };
  list_->ticked = [this](int task, bool state) { selector_->OnChildTickChanged(task, state); };
  tree_->currentChanged = [this](int task) { selector_->OnChildCurrentChanged(task); };
  list_->currentChanged = [this](int task) { selector_->OnChildCurrentChanged(task); };
  tree_->activated = [this](int task) { selector_->OnTreeActivated(task); };
  list_->activated = [this] {
    sendNow_ = true;
    selector_->OnListActivated();
    sendNow_ = false;
  };
  for (QWidget* watched : {static_cast<QWidget*>(search_), static_cast<QWidget*>(tree_), static_cast<QWidget*>(list_)})
    watched->installEventFilter(this);

  // The host is set before Initialise so that the refresh in there reaches the window, and after
  // the views are made, because Host uses both of them.
  selector_->SetHost(host_.get());
  BuildFilterMenu();
  selector_->Initialise();
  search_->setFocus();
}

// The host is taken away first, so that the selector makes no more calls to a window being taken
// down. Left to QWidget, the views would be destroyed as children only after selector_, a member,
// is gone.
CTaskCollectionDlg::~CTaskCollectionDlg() {
  selector_->SetHost(nullptr);
  // The views show the selector's models: they go first.
  delete tree_;
  delete list_;
}

// With this window as context, a call still waiting when the window is destroyed is dropped, so
// its captured pointers are not used afterwards. The zero delay runs it once control is back in
// the event loop.
void CTaskCollectionDlg::Post(std::function<void()> call) {
  QTimer::singleShot(0, this, std::move(call));
}

void CTaskCollectionDlg::ShowEngine() {
  // Ends what OnSelectorRebuilding began; when called for another reason, such as a view switch,
  // there may be nothing to end. This has to come before the views are told to show the new state.
  if (rebuilding_) {
    rebuilding_ = false;
    tree_->ItemModel().EndRebuild();
    list_->TableModel().EndRebuild();
  }
  const bool showList = selector_->IsListShown();
  tree_->setVisible(!showList);
  list_->setVisible(showList);
  expandAction_->setEnabled(!showList);
  collapseAction_->setEnabled(!showList);
  tree_->ShowEngineState();
  list_->ShowEngineState();
  const std::string label = selector_->FilterLabel();
  filterLabel_->setText(QString::fromStdString(label));
  filterLabel_->setVisible(!label.empty());
  removeFilterAction_->setEnabled(selector_->GetFilter() != nullptr);
}

void CTaskCollectionDlg::Refresh() {
  // The box is read only here, so typing alone searches nothing; text typed but not yet searched
  // for also takes effect when a plan change triggers this refresh.
  selector_->SetSearchText(search_->text().toStdString());
  selector_->Refresh();
}

void CTaskCollectionDlg::BuildFilterMenu() {
  // Runs first because its entries and their ids are what the menu shows. Each action captures a
  // copy of the id, not the entry, which the next build may replace.
  selector_->BuildFilterMenu();
  filterMenu_->clear();
  for (const DefinitionMenuEntry& entry : selector_->FilterMenu().Entries()) {
    const int id = entry.id;
    filterMenu_->addAction(QString::fromStdString(entry.text), this, [this, id] {
      selector_->ApplyFilterMenuCommand(id);
    });
  }
}

void CTaskCollectionDlg::OpenFilterManager() {
  CBrenmoDoc* document = selector_->Document();
  if (document == nullptr) return;
  SelectorFilterOwner owner(*selector_);
  {
    // The block destroys the dialog before the window is brought up to date, while owner, which
    // was handed to the dialog, outlives it.
    CDocFileManagerDlg dialog(kManagedFilters, *document, owner, this);
    dialog.exec();
  }
  ShowEngine();
  BuildFilterMenu();
}

void CTaskCollectionDlg::ShowListView(bool list) {
  if (list)
    selector_->SwitchToList();
  else
    selector_->SwitchToTree();
  ShowEngine();
}

void CTaskCollectionDlg::SelectTask(const std::string& id) {
  selector_->SelectTask(id);
  tree_->ShowEngineState();
  list_->ShowEngineState();
}

std::string CTaskCollectionDlg::GetCurrentTaskId() const { return selector_->GetCurrentTaskId(); }
int CTaskCollectionDlg::GetCurrentTaskIndex() const { return selector_->GetCurrentTaskIndex(); }
std::vector<std::string> CTaskCollectionDlg::GetSelectedTasks() const { return selector_->GetSelectedTasks(); }

void CTaskCollectionDlg::SetSelectedTasks(const std::vector<std::string>& ids) {
  selector_->SetSelectedTasks(ids);
  // Ticks neither add nor remove items, so the views are repainted, not rebuilt.
  tree_->viewport()->update();
  list_->viewport()->update();
}

void CTaskCollectionDlg::ClearSelectedTasks() {
  selector_->ClearSelectedTasks();
  tree_->viewport()->update();
  list_->viewport()->update();
}

void CTaskCollectionDlg::SetTaskSelected(const std::string& id, bool state) {
  selector_->SetTaskSelected(id, state);
  tree_->viewport()->update();
  list_->viewport()->update();
}

void CTaskCollectionDlg::SaveSelectorState() { selector_->SaveSelectorState(); }

void CTaskCollectionDlg::EnableSelector(bool enabled) {
  // A widget disabled by its own call stays disabled when its parent is enabled again, so enabling
  // must go over the same list as disabling.
  for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(tree_), static_cast<QWidget*>(list_),
                          static_cast<QWidget*>(search_), static_cast<QWidget*>(searchButton_),
                          static_cast<QWidget*>(toolBar_)})
    widget->setEnabled(enabled);
}

bool CTaskCollectionDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Return and the keypad's Enter count alike: in the search box they search, in the tree or the
    // list they go to the selector.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == search_)
        Refresh();
      else
        selector_->OnReturnKey(false);
      // The key stops here; passed on, it could also press the default button of a dialog around
      // this widget.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quel
