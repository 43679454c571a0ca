#pragma once
// The Plan User Fields page of the Plan Information dialog
// (CPlanUserFieldsDlg): the grid of the plan user values, several rows
// selectable for the Delete key.
#include <QWidget>
#include <memory>
#include <vector>

namespace quel {

class CBrenmoDoc;
class CPlanUserFieldsDlgGrid;
class GridWidget;
struct PlanUserFieldRow;

class CPlanUserFieldsDlg final : public QWidget {
 public:
  CPlanUserFieldsDlg(CBrenmoDoc& plan, const std::vector<PlanUserFieldRow>& rows, QWidget* parent);
  ~CPlanUserFieldsDlg() override;

  GridWidget* Grid() const { return grid_; }
  CPlanUserFieldsDlgGrid& Model() { return *model_; }
  std::vector<PlanUserFieldRow> Rows() const;

 private:
  std::unique_ptr<CPlanUserFieldsDlgGrid> model_;
  GridWidget* grid_ = nullptr;
};

}  // namespace quel
