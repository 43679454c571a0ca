/*
 * Keeps a tab widget in step with the plan window it is host for, in both directions. A tab the
 * user chooses goes to the window through SetActiveTab, while the window reports its own changes
 * through TabsChanged and ActiveTabChanged. The flag rebuilding_ marks index changes that come
 * from the window's side, so that they are not sent back as choices. The window must outlive this
 * widget, whose destructor still calls it.
 */
#include "views/common/ui/plan_tab_widget.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QMdiSubWindow>
#include <QTabBar>

#include <utility>

#include "platform/commands/context_menus.h"
#include "views/common/quel_splitter_view.h"
#include "views/common/view_base.h"
#include "views/common/view_host.h"
#include "views/common/view_activation.h"
#include "views/common/ui/sheet_widget.h"

namespace quel {

namespace {

// The active tab on light yellow, the others on light blue.
constexpr const char* kTabColours =
    "QTabBar::tab { background: #A0C0FF; padding: 2px 10px; }"
    "QTabBar::tab:selected { background: #FFFF90; font-weight: bold; }";

// Climbs all the parents, since the tabs need not be the sub-window's direct child; null when they
// sit in no sub-window.
QMdiSubWindow* SubWindowOf(const QWidget* widget) {
  for (QWidget* up = widget->parentWidget(); up != nullptr; up = up->parentWidget()) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(up)) return sub;
  }
  return nullptr;
}

}  // namespace

PlanTabWidget::PlanTabWidget(CQuelTabView& window, ViewContentMaker makeContent, QWidget* parent)
    : QTabWidget(parent), window_(window), makeContent_(std::move(makeContent)) {
  setTabPosition(QTabWidget::South);
  setMovable(false);
  setTabsClosable(false);
  setDocumentMode(true);
  tabBar()->setStyleSheet(QString::fromLatin1(kTabColours));
  // The keys belong to the sheet: a plan window made active, or a task
  // added from the menu, leaves typing and the arrows with the active view,
  // never with the tabs (Right there would switch sheets).
  tabBar()->setFocusPolicy(Qt::NoFocus);
  setFocusProxy(nullptr);
  setFocusPolicy(Qt::StrongFocus);
  connect(this, &QTabWidget::currentChanged, this, [this](int tab) {
    // Without the rebuilding_ test, tabs being removed and added in RebuildTabs would each change
    // the window's active sheet.
    if (!rebuilding_ && tab != window_.GetActiveTab()) window_.SetActiveTab(tab);
  });
  tabBar()->installEventFilter(this);
  window_.SetHost(this);
  RebuildTabs();
}

// The window must not keep calling a host that is gone.
PlanTabWidget::~PlanTabWidget() { window_.SetHost(nullptr); }

SheetWidget* PlanTabWidget::SheetWindow(int tab) const { return dynamic_cast<SheetWidget*>(widget(tab)); }

void PlanTabWidget::SetCommandSink(CommandSink sink, CommandEnabled enabled) {
  // Kept as well as handed on, because RebuildTabs gives the same pair to the sheets it makes
  // later.
  sink_ = std::move(sink);
  enabled_ = std::move(enabled);
  for (int tab = 0; tab < count(); ++tab)
    if (SheetWidget* sheet = SheetWindow(tab)) sheet->SetCommandSink(sink_, enabled_);
}

void PlanTabWidget::contextMenuEvent(QContextMenuEvent* event) {
  // The event's position is relative to this widget, but tabAt expects the tab bar's own
  // coordinates.
  const QPoint onBar = tabBar()->mapFrom(this, event->pos());
  const int tab = tabBar()->tabAt(onBar);
  // Outside the tabs no menu opens.
  if (tab < 0 || !sink_) {
    QTabWidget::contextMenuEvent(event);
    return;
  }
  // Activated before the menu opens, so that enabled_ is asked and the command runs with the
  // clicked sheet active.
  window_.SetActiveTab(tab);
  if (const int command = ChooseFromPopup(this, kSheetMenus, kSheetTabsPopup, event->globalPos(), enabled_)) sink_(command);
}

bool PlanTabWidget::eventFilter(QObject* watched, QEvent* event) {
  // The commit stands last in the condition, so other events and other buttons never trigger it.
  // Returning true swallows the click, and the tab bar does not switch.
  if (watched == tabBar() &&
      (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !ProgramViewActivation().CommitOpenCellEdit())
    return true;
  return QTabWidget::eventFilter(watched, event);
}

void PlanTabWidget::focusInEvent(QFocusEvent* event) {
  QTabWidget::focusInEvent(event);
  const CViewBase* view = window_.GetFrameActiveView();
  if (IViewHost* host = view != nullptr ? view->GetHost() : nullptr) host->TakeFocus();
}

void PlanTabWidget::TabsChanged() {
  std::vector<CQuelSplitterView*> sheets;
  for (int tab = 0; tab < window_.GetTabsNum(); ++tab) sheets.push_back(window_.GetTabWnd(tab));
  // Compares the sheets and their order, not their labels: a mere renaming keeps the sheet widgets
  // and only sets the texts again.
  if (sheets != shown_) {
    RebuildTabs();
    return;
  }
  for (int tab = 0; tab < count(); ++tab) setTabText(tab, QString::fromStdString(window_.GetTabLabel(tab)));
}

void PlanTabWidget::ActiveTabChanged(int tab) {
  if (currentIndex() == tab) return;
  rebuilding_ = true;
  setCurrentIndex(tab);
  rebuilding_ = false;
}

void PlanTabWidget::RebuildTabs() {
  rebuilding_ = true;
  while (count() > 0) {
    QWidget* sheet = widget(0);
    removeTab(0);
    // removeTab only takes the page out of the tabs and does not delete it.
    delete sheet;
  }
  shown_.clear();
  for (int tab = 0; tab < window_.GetTabsNum(); ++tab) {
    CQuelSplitterView* sheet = window_.GetTabWnd(tab);
    shown_.push_back(sheet);
    auto* sheetWindow = new SheetWidget(*sheet, makeContent_, this);
    sheetWindow->SetCommandSink(sink_, enabled_);
    addTab(sheetWindow, QString::fromStdString(window_.GetTabLabel(tab)));
  }
  // A negative index means no active sheet, and the tabs keep their own choice.
  if (window_.GetActiveTab() >= 0) setCurrentIndex(window_.GetActiveTab());
  rebuilding_ = false;
}

PlanWindowPlacement PlanTabWidget::GetPlacement() const {
  // Starts from the window's stored placement, so a maximised or minimised sub-window keeps the
  // normal rectangle recorded there instead of its present size.
  PlanWindowPlacement placement = window_.GetPlacement();
  const QMdiSubWindow* sub = SubWindowOf(this);
  if (sub == nullptr) return placement;
  if (sub->isMaximized()) {
    placement.showCommand = kShowMaximised;
  } else if (sub->isMinimized()) {
    placement.showCommand = kShowMinimised;
  } else {
    placement.showCommand = kShowNormal;
    const QRect normal = sub->geometry();
    placement.normalLeft = normal.left();
    placement.normalTop = normal.top();
    // Right and bottom lie just outside the rectangle, unlike QRect::right(): left 10 and width
    // 400 give 410, from which SetPlacement gets 400 back.
    placement.normalRight = normal.left() + normal.width();
    placement.normalBottom = normal.top() + normal.height();
  }
  return placement;
}

void PlanTabWidget::SetPlacement(const PlanWindowPlacement& placement) {
  QMdiSubWindow* sub = SubWindowOf(this);
  if (sub == nullptr) return;
  const int width = placement.normalRight - placement.normalLeft;
  const int height = placement.normalBottom - placement.normalTop;
  if (placement.showCommand == kShowMaximised) {
    sub->showMaximized();
  } else if (placement.showCommand == kShowMinimised) {
    sub->showMinimized();
  } else {
    sub->showNormal();
    // An empty or reversed rectangle is ignored, and the sub-window keeps the size showNormal gave
    // it.
    if (width > 0 && height > 0) sub->setGeometry(placement.normalLeft, placement.normalTop, width, height);
  }
}

}  // namespace quel
