#pragma once
// The Dates, Constraints and Costs pages of the task details box over
// their engine pages.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quel {

class CQuelDateTimeEditCtrl;
class CTaskBoxConstraints;
class CTaskBoxCosts;
class CTaskBoxDates;
class GridWidget;

class DatesPageWidget final : public QWidget {
 public:
  DatesPageWidget(CTaskBoxDates& page, QWidget* parent);
  ~DatesPageWidget() override;

  // Loads the page from its task and shows it.
  void Load();
  GridWidget& StartGrid() const { return *start_; }
  GridWidget& FinishGrid() const { return *finish_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();

  CTaskBoxDates& page_;
  GridWidget* start_ = nullptr;
  GridWidget* finish_ = nullptr;
};

class ConstraintsPageWidget final : public QWidget {
 public:
  ConstraintsPageWidget(CTaskBoxConstraints& page, QWidget* parent);
  ~ConstraintsPageWidget() override;

  void Load();
  QComboBox& TypeList() const { return *type_; }
  CQuelDateTimeEditCtrl& ConstraintDate() const { return *date_; }
  CQuelDateTimeEditCtrl& NudgeDate() const { return *nudge_; }
  QCheckBox& AlwaysCritical() const { return *critical_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // After a constraint control lost the focus (once the date box has
  // tidied its text): the commit and the default-date rule.
  void AfterFocusLoss(QObject* control);

  CTaskBoxConstraints& page_;
  QComboBox* type_ = nullptr;
  CQuelDateTimeEditCtrl* date_ = nullptr;
  CQuelDateTimeEditCtrl* nudge_ = nullptr;
  QCheckBox* critical_ = nullptr;
  bool loading_ = false;
};

class CostsPageWidget final : public QWidget {
 public:
  CostsPageWidget(CTaskBoxCosts& page, QWidget* parent);

  void Load();
  // Remaining, Actual, Budget, Earned.
  QLineEdit& Box(int box) const { return *boxes_[box]; }

 private:
  CTaskBoxCosts& page_;
  QLineEdit* boxes_[4] = {};
};

}  // namespace quel
