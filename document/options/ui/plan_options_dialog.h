#pragma once
// The "Plan Options" dialog: six pages (Date, Time, Currency, Preferences,
// Default Task, Scheduling) over a COptionsPlan working copy. Boxes whose
// text must be valid are checked when the focus leaves them, except for a
// move to Cancel; OK takes every control into the copy and runs its checks,
// showing the page and box a refusal names.
#include <QDialog>

#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace quel {

class COptionsPlan;
class CQuelTabWnd;
enum class PlanOptionsField : int;

class CPlanOptionsDlg final : public QDialog {
 public:
  CPlanOptionsDlg(COptionsPlan& model, QWidget* parent = nullptr);

  CQuelTabWnd* Tabs() const { return tabs_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QSpinBox* StartWeekBox() const { return startWeek_; }
  QLineEdit* MonthBox(int month) const { return months_.at(static_cast<std::size_t>(month)); }
  QLineEdit* WeekTextBox() const { return weekText_; }
  QComboBox* DurationFormatCombo() const { return durFormat_; }
  QCheckBox* ShowLabelBox() const { return showLabel_; }
  QCheckBox* SubUnitBox() const { return subUnit_; }
  QComboBox* DecimalsCombo() const { return durDecimals_; }
  QLabel* ExampleLabel() const { return example_; }
  QLineEdit* HoursBox() const { return hours_; }
  QLineEdit* DaysBox() const { return days_; }
  QTimeEdit* StartTimeEdit() const { return startTime_; }
  QLabel* FinishTimeLabel() const { return finishTime_; }
  QLineEdit* DecimalSymbolBox() const { return decimalSymbol_; }
  QLineEdit* ThousandsBox() const { return thousands_; }
  QLineEdit* IdBox() const { return id_; }
  QLineEdit* DurationBox() const { return duration_; }
  QLineEdit* PriorityBox() const { return priority_; }
  QPushButton* DefineButton() const { return define_; }
  QComboBox* LagCombo(int link) const { return lagCombos_.at(static_cast<std::size_t>(link)); }
  QPushButton* ResetLagButton() const { return resetLags_; }
  QComboBox* CriticalityCombo() const { return criticality_; }
  QSpinBox* CriticalBox() const { return critical_; }
  QSpinBox* VeryCriticalBox() const { return veryCritical_; }
  QLabel* CriticalLabel() const { return criticalLabel_; }
  QLabel* VeryCriticalLabel() const { return veryCriticalLabel_; }
  QButtonGroup* StretchGroup() const { return stretch_; }
  QCheckBox* UseAsDefaultBox() const { return useAsDefault_; }
  // Where the percent-complete methods are chosen; the dialog's own by
  // default (tests replace it).
  using PercentCompleteChooser = std::function<bool(int& normal, int& summary)>;
  void SetPercentCompleteChooser(PercentCompleteChooser chooser) { chooser_ = std::move(chooser); }

  void accept() override;
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* MakeDatePage();
  QWidget* MakeTimePage();
  QWidget* MakeCurrencyPage();
  QWidget* MakePreferencesPage();
  QWidget* MakeDefaultTaskPage();
  QWidget* MakeSchedulingPage();
  // A box checked when the focus leaves it for anything but Cancel.
  void CheckOnLeave(QLineEdit* box, std::function<bool()> check);
  // False (the box focused again) when the check refused its text.
  bool RunLeaveCheck(QLineEdit* box);
  void ShowExample();
  void ShowFinishTime();
  void ShowCriticality();
  void TakeControls();
  void FocusField(PlanOptionsField field);
  void ChoosePercentComplete();

  COptionsPlan& model_;
  CQuelTabWnd* tabs_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool closing_ = false;
  bool checking_ = false;
  // A box the focus left whose check has not run yet.
  QLineEdit* pendingLeave_ = nullptr;
  std::vector<std::pair<QLineEdit*, std::function<bool()>>> leaveChecks_;
  // Date.
  QComboBox* dateFormat_ = nullptr;
  QButtonGroup* timeFormat_ = nullptr;
  QCheckBox* asterisks_ = nullptr;
  QCheckBox* actualA_ = nullptr;
  QSpinBox* startWeek_ = nullptr;
  QComboBox* weekDay_ = nullptr;
  QComboBox* fiscalMonth_ = nullptr;
  std::array<QLineEdit*, 12> months_{};
  QLineEdit* weekText_ = nullptr;
  // Time.
  QComboBox* durFormat_ = nullptr;
  QCheckBox* showLabel_ = nullptr;
  QCheckBox* subUnit_ = nullptr;
  QComboBox* durDecimals_ = nullptr;
  QLabel* example_ = nullptr;
  QLineEdit* hours_ = nullptr;
  QLineEdit* days_ = nullptr;
  QCheckBox* calendarPeriods_ = nullptr;
  QTimeEdit* startTime_ = nullptr;
  QLabel* finishTime_ = nullptr;
  // Currency.
  QLineEdit* currency_ = nullptr;
  QButtonGroup* placement_ = nullptr;
  QSpinBox* currencyDecimals_ = nullptr;
  QLineEdit* decimalSymbol_ = nullptr;
  QLineEdit* thousands_ = nullptr;
  // Preferences.
  QCheckBox* pcUpdatesDuration_ = nullptr;
  QCheckBox* linkRemDur_ = nullptr;
  QCheckBox* linkResAss_ = nullptr;
  QCheckBox* linkSubRes_ = nullptr;
  // Default task.
  QLineEdit* id_ = nullptr;
  QLineEdit* description_ = nullptr;
  QLineEdit* duration_ = nullptr;
  QLineEdit* wbs_ = nullptr;
  QLineEdit* obs_ = nullptr;
  QLineEdit* comment_ = nullptr;
  QComboBox* calendar_ = nullptr;
  QLineEdit* priority_ = nullptr;
  QPushButton* define_ = nullptr;
  PercentCompleteChooser chooser_;
  // Scheduling.
  QButtonGroup* progress_ = nullptr;
  QButtonGroup* ssLags_ = nullptr;
  std::array<QComboBox*, 4> lagCombos_{};
  QPushButton* resetLags_ = nullptr;
  QButtonGroup* stretch_ = nullptr;
  QButtonGroup* hammocks_ = nullptr;
  QComboBox* criticality_ = nullptr;
  QSpinBox* critical_ = nullptr;
  QSpinBox* veryCritical_ = nullptr;
  QLabel* criticalLabel_ = nullptr;
  QLabel* veryCriticalLabel_ = nullptr;
  std::vector<QWidget*> criticalityControls_;
  QCheckBox* useAsDefault_ = nullptr;
};

// Shows the dialog modally; true on an OK that passed the checks.
bool RunPlanOptionsDialog(COptionsPlan& model, QWidget* parent);

}  // namespace quel
