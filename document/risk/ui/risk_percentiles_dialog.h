#pragma once
// The "Risk Percentiles" dialog: the plan's percentile entries in a grid,
// the after-run check box, the sheet that receives columns and custom bars,
// the move and delete buttons and, for the command, "Calculate Now". The
// grid's rules are CRiskOptionsPercentilesGrid's; OK offers to delete the
// percentile task fields no entry names.
#include <QDialog>
#include <string>
#include <vector>

#include "document/risk/risk_percentiles_grid.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace quel {

class CBrenmoDoc;
class GridWidget;

class CRiskOptionsPercentilesDlg final : public QDialog {
 public:
  // `sheetNames`: the plan's sheets whose first pane is a barchart.
  CRiskOptionsPercentilesDlg(CBrenmoDoc& plan, const RiskPercentilesValues& values,
                             const std::vector<std::string>& sheetNames, QWidget* parent = nullptr);

  // After OK: the entries, the sheet, the check box, and whether "Calculate
  // Now" ended the dialog.
  RiskPercentilesValues Values() const;

  CRiskOptionsPercentilesGrid& Grid() { return grid_; }
  GridWidget& GridView() { return *view_; }
  QCheckBox* CalculateAfterRunBox() const { return calculateAfterRun_; }
  QComboBox* SheetBox() const { return sheet_; }
  QPushButton* MoveUpButton() const { return moveUp_; }
  QPushButton* MoveDownButton() const { return moveDown_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* CalculateNowButton() const { return calculateNow_; }

  void accept() override;

 private:
  // Runs a button's row operation on the focus row and moves the focus to
  // the row it gives.
  template <typename Operation>
  void OnRowButton(Operation operation);
  void ShowGrid(int focusRow, int focusColumn);

  CBrenmoDoc& plan_;
  RiskPercentilesValues values_;
  CRiskOptionsPercentilesGrid grid_;
  GridWidget* view_ = nullptr;
  QCheckBox* calculateAfterRun_ = nullptr;
  QComboBox* sheet_ = nullptr;
  QPushButton* moveUp_ = nullptr;
  QPushButton* moveDown_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* calculateNow_ = nullptr;
};

}  // namespace quel
