#pragma once
// "Select the Varendel Projects to import": the EPS tree and the portfolio
// tree in one place (the option buttons choose which shows), the sorted
// list of the shown tree's ticked projects and "Add projects selected last
// time", over the engine's ProjectSelectionModel.
#include <QDialog>

class QCheckBox;
class QListWidget;
class QRadioButton;

namespace quel::enterprise {

class ProjectSelectionModel;
class SelectionTreeWidget;

class CVantryv4JProjectListDlg final : public QDialog {
  Q_OBJECT
 public:
  CVantryv4JProjectListDlg(ProjectSelectionModel& model, QWidget* parent = nullptr);

  SelectionTreeWidget* EpsTree() const { return epsTree_; }
  SelectionTreeWidget* PortfolioTree() const { return portfolioTree_; }
  QListWidget* SelectedList() const { return selected_; }
  QCheckBox* LastTimeBox() const { return lastTime_; }
  QRadioButton* EpsOption() const { return epsOption_; }
  QRadioButton* PortfolioOption() const { return portfolioOption_; }

  void accept() override;

 private:
  void ShowTreeForMode();
  void RefreshSelectedList();
  void ShowMessages();

  ProjectSelectionModel& model_;
  QRadioButton* epsOption_;
  QRadioButton* portfolioOption_;
  SelectionTreeWidget* epsTree_;
  SelectionTreeWidget* portfolioTree_;
  QListWidget* selected_;
  QCheckBox* lastTime_;
};

}  // namespace quel::enterprise
