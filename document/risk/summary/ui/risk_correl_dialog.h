#pragma once
// "Select Distributions": which risks the current one is correlated to, over
// working copies; OK copies them back onto the risks handed in.
#include <QDialog>

#include <vector>

#include "document/risk/summary/risk_correl_selection.h"

class QListWidget;
class QPushButton;

namespace quel {

class CBrenmoDoc;

class CRiskCorrelDlg final : public QDialog {
 public:
  CRiskCorrelDlg(CBrenmoDoc& plan, CRisk& current, const std::vector<CRisk*>& offered, QWidget* parent);

  QListWidget* CurrentList() const { return current_; }
  QListWidget* AvailableList() const { return available_; }
  QListWidget* SelectedList() const { return selected_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  RiskCorrelSelection& Selection() { return selection_; }

  ~CRiskCorrelDlg() override;

  void accept() override;

 private:
  void Add();
  void Remove();
  void Reload(const std::vector<int>& selectInAvailable, const std::vector<int>& selectInSelected);

  RiskCorrelSelection selection_;
  QListWidget* current_ = nullptr;
  QListWidget* available_ = nullptr;
  QListWidget* selected_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* remove_ = nullptr;
};

}  // namespace quel
