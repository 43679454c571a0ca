#pragma once
// The window of a plan window's tabs: one tab per sheet, at the bottom, in
// the sheets' order, not detachable, the active tab bold on its own colour.
// Choosing a tab activates the sheet; the sheet's window is a SheetWidget.
// The placement the workspace stores is that of the sub-window the tabs sit
// in (its normal rectangle and whether it is maximised or minimised).
#include <QTabWidget>

#include <vector>

#include "views/common/quel_tab_view.h"
#include "views/common/ui/popup_menu.h"
#include "views/common/ui/view_widget.h"

namespace quel {

class CQuelSplitterView;
class SheetWidget;

class PlanTabWidget final : public QTabWidget, public ITabViewHost {
 public:
  PlanTabWidget(CQuelTabView& window, ViewContentMaker makeContent, QWidget* parent = nullptr);
  ~PlanTabWidget() override;

  CQuelTabView& Window() const { return window_; }
  SheetWidget* SheetWindow(int tab) const;
  // Where the commands chosen in the tabs' and the sheets' menus go, and
  // which of them can run now; without a sink the menus do not open.
  void SetCommandSink(CommandSink sink, CommandEnabled enabled);

  // ITabViewHost.
  void TabsChanged() override;
  void ActiveTabChanged(int tab) override;
  PlanWindowPlacement GetPlacement() const override;
  void SetPlacement(const PlanWindowPlacement& placement) override;

 protected:
  // A right click on a tab activates it and opens the sheet menu.
  void contextMenuEvent(QContextMenuEvent* event) override;
  // A left click on the tabs first commits an open cell edit; a text the
  // view refuses keeps the edit open and the click goes nowhere.
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The focus given to the tabs goes on to the active view's window.
  void focusInEvent(QFocusEvent* event) override;

 private:
  void RebuildTabs();

  CQuelTabView& window_;
  ViewContentMaker makeContent_;
  CommandSink sink_;
  CommandEnabled enabled_;
  std::vector<CQuelSplitterView*> shown_;
  bool rebuilding_ = false;
};

}  // namespace quel
