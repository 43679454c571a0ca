#pragma once
// The dialog that names a definition before it is saved: the name, the
// folder to save to, and the definitions already in both folders, which can
// be taken over, renamed in place or deleted. What it does is
// CDocFileSaveModel's; on Save the caller writes to GetDefinitionPath().
#include <QDialog>
#include <filesystem>

#include "document/definitions/definition_save_model.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace quel {

class CDocFileDlg final : public QDialog {
 public:
  CDocFileDlg(ApplicationContext& context, int type, QWidget* parent = nullptr);

  CDocFileSaveModel& Model() { return model_; }
  std::filesystem::path GetDefinitionPath() const { return model_.GetDefinitionPath(); }

  // Row 0 of the list is its heading; each other row one definition file.
  QTableWidget& List() { return *list_; }
  QLineEdit& NameEdit() { return *name_; }
  QLabel& PromptLabel() { return *prompt_; }
  QRadioButton& UserFolderButton() { return *userFolder_; }
  QRadioButton& SharedFolderButton() { return *sharedFolder_; }
  QPushButton& SaveButton() { return *save_; }
  QPushButton& DeleteButton() { return *delete_; }

  // Save: the name is checked; the dialog closes only when it may be used.
  void accept() override;

 private:
  void ShowRows();
  void ShowFolder();
  void OnRowClicked(int row);
  void OnNameEdited(int row, int column);

  CDocFileSaveModel model_;
  QLabel* prompt_ = nullptr;
  QLineEdit* name_ = nullptr;
  QRadioButton* userFolder_ = nullptr;
  QRadioButton* sharedFolder_ = nullptr;
  QTableWidget* list_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* delete_ = nullptr;
  bool filling_ = false;
};

}  // namespace quel
