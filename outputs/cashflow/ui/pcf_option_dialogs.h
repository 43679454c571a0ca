#pragma once
// The cash-flow window's three small option dialogs: the time axis's own
// start and finish ("Axis Range"), the order of percentiles ("Format
// Graph") and the two per-period series whose difference is drawn
// ("Difference Settings").
#include <QDialog>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "outputs/cashflow/pcf_dlg.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace quel {

class PcfAxisRangeDialog final : public QDialog {
 public:
  // Dates are shown and read with the plan's own functions.
  PcfAxisRangeDialog(const CPCFDlg::AxisRange& range, std::function<std::string(int)> formatDate,
                     std::function<int(std::string_view)> parseDate, QWidget* parent = nullptr);

  // Both boxes are read, ticked or not; an empty or unreadable one gives 0.
  CPCFDlg::AxisRange Range() const;
  QCheckBox* StartBox() const { return startOn_; }
  QCheckBox* FinishBox() const { return finishOn_; }
  QLineEdit* StartText() const { return start_; }
  QLineEdit* FinishText() const { return finish_; }

 private:
  // A ticked box fills its empty text with the value and enables it.
  void UpdateControls();

  CPCFDlg::AxisRange range_;
  std::function<std::string(int)> formatDate_;
  std::function<int(std::string_view)> parseDate_;
  QCheckBox* startOn_ = nullptr;
  QCheckBox* finishOn_ = nullptr;
  QLineEdit* start_ = nullptr;
  QLineEdit* finish_ = nullptr;
};

class PcfFormatGraphDialog final : public QDialog {
 public:
  PcfFormatGraphDialog(bool showInReverse, QWidget* parent = nullptr);
  QCheckBox* ReverseBox() const { return reverse_; }

 private:
  QCheckBox* reverse_ = nullptr;
};

class PcfDifferenceDialog final : public QDialog {
 public:
  // The same choices in both lists; an entry not among them shows none.
  PcfDifferenceDialog(const std::vector<std::string>& choices, const std::string& first, const std::string& second,
                      QWidget* parent = nullptr);
  // The chosen names (empty for a list without a choice).
  std::string First() const;
  std::string Second() const;
  QComboBox* FirstList() const { return first_; }
  QComboBox* SecondList() const { return second_; }

 private:
  QComboBox* first_ = nullptr;
  QComboBox* second_ = nullptr;
};

}  // namespace quel
