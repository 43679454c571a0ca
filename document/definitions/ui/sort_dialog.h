#pragma once
// The "Sort" dialog: a name, up to 50 sort keys typed or picked in a grid,
// and the options. The keys' rules, the checks of OK and the sort files are
// SortKeyTable's; this window shows them.
#include <QDialog>

#include "document/definitions/sort_key_table.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace quel {

class CBrenmoDoc;
class GridWidget;

class CSortDlg final : public QDialog {
 public:
  // `editOnly`: OK only closes; otherwise OK saves a named sort file.
  CSortDlg(CBrenmoDoc& document, bool editOnly, QWidget* parent = nullptr);

  CSortSpec& GetSortSpec() { return table_.GetSortSpec(); }
  SortKeyTable& Table() { return table_; }
  GridWidget& Grid() { return *grid_; }
  QLineEdit& NameEdit() { return *name_; }
  // Reads a sort file into the dialog's sort, without showing it.
  bool LoadSortFile(const std::filesystem::path& path) { return table_.LoadSortFile(path); }

  int exec() override;
  void accept() override;

 private:
  void ShowSpec();

  CBrenmoDoc& document_;
  SortKeyTable table_;
  QLineEdit* name_ = nullptr;
  GridWidget* grid_ = nullptr;
  QCheckBox* keepSummary_ = nullptr;
  QCheckBox* caseSensitive_ = nullptr;
  QLabel* orderByLabel_ = nullptr;
  QRadioButton* bySortCriteria_ = nullptr;
  QRadioButton* byGroupCode_ = nullptr;
};

}  // namespace quel
