#pragma once
// The templated page of the quick risk frame: a grid of rules, each giving
// the tasks it picks (by summary task, filter or user-field value) their
// own duration risk and correlation; the page keeps the rules' filters,
// loads and saves them as template files and stores the template in the
// plan.
#include <QSize>

#include <memory>
#include <string>

#include "document/risk/quick/quick_risk_grid.h"
#include "document/risk/quick/ui/risk_quick_dialog.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace quel {

class GridWidget;

class CRiskQuickDlgAdv final : public CRiskQuickPage {
 public:
  // `templatePath` empty: the plan's template, else the profile's default.
  CRiskQuickDlgAdv(CBrenmoDoc& plan, QDialog& frame, const std::string& templatePath);
  ~CRiskQuickDlgAdv() override;

  // Save and Exit: checks the rows, stores the template and ends the frame.
  void OnOK() override;
  // Below this size the controls keep their places; the frame grows from it.
  QSize minimumSizeHint() const override { return {550, 350}; }
  QSize sizeHint() const override { return {720, 420}; }
  // Checks, stores and applies; false when the checks were cancelled.
  bool ApplyTemplate();
  bool LoadTemplateFile(const std::string& path);
  bool SaveTemplateFile(const std::string& path);
  void ClearAll();
  void MoveRow(int by);
  void DeleteRow();

  CGridQuickRisk& Rules() { return grid_; }
  GridWidget* Grid() const { return view_; }
  QPlainTextEdit* DescriptionEdit() const { return description_; }
  QCheckBox* UseAsDefaultBox() const { return useAsDefault_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* ApplyButton() const { return apply_; }
  QPushButton* UpButton() const { return up_; }
  QPushButton* DownButton() const { return down_; }
  QPushButton* DeleteButton() const { return delete_; }

 private:
  // The filters of the user folder's filter files, under their
  // descriptions; a name the table holds already keeps its filter.
  void AddFolderFilters();
  std::string TemplateText() const;
  bool ReadTemplateText(const std::string& text);
  // False when the user stopped at the row checks.
  bool CheckAndStore(std::vector<int>& rows);
  void OnGridRequest(QuickRiskGridRequest request);
  void CellEntered(int row, int column);
  void EditFilter(bool isNew);
  void DeleteFilter();
  void MarkChanged();
  void Refresh();

  CBrenmoDoc& plan_;
  QDialog& frame_;
  CGridQuickRisk grid_;
  bool overwrite_ = false;
  int currentRow_ = -1;
  GridWidget* view_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QCheckBox* useAsDefault_ = nullptr;
  QPushButton* up_ = nullptr;
  QPushButton* down_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* apply_ = nullptr;
};

// The frame's factory of this page.
CRiskQuickDlg::TemplatedPageFactory TemplatedQuickRiskPageFactory();

}  // namespace quel
