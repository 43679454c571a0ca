#pragma once
// "Project Cash Flow": the plan's cash and discounted cash per period with
// their running totals, saved as CSV ("&Save...") or copied ("&Copy To
// clipboard").
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

#include "document/plan_services/dcf_cash_flow_table.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace quel {

class CBrenmoDoc;
class ClipboardPort;

class CDCFCashFlow final : public QDialog {
 public:
  // The file to save to, empty when the planner cancelled; none: the
  // plan's Save As prompt of CSV files.
  using SavePrompt = std::function<std::string()>;

  CDCFCashFlow(CBrenmoDoc& plan, int periodType, int start, double rate, const std::vector<double>& cash,
               const std::vector<double>& discounted, QWidget* parent = nullptr, SavePrompt savePrompt = {},
               ClipboardPort* clipboard = nullptr);

  QLabel* RateLabel() const { return rate_; }
  QTableWidget* Grid() const { return grid_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* CopyButton() const { return copy_; }
  void OnSave();
  void OnCopy();

 private:
  CBrenmoDoc& plan_;
  DcfCashFlowTable table_;
  SavePrompt savePrompt_;
  ClipboardPort* clipboard_;
  QLabel* rate_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* copy_ = nullptr;
};

}  // namespace quel
