#pragma once
// The progress wizard's window: the introduction, the status date page
// with its calendar, the question page with the task grid and the three
// actions, and the finished page; the navigation bar at the bottom. Each
// display is modal in an event loop of its own, so the wizard can end one
// and begin the next from inside a button's handler.
#include <QDialog>

#include <vector>

#include "companions/msp_addin/progress_wizard/progress_wizard.h"

class QCalendarWidget;
class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace quel {

class QuelGridWidget;

class frmWizardWindow : public QDialog, public IProgressWizardView {
 public:
  explicit frmWizardWindow(frmWizard& wizard, QWidget* parent = nullptr);

  void ShowModal() override;
  void EndDisplay() override;
  void Refresh() override;

  QPushButton* NavButton(int index) const { return cmdNav_[static_cast<std::size_t>(index)]; }
  QRadioButton* Action(int position) const { return optAction_[static_cast<std::size_t>(position)]; }
  QCalendarWidget* Calendar() const { return calStatusDate_; }
  QLineEdit* StatusDateBox() const { return txtStatusDate_; }
  QuelGridWidget* TaskGrid() const { return QuelGrid1_; }
  QLabel* FinishChange() const { return lblFinishChange_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QWidget* MakeIntroductionPage();
  QWidget* MakeStatusDatePage();
  QWidget* MakeQuestionPage();
  QWidget* MakeFinishedPage();

  frmWizard& wizard_;
  QStackedWidget* pages_;
  QuelGridWidget* QuelGrid1_;
  QLineEdit* txtStatusDate_ = nullptr;
  QCalendarWidget* calStatusDate_ = nullptr;
  QLabel* lblDescription_ = nullptr;
  std::vector<QRadioButton*> optAction_;
  QLabel* lblFinishBefore_ = nullptr;
  QLabel* lblFinishAfter_ = nullptr;
  QLabel* lblFinishChange_ = nullptr;
  QLabel* lblReportPath_ = nullptr;
  std::vector<QPushButton*> cmdNav_;
  std::vector<QEventLoop*> displays_;
  bool refreshing_ = false;
};

}  // namespace quel
