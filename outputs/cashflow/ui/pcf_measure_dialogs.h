#pragma once
// The cash-flow window's "Discount Settings" and "Earned Value" dialogs.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace quel {

class CPCFDlg;
class ClipboardPort;

// The yearly rate, the discount period and the date to discount from. OK
// closes only when the window's model accepts the rate and the period.
class PcfDiscountDialog final : public QDialog {
 public:
  PcfDiscountDialog(CPCFDlg& model, QWidget* parent = nullptr);
  QLineEdit* RateText() const { return rate_; }
  QComboBox* PeriodList() const { return period_; }
  QLineEdit* FromText() const { return from_; }
  // The chosen period type; the one the window passed while none is chosen.
  int Period() const;
  void accept() override;

 private:
  CPCFDlg& model_;
  int givenPeriod_ = 0;
  QLineEdit* rate_ = nullptr;
  QComboBox* period_ = nullptr;
  QLineEdit* from_ = nullptr;
};

// The window's earned-value measures in a two-column table; "Copy Data"
// puts its rows on the clipboard.
class PcfEarnedValueDialog final : public QDialog {
 public:
  PcfEarnedValueDialog(CPCFDlg& model, ClipboardPort& clipboard, QWidget* parent = nullptr);
  QTableWidget* Table() const { return table_; }
  QPushButton* CopyButton() const { return copy_; }

 private:
  void OnCopyData();

  ClipboardPort& clipboard_;
  QTableWidget* table_ = nullptr;
  QPushButton* copy_ = nullptr;
};

}  // namespace quel
