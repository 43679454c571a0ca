#pragma once
// The dialog that picks one saved definition of a type from both library
// folders, and for views may offer "Insert view as New Sheet". What it does
// is CDocFileSelectorModel's; after OK the caller reads GetSelectedPath()
// and the box's state.
#include <QDialog>
#include <filesystem>

#include "document/definitions/definition_selector_model.h"

class QCheckBox;
class QLabel;
class QTableWidget;

namespace quel {

class CDocFileSelectorDlg final : public QDialog {
 public:
  CDocFileSelectorDlg(ApplicationContext& context, int type, std::filesystem::path chosen = {},
                      QWidget* parent = nullptr);

  CDocFileSelectorModel& Model() { return model_; }
  // Set before exec(): the box is offered for views only.
  void SetShowBox(bool show);
  const std::filesystem::path& GetSelectedPath() const { return model_.GetSelectedPath(); }
  bool GetCheckResult() const { return model_.GetCheckResult(); }

  // Row 0 of the list is its heading; each other row one definition file.
  QTableWidget& List() { return *list_; }
  QCheckBox& NewSheetBox() { return *box_; }
  QLabel& CurrentLabel() { return *current_; }

  void accept() override;

 private:
  void ShowRows();
  void OnRowClicked(int row);

  CDocFileSelectorModel model_;
  QTableWidget* list_ = nullptr;
  QLabel* current_ = nullptr;
  QCheckBox* box_ = nullptr;
};

}  // namespace quel
