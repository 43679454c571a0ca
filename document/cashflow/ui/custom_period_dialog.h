#pragma once
// The "Custom Period" dialog: the plan's own reporting periods as a list
// of start dates, one a row. A blank row ends the list; OK refuses a first
// date later than the accounting start date.
#include <QDialog>

class QTableWidget;

namespace quel {

class CBrenmoDoc;

class CustomPeriodDialog final : public QDialog {
 public:
  // accountingStart: a plan date, -1 when the caller has none (every OK is
  // then refused).
  CustomPeriodDialog(CBrenmoDoc& plan, int accountingStart, QWidget* parent = nullptr);

  QTableWidget* Grid() const { return grid_; }
  void accept() override;

 private:
  CBrenmoDoc& plan_;
  int accountingStart_;
  QTableWidget* grid_ = nullptr;
};

}  // namespace quel
