#pragma once
// The "Filter" dialog: a name, up to 50 criteria typed or picked in a grid,
// and the options. The criteria's rules, the checks of OK and the filter
// files are FilterCriteriaTable's; this window shows them. The simple form
// (a monitor task's filter) hides Show Parent Tasks and is titled for it.
#include <QDialog>

#include "document/definitions/filter_criteria_table.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quel {

class CBrenmoDoc;
class GridWidget;

class CFilterDlg final : public QDialog {
 public:
  CFilterDlg(CBrenmoDoc& document, FilterCriteriaTable::Mode mode, bool simple, QWidget* parent = nullptr);

  // The working filter: callers copy theirs in before exec and out after OK.
  CFilter& GetFilter() { return table_.GetFilter(); }
  FilterCriteriaTable& Table() { return table_; }
  GridWidget& Grid() { return *grid_; }
  QLineEdit& NameEdit() { return *name_; }
  QCheckBox& ShowParentTasksBox() { return *showParentTasks_; }
  QCheckBox& CaseSensitiveBox() { return *caseSensitive_; }
  QPushButton& ClearAllButton() { return *clearAll_; }
  // Reads a filter file into the working filter, without showing it.
  bool LoadFilterFile(const std::filesystem::path& path) { return table_.LoadFilterFile(path); }

  int exec() override;
  void accept() override;

 private:
  void ShowFilter();

  CBrenmoDoc& document_;
  FilterCriteriaTable table_;
  QLineEdit* name_ = nullptr;
  GridWidget* grid_ = nullptr;
  QCheckBox* showParentTasks_ = nullptr;
  QCheckBox* caseSensitive_ = nullptr;
  QPushButton* clearAll_ = nullptr;
};

}  // namespace quel
