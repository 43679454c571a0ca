#pragma once
// The plan's "Resources" dialog: the resources grid under the tabs
// "Standard View" and "Advanced View", the captions and panels its
// selection sets, and a File menu for escalation dates, escalation data
// files and resource exchange files. Every edit is applied at once; the
// dialog has no Cancel.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "document/resources/resource_dialog_state.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QTabBar;

namespace quel {

class CBrenmoDoc;
class CResourceRiskDlg;
class GridWidget;
class QtDeferredCalls;
class ResourceRiskPanel;

// The files the dialog's menu reads and writes, bound by the program (the
// exchange formats sit above the document).
struct ResourceDialogFiles {
  // The chosen path; empty when cancelled.
  std::function<std::string(int documentType, const std::string& fileName, const std::string& title)> promptSave;
  std::function<std::string(int documentType, const std::string& title)> promptOpen;
  // False when the file could not be written or read.
  std::function<bool(CBrenmoDoc& plan, const std::string& path)> saveResources;
  std::function<bool(CBrenmoDoc& plan, const std::string& path, bool deleteAll)> loadResources;
};

class CResourceDlg final : public QDialog {
 public:
  CResourceDlg(CBrenmoDoc& document, ResourceDialogFiles files, QWidget* parent = nullptr);
  ~CResourceDlg() override;

  ResourceDialogState& State() { return *state_; }
  GridWidget& Grid() { return *grid_; }
  QTabBar* Tabs() const { return tabs_; }
  QAction* Action(int command) const;
  QLabel* DetailsCaption() const;
  QGroupBox* SupplyBox() const { return supplyBox_; }
  QGroupBox* SubResourceBox() const { return subResourceBox_; }
  QGroupBox* CostBox() const { return costBox_; }
  // The standard view's caption over the sub-resource details.
  QLabel* SubResourceCaption() const { return advanced2_; }
  GridWidget& SubResourceGrid() { return *subResourceGrid_; }
  GridWidget& SupplyGrid() { return *supplyGrid_; }
  GridWidget& RatesGrid() { return *ratesGrid_; }
  CResourceRiskDlg& RiskPanel() { return *riskPanel_; }

  void ShowHelp();
  void DefineEscalationDates();
  void SaveEscalationData();
  void LoadEscalationData();
  void SaveResources();
  void LoadResources();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Child {
    QWidget* widget;
    ResourceChildRole role;
  };
  void Place(QWidget* widget, ResourceChildRole role, int x, int y, int width, int height);
  void ShowSelection();
  void RefreshLater();
  // The detail grids and the cost panel as the state now has them.
  void ShowDetails();
  GridWidget* MakeDetailGrid(GridCellModel& cells);
  // The widths the grids' columns are widened to fill.
  void TellGridWidths();

  CBrenmoDoc& document_;
  ResourceDialogFiles files_;
  std::unique_ptr<ResourceDialogState> state_;
  std::unique_ptr<QtDeferredCalls> calls_;
  std::unique_ptr<ResourceRiskPanel> panel_;
  GridWidget* grid_ = nullptr;
  GridWidget* subResourceGrid_ = nullptr;
  GridWidget* supplyGrid_ = nullptr;
  GridWidget* ratesGrid_ = nullptr;
  CResourceRiskDlg* riskPanel_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QGroupBox* supplyBox_ = nullptr;
  QGroupBox* subResourceBox_ = nullptr;
  QGroupBox* costBox_ = nullptr;
  QLabel* simple_ = nullptr;
  QLabel* advanced1_ = nullptr;
  QLabel* advanced2_ = nullptr;
  std::vector<QFrame*> standardLines_;
  QFrame* simpleLine_ = nullptr;
  std::vector<Child> children_;
  std::vector<std::pair<int, QAction*>> actions_;
  ResourceDialogSizer sizer_;
  bool refreshPending_ = false;
  bool reselect_ = false;
  // The resources grid's cell is put back without its selection hook.
  bool restoring_ = false;
};

// Opens the dialog modally over the parent; afterwards the plan is brought
// up to date and its undo list cleared.
void RunResourcesDialog(CBrenmoDoc& document, ResourceDialogFiles files, QWidget* parent);

}  // namespace quel
