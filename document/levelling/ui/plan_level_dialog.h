#pragma once
// The "Level Resources" dialog: the General, Resources, Priority and
// Suspend and Resume pages of a PlanLevelModel in a tab window. OK (or
// "Level Now") writes the model into the plan.
#include <QDialog>

#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace quel {

class CQuelTabWnd;
class PlanLevelModel;

// Opens the plan's resource dialog on the resource (-1: none chosen).
using LevelResourcesEditor = std::function<void(int resource)>;

class CPlanLevelDlg final : public QDialog {
 public:
  // Without an editor "Set Resources..." stays disabled.
  CPlanLevelDlg(PlanLevelModel& model, QWidget* parent = nullptr, LevelResourcesEditor editResources = {});

  CQuelTabWnd* Tabs() const { return tabs_; }
  QPushButton* OkButton() const { return ok_; }
  QCheckBox* ResetFirstBox() const { return resetFirst_; }
  QCheckBox* StepThroughBox() const { return stepThrough_; }
  QListWidget* ResourceList() const { return resources_; }
  QPushButton* SetResourcesButton() const { return setResources_; }
  QListWidget* PriorityList() const { return priority_; }
  QPushButton* SetPriorityButton() const { return setPriority_; }
  QPushButton* RestoreDefaultButton() const { return restoreDefault_; }
  QCheckBox* SplitAllowedBox() const { return splitAllowed_; }
  QLineEdit* MaxSplitsEdit() const { return maxSplits_; }
  QLineEdit* MinWorkEdit() const { return minWork_; }
  QLineEdit* MaxNonWorkEdit() const { return maxNonWork_; }

  void accept() override;

 private:
  QWidget* MakeGeneralPage();
  QWidget* MakeResourcesPage();
  QWidget* MakePriorityPage();
  QWidget* MakeSuspendPage();
  void ShowResources();
  void ShowPriority();
  void OnSetPriority();
  // "Set Resources..." or a double-clicked line: the resource dialog, then
  // the list as the edits left it.
  void OnSetResources(int resource);
  void EnableSuspendEdits();

  PlanLevelModel& model_;
  LevelResourcesEditor editResources_;
  CQuelTabWnd* tabs_ = nullptr;
  QPushButton* ok_ = nullptr;
  QCheckBox* resetFirst_ = nullptr;
  QCheckBox* stepThrough_ = nullptr;
  QCheckBox* smoothing_ = nullptr;
  QListWidget* resources_ = nullptr;
  QPushButton* setResources_ = nullptr;
  QListWidget* priority_ = nullptr;
  QPushButton* setPriority_ = nullptr;
  QPushButton* restoreDefault_ = nullptr;
  QCheckBox* splitAllowed_ = nullptr;
  QLineEdit* maxSplits_ = nullptr;
  QLineEdit* minWork_ = nullptr;
  QLineEdit* maxNonWork_ = nullptr;
  std::vector<QToolButton*> spinButtons_;
};

// Shows the dialog modally; true on OK.
bool RunPlanLevelDialog(PlanLevelModel& model, QWidget* parent, LevelResourcesEditor editResources = {});

}  // namespace quel
